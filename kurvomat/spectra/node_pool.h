// A pool of equal-sized node blocks: millions of data points without a heap call each.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kurvomat {

// Hands out blocks from chunks of 2 MiB mapped from the system and keeps freed blocks on a
// free list. When the last live block is freed, the chunks go back to the system.
// Single-threaded, like the plotter. Running out of memory ends the program with a run-time
// error.
//
// Each chunk can carry one real per block beside the blocks, made the first time a block of
// the chunk needs one: a field that nearly always holds the same value then costs nothing in
// the blocks themselves, and its own 8 bytes only in the chunks where other values occur.
class NodePool {
 public:
  explicit NodePool(std::size_t blockSize);
  ~NodePool();
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  void* Allocate() {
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
  void Free(void* block) noexcept {
    if (block == nullptr) return;
    assert(live_ > 0 && "a block freed twice or not from this pool");
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = freeList_;
    freeList_ = freed;
    if (--live_ == 0) ReleaseChunks();
  }

  // When exactly count blocks are live, all chunks go back to the system at once and true is
  // returned: the caller holds every live block and forgets them unfreed. Otherwise nothing
  // happens.
  [[nodiscard]] bool ReleaseAllIfLive(std::size_t count) noexcept {
    if (count != live_) return false;
    live_ = 0;
    ReleaseChunks();
    return true;
  }

  // The side real of a block from this pool; usual when its chunk has none.
  double SideValue(const void* block, double usual) const {
    const ChunkHeader& header = HeaderOf(block);
    return header.side == nullptr ? usual : header.side[IndexOf(block)];
  }
  // Sets the side real of a block. Setting the usual value where the chunk has no side reals
  // makes none; any other value makes them, all usual, first.
  void SetSideValue(const void* block, double value, double usual) {
    ChunkHeader& header = HeaderOf(block);
    if (header.side == nullptr && value == usual) return;  // nearly every point
    SetSideValueIn(header, block, value, usual);
  }

 private:
  // Chunks of 2 MiB, aligned so the kernel can back each with one huge page: a million points
  // then cost some twenty page faults instead of ten thousand.
  static constexpr std::size_t ChunkBytes = std::size_t{2} << 20;

  struct FreeBlock {
    FreeBlock* next;
  };
  // At the start of every chunk, in the room of its first block.
  struct ChunkHeader {
    double* side;  // one real a block of the chunk, or null
  };
  // Chunks are aligned to their size, so the chunk of a block is its address rounded down.
  static ChunkHeader& HeaderOf(const void* block) {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    return *reinterpret_cast<ChunkHeader*>(address & ~(std::uintptr_t{ChunkBytes} - 1));
  }
  std::size_t IndexOf(const void* block) const {
    return (reinterpret_cast<std::uintptr_t>(block) & (std::uintptr_t{ChunkBytes} - 1)) /
           blockSize_;
  }
  void SetSideValueIn(ChunkHeader& header, const void* block, double value, double usual);
  void AddChunk();
  void ReleaseChunks() noexcept;

  std::size_t blockSize_;
  std::size_t chunkBytes_;
  std::vector<void*> chunks_;
  FreeBlock* freeList_ = nullptr;
  char* bump_ = nullptr;  // next unused block of the newest chunk
  char* bumpEnd_ = nullptr;
  std::size_t live_ = 0;
};

}  // namespace kurvomat
