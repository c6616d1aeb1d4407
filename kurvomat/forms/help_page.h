// Help pages shown over the screen: F1 in the main loop and in the dialogs. The picture or the
// dialog underneath is left as it was.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kurvomat {

// Shows the lines (code page 437) over the screen until a key is pressed or a mouse button
// goes down; the key is used up. A page longer than the screen holds is shown in parts:
// PgDn and PgUp turn them, any other key ends.
void ShowHelpPage(std::span<const std::string> lines);

// Appends lead and text as lines of at most width characters, broken at blanks; the lines
// after the first start with as many blanks as lead is long (a word longer than a line
// stands alone on its line).
void AppendWrapped(std::vector<std::string>& lines, std::string_view lead, std::string_view text,
                   std::size_t width);

// A form on the screen for the life of the object, with its help page: F1 shows the page while
// one of its fields waits for a key, and a left click means "go to the field there"
// (KeyPointer) instead of Enter.
class FormScope {
 public:
  explicit FormScope(std::vector<std::string> helpPage);
  ~FormScope();
  FormScope(const FormScope&) = delete;
  FormScope& operator=(const FormScope&) = delete;

 private:
  std::vector<std::string> previousPage;
  bool previousInForm;
};

bool InFormScope();

// The lines of a dialog's help page: its title and what its fields mean (code page 437),
// followed by the keys and mouse of every form.
std::vector<std::string> FormHelpPage(std::string_view title,
                                      std::span<const std::string_view> about);
// The help page of the form being edited (empty outside any form).
const std::vector<std::string>& CurrentFormHelp();

}  // namespace kurvomat
