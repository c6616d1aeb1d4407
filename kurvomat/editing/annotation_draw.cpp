// Drawing of the annotations on the screen and into the plot file (placeholders that draw
// nothing until the drawing is written).
#include "kurvomat/editing/annotation.h"

namespace kurvomat {

bool Annotation::EditText(std::int16_t, std::int16_t) { return false; }
void Annotation::Draw() {}
void Annotation::Highlight() { Draw(); }
void Annotation::Erase() { Draw(); }
void Annotation::Plot() {}

void TextLabel::Draw() {}
void TextLabel::Plot() {}

bool XAxisTitle::EditText(std::int16_t, std::int16_t) { return true; }
bool YAxisTitle::EditText(std::int16_t, std::int16_t) { return true; }

bool XValueMark::EditText(std::int16_t, std::int16_t) { return false; }
void XValueMark::Draw() {}
void XValueMark::Plot() {}

bool Arrow::EditText(std::int16_t, std::int16_t) { return true; }
void Arrow::Draw() {}
void Arrow::Plot() {}

}  // namespace kurvomat
