// A pool of equal-sized node blocks.
#include "kurvomat/spectra/node_pool.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>

#include "platform/program.h"

namespace kurvomat {

namespace {
// Chunks of 2 MiB, aligned so the kernel can back each with one huge page: a million points
// then cost some twenty page faults instead of ten thousand.
constexpr std::size_t ChunkBytes = std::size_t{2} << 20;
constexpr int HeapOverflowError = 203;
// Nodes hold pointers and doubles; 8 keeps a data point at 40 bytes.
constexpr std::size_t BlockAlign = alignof(double);
}  // namespace

NodePool::NodePool(std::size_t blockSize)
    : blockSize_((blockSize + BlockAlign - 1) / BlockAlign * BlockAlign),
      chunkBytes_(ChunkBytes / blockSize_ * blockSize_) {
  assert(blockSize >= sizeof(FreeBlock) && "a block must hold the free-list link");
}

NodePool::~NodePool() { ReleaseChunks(); }

void NodePool::AddChunk() {
  // Twice the size is mapped and trimmed to an aligned chunk, so no address space is left
  // over (an aligned heap allocation would keep the slack).
  void* raw = mmap(nullptr, 2 * ChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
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
  bump_ = static_cast<char*>(chunk);
  bumpEnd_ = bump_ + chunkBytes_;
}

void NodePool::ReleaseChunks() noexcept {
  for (void* chunk : chunks_) munmap(chunk, ChunkBytes);
  chunks_.clear();
  freeList_ = nullptr;
  bump_ = bumpEnd_ = nullptr;
}

}  // namespace kurvomat
