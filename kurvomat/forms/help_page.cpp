// Help pages over the screen.
#include "kurvomat/forms/help_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/overlay.h"

namespace kurvomat {

namespace {

// Shows pages of text over the screen, wraps text into lines and builds the help page of a form.
// The current page and the in-form flag sit in one static state, which FormScope replaces when it
// is built and puts back when it is destroyed, so scopes may nest but must end in reverse order.
// The key reader asks this state whether F1 has a page to show and whether a click means a field.
constexpr std::string_view MoreText = "  --- PgDn weiter, PgUp zur\x81" "ck, andere Taste: Ende ---";

struct FormState {
  std::vector<std::string> page;
  bool inForm = false;
};

FormState& TheFormState() {
  static FormState state;
  return state;
}

// A key or a button press; true with the scan code of PgDn or PgUp in scanCode.
void WaitForAnswer(std::uint8_t& scanCode) {
  scanCode = 0;
  platform::ClearMouse();
  for (;;) {
    platform::MouseEvent event;
    if (!platform::WaitKeyOrMouse(event)) {
      // A plain key is used up by the first read and leaves scanCode 0, as a button press does;
      // the caller takes 0 as the wish to end.
      if (platform::ReadKey() == 0) scanCode = platform::ReadKey();
      return;
    }
    if (event.action == platform::MouseAction::LeftDown ||
        event.action == platform::MouseAction::RightDown) {
      return;
    }
  }
}

}  // namespace

void ShowHelpPage(std::span<const std::string> lines) {
  // At least 2 rows, so that a paged display keeps one line of text beside the MoreText line. With
  // none, PgDn could never advance.
  const auto rows = static_cast<std::size_t>(std::max(platform::OverlayPageRows(), 2));
  const bool paged = lines.size() > rows;
  // One row goes to the MoreText line: 30 lines on 25 rows show as parts of 24 and 6.
  const std::size_t perPage = paged ? rows - 1 : rows;
  std::size_t first = 0;
  for (;;) {
    const std::size_t last = std::min(lines.size(), first + perPage);
    std::vector<std::string> page(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                  lines.begin() + static_cast<std::ptrdiff_t>(last));
    if (paged) page.emplace_back(MoreText);
    platform::ShowOverlayPage(std::move(page));
    std::uint8_t scanCode = 0;
    WaitForAnswer(scanCode);
    if (scanCode == platform::ScanPageDown && last < lines.size()) {
      first = last;
    } else if (scanCode == platform::ScanPageUp && first > 0) {
      // first moves in whole parts, so this lands on the start of the part before; the min keeps
      // the unsigned value from wrapping below 0.
      first -= std::min(first, perPage);
    } else if (scanCode != platform::ScanPageDown && scanCode != platform::ScanPageUp) {
      // PgDn on the last part and PgUp on the first match no branch, so the same part is drawn
      // again instead of closing the page.
      break;
    }
  }
  platform::HideOverlayPage();
}

// Fills each line with as many words as fit. Runs of blanks in the text shrink to one, and an
// empty text still appends one line holding the lead.
void AppendWrapped(std::vector<std::string>& lines, std::string_view lead, std::string_view text,
                   std::size_t width) {
  std::string line(lead);
  bool fresh = true;  // no word on the line yet
  std::size_t pos = 0;
  for (;;) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos >= text.size()) break;
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(pos, end - pos);
    // With width 10 and 6 characters on the line, a word of 3 still fits (6 + 1 + 3 = 10) and one
    // of 4 does not. Without the test of fresh, an overlong word would first put out a line with
    // only the lead or blanks on it.
    if (!fresh && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.assign(lead.size(), ' ');
      fresh = true;
    }
    if (!fresh) line += ' ';
    line += word;
    fresh = false;
    pos = end;
  }
  lines.push_back(line);
}

// The outer page is moved out, not copied, so only the destructor brings it back. The flag is kept
// apart from the page because a form with an empty help page still wants clicks to pick fields.
FormScope::FormScope(std::vector<std::string> helpPage)
    : previousPage(std::move(TheFormState().page)), previousInForm(TheFormState().inForm) {
  TheFormState().page = std::move(helpPage);
  TheFormState().inForm = true;
}

FormScope::~FormScope() {
  TheFormState().page = std::move(previousPage);
  TheFormState().inForm = previousInForm;
}

std::vector<std::string> FormHelpPage(std::string_view title,
                                      std::span<const std::string_view> about) {
  constexpr std::size_t Width = 78;
  struct Key {
    std::string_view key, help;
  };
  // Some literals are split after a hex escape because the escape takes in every hex digit that
  // follows; the c of the next letters would otherwise become part of the character code.
  static constexpr std::array<Key, 15> keys = {{
      {"Enter, Tab", "speichert das Feld und geht zum n\x84" "chsten Feld."},
      {"Pfeil ab", "wie Enter."},
      {"Pfeil auf", "speichert das Feld und geht zum vorigen Feld (auch Shift-Tab)."},
      {"Pfeile \x1B \x1A", "bewegen die Schreibmarke im Feld; Home und End an Anfang und Ende."},
      {"Del, Backsp.", "l\x94schen das Zeichen unter und links der Schreibmarke."},
      {"Ctrl-Y", "leert das Feld, Ctrl-R holt den gespeicherten Wert zur\x81" "ck."},
      {"Leertaste", "schaltet ein J/N-Feld um."},
      {"PgUp, PgDn", "F2: zeigen die gespeicherten Werte wieder (\x8Enderungen verfallen)."},
      {"", "F3: speichern und gehen zum vorigen und n\x84" "chsten Spektrum."},
      {"F9", "im F2-Dialog: automatische Skalierung aus den Daten."},
      {"F10", "\x81" "bernimmt alle Werte und schlie\xE1t den Dialog."},
      {"Esc", "verl\x84\xE1t ein Feld ohne zu speichern, dann den Dialog ohne \x8Enderung."},
      {"F1", "zeigt diese Seite; jede Taste kehrt zum Dialog zur\x81" "ck."},
      {"Maus links", "ein Klick auf ein Feld geht zu diesem Feld."},
      {"Maus rechts", "wie Esc."},
  }};
  std::vector<std::string> lines;
  lines.emplace_back(title);
  lines.emplace_back();
  for (std::string_view text : about) AppendWrapped(lines, "", text, Width);
  lines.emplace_back();
  lines.emplace_back("Tasten und Maus in den Feldern:");
  for (const Key& k : keys) {
    std::string lead(k.key);
    // Brings the key names to 14 columns so that the explanations line up, and AppendWrapped
    // indents continuation lines by the same 14. A longer name would be cut. The entry with an
    // empty key reads on from the one above it.
    lead.resize(14, ' ');
    AppendWrapped(lines, lead, k.help, Width);
  }
  return lines;
}

bool InFormScope() { return TheFormState().inForm; }

const std::vector<std::string>& CurrentFormHelp() { return TheFormState().page; }

}  // namespace kurvomat
