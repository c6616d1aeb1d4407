// Annotation data: initialisation, text, and removal from the screen before destruction.
#include "kurvomat/editing/annotation.h"

namespace kurvomat {

void Annotation::Init(double xValue, double yValue, double angleValue,
                      std::int16_t hJustifyValue, std::int16_t vJustifyValue,
                      std::string_view textValue) {
  x = xValue;
  y = yValue;
  angle = angleValue;
  reserved = 0;
  hJustify = hJustifyValue;
  vJustify = vJustifyValue;
  text.assign(textValue.substr(0, AnnotationInitTextLimit));
  hasText = true;
}

void Annotation::SetText(std::string_view textValue) {
  text.assign(textValue.substr(0, TextCapacity));
  hasText = true;
}

void Annotation::Done() { Erase(); }

ObjList& TheAnnotationList() {
  // Never destroyed: destroying it erases annotations from a screen that is gone by then.
  static ObjList* list = new ObjList();
  return *list;
}

}  // namespace kurvomat
