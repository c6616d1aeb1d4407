// Texts for the fixed stored string fields.
#include "kurvomat/spectra/field_text.h"

#include "platform/console.h"

namespace kurvomat {

namespace {

// The bytes of a text that become the first `count` characters of its code page 437 form: the
// conversion gives one character for each UTF-8 sequence and for each malformed one.
std::string_view ConvertedPrefix(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  char32_t ignored = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
    platform::DecodeUtf8(text, pos, ignored);
  }
  return text.substr(0, pos);
}

// Whether the part a field keeps needed a stand-in: one in the part cut off is not stored and
// is not worth a word.
bool KeptNeedsStandIns(std::string_view text, std::size_t capacity,
                       bool (*convert)(std::string_view, std::string&)) {
  std::string kept;
  return !convert(ConvertedPrefix(text, capacity), kept);
}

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
  const bool standIns = !exact && (cp437.size() <= capacity ||
                                   KeptNeedsStandIns(text, capacity, platform::TryUtf8ToCp437));
  return Fit(std::move(cp437), capacity, field, standIns);
}

std::string FitNameField(std::string_view name, std::size_t capacity, std::string_view field) {
  std::string cp437;
  const bool exact = platform::NameToCp437(name, cp437);
  const bool standIns = !exact && (cp437.size() <= capacity ||
                                   KeptNeedsStandIns(name, capacity, platform::NameToCp437));
  return Fit(std::move(cp437), capacity, field, standIns);
}

}  // namespace kurvomat
