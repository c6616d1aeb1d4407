// A pool of equal-sized node blocks.
#include "kurvomat/spectra/node_pool.h"

#include <cassert>
#include <cstdlib>

#include "platform/program.h"

namespace kurvomat {

namespace {
constexpr std::size_t BlocksPerChunk = 16384;
constexpr int HeapOverflowError = 203;
// Nodes hold pointers and doubles; 8 keeps a data point at 40 bytes.
constexpr std::size_t BlockAlign = alignof(double);
}  // namespace

NodePool::NodePool(std::size_t blockSize)
    : blockSize_((blockSize + BlockAlign - 1) / BlockAlign * BlockAlign),
      chunkBytes_(blockSize_ * BlocksPerChunk) {
  assert(blockSize >= sizeof(FreeBlock) && "a block must hold the free-list link");
}

NodePool::~NodePool() { ReleaseChunks(); }

void NodePool::AddChunk() {
  void* chunk = std::malloc(chunkBytes_);
  if (chunk == nullptr) platform::RunError(HeapOverflowError, "Zu wenig Speicher");
  chunks_.push_back(chunk);
  bump_ = static_cast<char*>(chunk);
  bumpEnd_ = bump_ + chunkBytes_;
}

void* NodePool::Allocate() {
  ++live_;
  if (freeList_ != nullptr) {
    FreeBlock* block = freeList_;
    freeList_ = block->next;
    return block;
  }
  if (bump_ == bumpEnd_) AddChunk();
  void* block = bump_;
  bump_ += blockSize_;
  return block;
}

void NodePool::Free(void* block) noexcept {
  if (block == nullptr) return;
  assert(live_ > 0 && "a block freed twice or not from this pool");
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = freeList_;
  freeList_ = freed;
  if (--live_ == 0) ReleaseChunks();
}

void NodePool::ReleaseChunks() noexcept {
  for (void* chunk : chunks_) std::free(chunk);
  chunks_.clear();
  freeList_ = nullptr;
  bump_ = bumpEnd_ = nullptr;
}

}  // namespace kurvomat
