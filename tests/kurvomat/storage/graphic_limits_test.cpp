// Saved graphics at the sizes a long session reaches: all 40 slots in use and 10,000
// annotations survive a store and a restore whole, and a copy cut inside the annotations
// keeps every annotation before the cut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/render/display_params.h"
#include "kurvomat/spectra/spectrum.h"
#include "kurvomat/storage/graphic_file.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

constexpr int AnnotationCount = 10000;

std::unique_ptr<Annotation> MakeAnnotation(int i) {
  std::string text = "Marke ";
  text += std::to_string(i);
  switch (i % 3) {
    case 0: return std::make_unique<TextLabel>(i, -i, 0.5, 0, 2, text);
    case 1: return std::make_unique<Arrow>(i, 2.0 * i, 0.0, 1, 1, "");
    default: return std::make_unique<XValueMark>(0.25 * i, 1.0, 0.0, 2, 0, text);
  }
}

// Number of annotations before the first that differs from what MakeAnnotation gives.
int MatchingPrefix(const ObjList& annotations) {
  int i = 0;
  for (const ListNode& node : annotations) {
    const auto& a = static_cast<const Annotation&>(node);
    const std::unique_ptr<Annotation> expected = MakeAnnotation(i);
    if (typeid(a) != typeid(*expected) || a.x != expected->x || a.y != expected->y ||
        a.text != expected->text) {
      break;
    }
    ++i;
  }
  return i;
}

TEST(GraphicLimitsTest, FortySpectraAndTenThousandAnnotations) {
  TempDir dir;
  SpectrumTable table;
  table.count = MaxSpectra;
  for (int s = 1; s <= MaxSpectra; ++s) {
    table.Slot(s).Init(-1, "*", std::to_string(s) + ".asc", 1, 2);
    for (int i = 0; i < 100; ++i) table.Slot(s).Append(std::make_unique<DataPoint>(i, s, 1.0));
  }
  DisplayParams params;
  ObjList annotations;
  for (int i = 0; i < AnnotationCount; ++i) annotations.Append(MakeAnnotation(i));
  const std::string name = dir.File("gross.kvg");
  ASSERT_FALSE(StoreGraphic(name, table, params, annotations));

  SpectrumTable loaded;
  DisplayParams loadedParams;
  ObjList loadedAnnotations;
  ASSERT_TRUE(RestoreGraphic(name, false, loaded, loadedParams, loadedAnnotations));
  EXPECT_EQ(loaded.count, MaxSpectra);
  EXPECT_EQ(loaded.Slot(MaxSpectra).Count(), 100u);
  EXPECT_EQ(loadedAnnotations.Count(), static_cast<std::uint32_t>(AnnotationCount));
  EXPECT_EQ(MatchingPrefix(loadedAnnotations), AnnotationCount);

  // Cut in the middle of the annotations: those before the cut come back as they were.
  const std::string bytes = ReadFileBytes(name);
  const std::string cut = dir.File("cut.kvg");
  WriteFileBytes(cut, bytes.substr(0, bytes.size() - bytes.size() / 4));
  ObjList cutAnnotations;
  ASSERT_TRUE(RestoreGraphic(cut, false, loaded, loadedParams, cutAnnotations));
  EXPECT_GT(cutAnnotations.Count(), AnnotationCount / 2u);
  EXPECT_LT(cutAnnotations.Count(), static_cast<std::uint32_t>(AnnotationCount));
  EXPECT_GE(MatchingPrefix(cutAnnotations) + 1, static_cast<int>(cutAnnotations.Count()));
  table.Done();
  loaded.Done();
}

}  // namespace
}  // namespace kurvomat
