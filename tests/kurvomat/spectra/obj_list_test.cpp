// Object list: navigation from past the end, index positions, deletion, ownership.
#include "kurvomat/spectra/obj_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kurvomat {
namespace {

// A node that reports its clean-up, so ownership can be observed.
class CountedNode : public ListNode {
 public:
  CountedNode(int idValue, std::vector<int>* doneLogValue) : id(idValue), doneLog(doneLogValue) {}
  // Runs when the list gives the node up; a null log means that nobody is watching.
  void Done() override {
    if (doneLog != nullptr) doneLog->push_back(id);
  }
  int id;
  // Not owned. The vector must outlive the list, so the tests declare it before the list.
  std::vector<int>* doneLog;
};

// Ids start at 1, which leaves 0 free to stand for null. The cast is unchecked, so the lists
// tested here may hold CountedNode objects only.
int IdOf(const ListNode* node) {
  return node == nullptr ? 0 : static_cast<const CountedNode*>(node)->id;
}

// Ids run from 1 to n in list order, so in a freshly filled list a node's id equals its index. The
// last node is left current.
void Fill(ObjList& list, int n, std::vector<int>* log = nullptr) {
  for (int i = 1; i <= n; ++i) list.Append(std::make_unique<CountedNode>(i, log));
}

TEST(ObjListTest, NextPastLastNodeStaysAtEnd) {
  ObjList list;
  Fill(list, 2);
  list.Last();
  list.Next();
  EXPECT_TRUE(list.AtEnd());
  // A second step from past the end must stay there and not wrap round or follow a null node.
  list.Next();
  EXPECT_EQ(list.Current(), nullptr);
}

TEST(ObjListTest, PrevStaysOnFirstAndComesBackFromPastTheEnd) {
  ObjList list;
  Fill(list, 3);
  list.First();
  list.Prev();
  EXPECT_EQ(IdOf(list.Current()), 1);
  list.Last();
  list.Next();
  // From past the end, one step back gives the last node (3), not the one before it.
  list.Prev();
  EXPECT_EQ(IdOf(list.Current()), 3);
  list.Prev();
  EXPECT_EQ(IdOf(list.Current()), 2);
}

TEST(ObjListTest, GotoIndexTable) {
  struct Row {
    int nodes;
    std::uint32_t n;
    int expected;         // id returned, 0 for null
    int currentAfter;     // id current afterwards
  };
  const Row rows[] = {
      {3, 0, 0, 2},  // 0: null, current unchanged (set to node 2 before)
      {3, 1, 1, 1},
      {3, 3, 3, 3},
      {3, 8, 3, 3},  // count + 5: the last node
      {0, 0, 0, 0},
      {0, 1, 0, 0},
      {0, 7, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.nodes << " nodes, n=" << row.n);
    ObjList list;
    Fill(list, row.nodes);
    // Fill leaves the last node current, so node 2 is chosen first; otherwise the row with n = 0
    // could not tell "unchanged" from "moved to the end".
    if (row.nodes >= 2) list.GotoIndex(2);
    EXPECT_EQ(IdOf(list.GotoIndex(row.n)), row.expected);
    EXPECT_EQ(IdOf(list.Current()), row.currentAfter);
  }
}

TEST(ObjListTest, IndexOfCurrentTable) {
  ObjList empty;
  // The rule of count + 1 past the end also holds for an empty list: 0 + 1 = 1.
  EXPECT_EQ(empty.IndexOfCurrent(), 1u);

  ObjList list;
  Fill(list, 4);
  list.First();
  EXPECT_EQ(list.IndexOfCurrent(), 1u);
  list.GotoIndex(3);
  EXPECT_EQ(list.IndexOfCurrent(), 3u);
  list.Last();
  list.Next();
  EXPECT_EQ(list.IndexOfCurrent(), 5u);  // count + 1 past the end
}

TEST(ObjListTest, DeleteCurrentTable) {
  struct Row {
    int nodes;
    std::uint32_t deleteIndex;
    std::vector<int> remaining;
    int lastAfter;
  };
  const Row rows[] = {
      {1, 1, {}, 0},
      {3, 1, {2, 3}, 3},
      {3, 2, {1, 3}, 3},
      {3, 3, {1, 2}, 2},  // the last node: last moves to its predecessor
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "delete " << row.deleteIndex << " of " << row.nodes);
    std::vector<int> done;
    ObjList list;
    Fill(list, row.nodes, &done);
    list.GotoIndex(row.deleteIndex);
    list.DeleteCurrent();
    // Exactly one node was cleaned up, and because ids equal indices it must be the one at
    // deleteIndex.
    EXPECT_EQ(done, std::vector<int>{static_cast<int>(row.deleteIndex)});
    std::vector<int> ids;
    for (const ListNode& node : list) ids.push_back(IdOf(&node));
    EXPECT_EQ(ids, row.remaining);
    EXPECT_EQ(list.Count(), row.remaining.size());
    EXPECT_EQ(IdOf(list.LastNode()), row.lastAfter);
    // After a deletion the first node is current, never the successor.
    EXPECT_EQ(IdOf(list.Current()), row.remaining.empty() ? 0 : row.remaining.front());
    if (row.remaining.empty()) {
      EXPECT_EQ(list.FirstNode(), nullptr);
      EXPECT_TRUE(list.IsEmpty());
    } else {
      // When the last node goes, its predecessor's link must be cleared, or it would still point
      // to the freed node.
      EXPECT_EQ(list.LastNode()->next, nullptr);
    }
  }
}

TEST(ObjListTest, DeleteWithoutCurrentDoesNothing) {
  std::vector<int> done;
  ObjList list;
  Fill(list, 2, &done);
  list.Last();
  list.Next();
  // The position is past the end, so there is no current node; the call must neither fall back to
  // the last node nor run a Done.
  list.DeleteCurrent();
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(done.empty());
}

TEST(ObjListTest, DestroyingTheListRunsEveryNodesDoneInOrder) {
  std::vector<int> done;
  {
    // The inner scope destroys the list while the log is still alive to be checked.
    ObjList list;
    Fill(list, 3, &done);
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
}

TEST(ObjListTest, AppendMakesTheNewNodeCurrentAndAtLast) {
  ObjList list;
  EXPECT_TRUE(list.AtLast());  // both null
  Fill(list, 2);
  EXPECT_EQ(IdOf(list.Current()), 2);
  EXPECT_TRUE(list.AtLast());
  list.First();
  EXPECT_FALSE(list.AtLast());
}

// More than 65535 nodes are counted and walked whole, and freeing them does not recurse.
TEST(ObjListTest, LongListIsCountedAndFreedWhole) {
  ObjList list;
  constexpr int n = 200000;
  Fill(list, n);
  EXPECT_EQ(list.Count(), static_cast<std::uint32_t>(n));
  // 70000 does not fit 16 bits: cut to 16 bits it would be 70000 - 65536 = 4464, and a different
  // node would be found.
  EXPECT_EQ(IdOf(list.GotoIndex(70000)), 70000);
  EXPECT_EQ(list.IndexOfCurrent(), 70000u);
  list.Done();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.Current(), nullptr);
}

TEST(ObjListTest, TakeNodesFromMovesNodesAndEmptiesTheSource) {
  std::vector<int> done;
  ObjList target;
  Fill(target, 2, &done);
  ObjList source;
  source.Append(std::make_unique<CountedNode>(7, &done));
  target.TakeNodesFrom(source);
  // The target's old nodes are cleaned up before the new ones take their place. Node 7 is missing
  // from the log because it was moved, not deleted.
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(target.Count(), 1u);
  EXPECT_EQ(IdOf(target.FirstNode()), 7);
  EXPECT_TRUE(source.IsEmpty());
  EXPECT_EQ(source.Current(), nullptr);
}

}  // namespace
}  // namespace kurvomat
