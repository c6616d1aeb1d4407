// Texts for the fixed string fields that saved graphics and the settings file store: what a
// field keeps of a longer text or of a name with characters that code page 437 lacks, and the
// one line on standard error that says so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kurvomat {

// What a field of `capacity` code page 437 characters keeps of a typed text (UTF-8, or code
// page 437 already when it is no valid UTF-8; see TextToCp437), with '?' for each character
// the code page lacks. When the field cannot keep the text whole, one line on standard error
// names the field (by its label) and the text kept.
std::string FitTextField(std::string_view text, std::size_t capacity, std::string_view field);

// The same for a file name (the system's bytes; see NameToCp437).
std::string FitNameField(std::string_view name, std::size_t capacity, std::string_view field);

// The line FitTextField and FitNameField write (without its line end), for the tests.
std::string FieldNotice(std::string_view field, std::string_view kept, bool cut,
                        bool standIns);

}  // namespace kurvomat
