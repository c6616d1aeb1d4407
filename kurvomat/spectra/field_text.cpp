// Texts for the fixed stored string fields.
#include "kurvomat/spectra/field_text.h"

#include "platform/console.h"

namespace kurvomat {

namespace {

std::string Fit(std::string cp437, std::size_t capacity, std::string_view field,
                bool standIns) {
  const bool cut = cp437.size() > capacity;
  if (cut) cp437.resize(capacity);
  if (cut || standIns) platform::StdErr(FieldNotice(field, cp437, cut, standIns) + "\n");
  return cp437;
}

}  // namespace

std::string FieldNotice(std::string_view field, std::string_view kept, bool cut,
                        bool standIns) {
  std::string text = "Feld " + std::string(field);
  if (cut) text += " gek\x81rzt";
  if (cut && standIns) text += " und";
  if (standIns) text += " mit Ersatzzeichen";
  return text + ", gespeichert wird \"" + std::string(kept) + "\"";
}

std::string FitTextField(std::string_view text, std::size_t capacity, std::string_view field) {
  if (!platform::IsValidUtf8(text)) return Fit(std::string(text), capacity, field, false);
  std::string cp437;
  const bool exact = platform::TryUtf8ToCp437(text, cp437);
  return Fit(std::move(cp437), capacity, field, !exact);
}

std::string FitNameField(std::string_view name, std::size_t capacity, std::string_view field) {
  std::string cp437;
  const bool exact = platform::NameToCp437(name, cp437);
  return Fit(std::move(cp437), capacity, field, !exact);
}

}  // namespace kurvomat
