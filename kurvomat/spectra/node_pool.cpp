// A pool of equal-sized node blocks.
#include "kurvomat/spectra/node_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/program.h"

namespace kurvomat {

namespace {
constexpr int HeapOverflowError = 203;
// Nodes hold pointers and doubles; 8 keeps a data point at 32 bytes.
constexpr std::size_t BlockAlign = alignof(double);
}  // namespace

NodePool::NodePool(std::size_t blockSize)
    : blockSize_((blockSize + BlockAlign - 1) / BlockAlign * BlockAlign),
      chunkBytes_(ChunkBytes / blockSize_ * blockSize_) {
  assert(blockSize >= sizeof(FreeBlock) && "a block must hold the free-list link");
  assert(blockSize_ >= sizeof(ChunkHeader) && "the header takes the first block's room");
}

void NodePool::SetSideValueIn(ChunkHeader& header, const void* block, double value,
                              double usual) {
  if (header.side == nullptr) {
    const std::size_t blocks = chunkBytes_ / blockSize_;
    void* side = mmap(nullptr, blocks * sizeof(double), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (side == MAP_FAILED) platform::RunError(HeapOverflowError, "Zu wenig Speicher");
    header.side = static_cast<double*>(side);
    std::fill_n(header.side, blocks, usual);
  }
  header.side[IndexOf(block)] = value;
}

NodePool::~NodePool() { ReleaseChunks(); }

void NodePool::AddChunk() {
  // Twice the size is mapped and trimmed to an aligned chunk, so no address space is left
  // over (an aligned heap allocation would keep the slack).
  void* raw =
      mmap(nullptr, 2 * ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) platform::RunError(HeapOverflowError, "Zu wenig Speicher");
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + ChunkBytes - 1) & ~(std::uintptr_t{ChunkBytes} - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t tail = aligned + ChunkBytes;
  if (start + 2 * ChunkBytes > tail) {
    munmap(reinterpret_cast<void*>(tail), start + 2 * ChunkBytes - tail);
  }
  void* chunk = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  madvise(chunk, ChunkBytes, MADV_HUGEPAGE);  // only a hint; fine when refused
#endif
  chunks_.push_back(chunk);
  static_cast<ChunkHeader*>(chunk)->side = nullptr;
  bump_ = static_cast<char*>(chunk) + blockSize_;
  bumpEnd_ = static_cast<char*>(chunk) + chunkBytes_;
}

void NodePool::ReleaseChunks() noexcept {
  const std::size_t sideBytes = chunkBytes_ / blockSize_ * sizeof(double);
  for (void* chunk : chunks_) {
    double* side = static_cast<ChunkHeader*>(chunk)->side;
    if (side != nullptr) munmap(side, sideBytes);
    munmap(chunk, ChunkBytes);
  }
  chunks_.clear();
  freeList_ = nullptr;
  bump_ = bumpEnd_ = nullptr;
}

}  // namespace kurvomat
