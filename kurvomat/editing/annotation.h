// Annotations placed on the plot: text labels, value marks, arrows and axis titles. This
// header holds their data and class identities; the drawing lives in annotation_draw.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kurvomat/spectra/obj_list.h"
#include "kurvomat/spectra/text_capacity.h"

namespace kurvomat {

inline constexpr std::size_t AnnotationInitTextLimit = 60;

// Abstract base of the annotations (the program never makes one of this class itself; its
// Draw and Plot end the program with run-time error 300). Positions are data units, so an
// annotation stays at its place in the data when the axes are rescaled.
class Annotation : public ListNode {
 public:
  Annotation() = default;
  Annotation(double xValue, double yValue, double angleValue, std::int16_t hJustifyValue,
             std::int16_t vJustifyValue, std::string_view textValue) {
    Init(xValue, yValue, angleValue, hJustifyValue, vJustifyValue, textValue);
  }

  // Sets all fields; the text is cut to 60 characters.
  void Init(double xValue, double yValue, double angleValue, std::int16_t hJustifyValue,
            std::int16_t vJustifyValue, std::string_view textValue);
  // Replaces the text (cut to 255 characters).
  void SetText(std::string_view textValue);

  // Erases the annotation from the screen before a list destroys it.
  void Done() override;

  // Lets the user edit the text in place; (dx, dy) is the text's pixel offset from the
  // anchor. True when the text was accepted.
  virtual bool EditText(std::int16_t dx, std::int16_t dy);
  virtual void Draw();       // on the screen, in the current colour
  virtual void Highlight();  // colour 14, then Draw
  virtual void Erase();      // the background colour, then Draw
  virtual void Plot();       // into the plot file; nothing while no plot is active

  double x = 0.0;      // anchor in data units
  double y = 0.0;
  double angle = 0.0;  // radians, counter-clockwise from the screen's positive x axis
  std::int16_t reserved = 0;  // unused, part of the stored form
  std::int16_t hJustify = 0;  // 0 left, 1 centre, 2 right
  std::int16_t vJustify = 0;  // 0 bottom (baseline), 1 centre, 2 top
  std::string text;           // code page 437; meaningful only while hasText
  bool hasText = false;       // every annotation made by the program has one (maybe empty)
};

class TextLabel : public Annotation {
 public:
  using Annotation::Annotation;
  void Draw() override;
  void Plot() override;
};

// The titles of the axes, made by the renderer; their text is not edited by the user.
class XAxisTitle : public TextLabel {
 public:
  using TextLabel::TextLabel;
  bool EditText(std::int16_t dx, std::int16_t dy) override;
};

class YAxisTitle : public TextLabel {
 public:
  using TextLabel::TextLabel;
  bool EditText(std::int16_t dx, std::int16_t dy) override;
};

// Axis titles of older graphics; only ever read from stored files, removed by the renderer.
class ObsoleteXAxisText : public TextLabel {
 public:
  using TextLabel::TextLabel;
};

class ObsoleteYAxisText : public TextLabel {
 public:
  using TextLabel::TextLabel;
};

// A short leader line from the anchor with the value text beyond it.
class XValueMark : public Annotation {
 public:
  using Annotation::Annotation;
  bool EditText(std::int16_t dx, std::int16_t dy) override;
  void Draw() override;
  void Plot() override;
};

class YValueMark : public XValueMark {
 public:
  using XValueMark::XValueMark;
};

// Tail at the anchor, head at the far end; its text is empty and not edited.
class Arrow : public Annotation {
 public:
  using Annotation::Annotation;
  bool EditText(std::int16_t dx, std::int16_t dy) override;
  void Draw() override;
  void Plot() override;
};

// The program's one annotation list (an ObjList holding only annotations).
ObjList& TheAnnotationList();

}  // namespace kurvomat
