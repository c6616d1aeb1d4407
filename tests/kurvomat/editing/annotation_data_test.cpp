// Annotation data: initialisation and text limits.
#include "kurvomat/editing/annotation.h"

#include <gtest/gtest.h>

#include <string>

namespace kurvomat {
namespace {

TEST(AnnotationDataTest, InitCutsTheTextTo60AndSetTextTo255) {
  // The constructor cuts at 60 characters, while SetText below accepts up to 255, so a longer text
  // has to be set afterwards.
  TextLabel label(1, 2, 0.5, 1, 2, std::string(100, 'a'));
  EXPECT_EQ(label.text.size(), 60u);
  EXPECT_TRUE(label.hasText);
  EXPECT_EQ(label.hJustify, 1);
  EXPECT_EQ(label.vJustify, 2);
  label.SetText(std::string(300, 'b'));
  EXPECT_EQ(label.text, std::string(255, 'b'));
}

TEST(AnnotationDataTest, ArrowHasAnEmptyTextAndLoadedDefaultHasNone) {
  // hasText tells an empty text from none: the arrow was given "", the default-constructed mark
  // was given nothing.
  Arrow arrow(1, 1, 0, 0, 0, "");
  EXPECT_TRUE(arrow.hasText);
  EXPECT_TRUE(arrow.text.empty());
  const XValueMark loaded;
  EXPECT_FALSE(loaded.hasText);
}

}  // namespace
}  // namespace kurvomat
