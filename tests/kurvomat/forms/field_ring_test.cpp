// Tests of the ring that holds a form's fields.
#include "kurvomat/forms/field_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace kurvomat {
namespace {

// A field that notes its destruction.
class ProbeField : public FormField {
 public:
  // The id also serves as the field's row, so Ids can read it through the plain FormField
  // interface. The vector must outlive the field, whose destructor writes to it.
  ProbeField(int id, std::vector<int>* destroyed) : FormField(1, id, "", 0), id(id), destroyed(destroyed) {}
  ~ProbeField() override { destroyed->push_back(id); }
  FormKey Edit() override { return KeyEsc; }
  void Show() override {}
  int id;
  std::vector<int>* destroyed;
};

// Relies on iteration ending after the last field, although the links behind it form a ring.
std::vector<int> Ids(const FieldRing& ring) {
  std::vector<int> ids;
  for (const FormField& f : ring) ids.push_back(f.Y());
  return ids;
}

struct RingOf {
  explicit RingOf(int n) {
    for (int i = 1; i <= n; ++i) {
      auto f = std::make_unique<ProbeField>(i, &destroyed);
      // The bare pointer is noted before ownership moves to the ring, so field i stays reachable
      // as nodes[i - 1].
      nodes.push_back(f.get());
      ring.Append(std::move(f));
    }
  }
  std::vector<int> destroyed;  // declared first: outlives the ring
  std::vector<FormField*> nodes;
  FieldRing ring;
};

TEST(FieldRingTest, NextStopsAtLastPreviousWraps) {
  RingOf r(3);
  EXPECT_EQ(Ids(r.ring), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r.ring.First(), r.nodes[0]);
  // Next gives null after the last field while Previous wraps, so forward loops can end on null
  // but backward ones cannot.
  EXPECT_EQ(r.ring.Next(r.nodes[2]), nullptr);
  EXPECT_EQ(r.ring.Previous(r.nodes[0]), r.nodes[2]);
  EXPECT_EQ(r.ring.Previous(r.nodes[2]), r.nodes[1]);

  RingOf one(1);
  // A single field is its own predecessor.
  EXPECT_EQ(one.ring.Previous(one.nodes[0]), one.nodes[0]);
  EXPECT_EQ(one.ring.Next(one.nodes[0]), nullptr);

  FieldRing empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.First(), nullptr);
  EXPECT_EQ(empty.begin(), empty.end());
}

TEST(FieldRingTest, RemoveKeepsRingClosed) {
  struct Row {
    int count;
    int removed;  // index into the nodes
    std::vector<int> left;
  };
  const Row rows[] = {
      {3, 0, {2, 3}},  // first
      {3, 1, {1, 3}},  // middle
      {3, 2, {1, 2}},  // last: the predecessor becomes the last
      {1, 0, {}},      // the only one: ring empty
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " remove " << row.removed);
    RingOf r(row.count);
    // Ownership comes back to the caller. Being declared after r, taken is destroyed first, while
    // the vector its field writes to still exists.
    std::unique_ptr<FormField> taken = r.ring.Remove(r.nodes[static_cast<std::size_t>(row.removed)]);
    EXPECT_NE(taken, nullptr);
    EXPECT_EQ(Ids(r.ring), row.left);
    if (!r.ring.IsEmpty()) {
      // The wrap from the first field must lead to the current last one, also after either of them
      // was removed.
      EXPECT_EQ(r.ring.Previous(r.ring.First()), r.ring.Last());
      EXPECT_EQ(r.ring.Next(r.ring.Last()), nullptr);
    }
    EXPECT_TRUE(r.destroyed.empty());  // handed back, not destroyed
  }
}

TEST(FieldRingTest, RemovingAForeignNodeChangesNothing) {
  RingOf a(2);
  RingOf b(1);
  // Both rings hold a field with id 1, so Remove must go by the node itself and not by its row.
  EXPECT_EQ(a.ring.Remove(b.nodes[0]), nullptr);
  EXPECT_EQ(Ids(a.ring), (std::vector<int>{1, 2}));
  FieldRing empty;
  EXPECT_EQ(empty.Remove(b.nodes[0]), nullptr);
}

TEST(FieldRingTest, ClearDestroysEveryFieldFirstToLast) {
  RingOf r(4);
  // Called by hand, because the order could no longer be read once r itself is gone.
  r.ring.Clear();
  EXPECT_TRUE(r.ring.IsEmpty());
  EXPECT_EQ(r.destroyed, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace kurvomat
