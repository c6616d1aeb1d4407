// The pool's blocks and the reals it keeps beside them.
#include "kurvomat/spectra/node_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

namespace kurvomat {
namespace {

// Over several chunks: every block is distinct and writable to its last byte, side reals
// read back where they were set (also in chunks that made theirs late, and for reused
// blocks, which must not keep the value of their last owner), the usual value everywhere
// else; after the last block went back the pool starts afresh.
TEST(NodePoolTest, BlocksAndSideRealsOverSeveralChunks) {
  constexpr std::size_t Size = 32;
  constexpr int Blocks = 200000;  // about three chunks of 2 MiB
  NodePool pool(Size);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    std::vector<void*> blocks;
    for (int i = 0; i < Blocks; ++i) {
      void* block = pool.Allocate();
      std::memset(block, 0xA5, Size);
      pool.SetSideValue(block, i % 1000 == 7 ? 0.5 * i : 1.0, 1.0);
      blocks.push_back(block);
    }
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    // Blocks given back and taken again with the usual value read it, not the old one.
    for (int i = 7; i < Blocks; i += 2000) pool.Free(blocks[static_cast<std::size_t>(i)]);
    for (int i = 7; i < Blocks; i += 2000) {
      void* block = pool.Allocate();
      pool.SetSideValue(block, 1.0, 1.0);
      EXPECT_EQ(pool.SideValue(block, 1.0), 1.0);
    }
    int wrong = 0;
    for (int i = 0; i < Blocks; ++i) {
      const double want = i % 1000 == 7 && i % 2000 != 7 ? 0.5 * i : 1.0;
      if (pool.SideValue(blocks[static_cast<std::size_t>(i)], 1.0) != want) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    for (void* block : std::set<void*>(blocks.begin(), blocks.end())) pool.Free(block);
  }
}

}  // namespace
}  // namespace kurvomat
