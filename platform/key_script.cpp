// Key scripts: parsing the token text and releasing its steps into the keyboard.
#include "platform/key_script.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <optional>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/screenshot.h"

namespace platform {

namespace {

// Turns script text into a list of steps and plays them into the keyboard. The parser appends
// steps token by token, and a successful load moves the finished list into the file-wide queue.
// Type-ahead steps at the front of the queue are performed during loading; after that, a release
// performs one step plus the type-ahead steps directly behind it. Parsing has to succeed as a
// whole before anything starts, so a script with an error performs no step.
ScriptStep Plain(std::uint8_t code) {
  ScriptStep step;
  step.code = code;
  return step;
}

// Leaves code at its default. Perform tells the two kinds of key apart by code: 0 means that
// scanCode is sent.
ScriptStep Extended(std::uint8_t scanCode) {
  ScriptStep step;
  step.scanCode = scanCode;
  return step;
}

ScriptStep Action(ScriptAction action) {
  ScriptStep step;
  step.action = action;
  return step;
}

// Accepts "F1" to "F9" and "F10" and nothing else: "F0", "F01", "F11" and a lone "F" give nullopt.
std::optional<int> FunctionKeyNumber(std::string_view word) {
  if (word.size() < 2 || word.size() > 3 || word[0] != 'F') return std::nullopt;
  if (word == "F10") return 10;
  if (word.size() == 2 && word[1] >= '1' && word[1] <= '9') return word[1] - '0';
  return std::nullopt;
}

// A named key or action; nullopt for an unknown name.
std::optional<ScriptStep> NamedToken(std::string_view word) {
  struct Named {
    std::string_view name;
    ScriptStep step;
  };
  // Built on the first call and kept. Names match exactly, so "up" is unknown. "S-Tab" and
  // "C-Enter" have to stand here, because the modifier rules further down take only function keys
  // and single letters.
  static const std::array<Named, 20> names = {{
      {"Up", Extended(ScanUp)},
      {"Down", Extended(ScanDown)},
      {"Left", Extended(ScanLeft)},
      {"Right", Extended(ScanRight)},
      {"Home", Extended(ScanHome)},
      {"End", Extended(ScanEnd)},
      {"PgUp", Extended(ScanPageUp)},
      {"PgDn", Extended(ScanPageDown)},
      {"Ins", Extended(ScanInsert)},
      {"Del", Extended(ScanDelete)},
      {"S-Tab", Extended(ScanShiftTab)},
      {"Enter", Plain(KeyCodeEnter)},
      {"Esc", Plain(KeyCodeEsc)},
      {"Tab", Plain(KeyCodeTab)},
      {"BS", Plain(KeyCodeBackspace)},
      {"Space", Plain(KeyCodeSpace)},
      {"C-Enter", Plain(KeyCodeCtrlEnter)},
      {"CtrlDown", Action(ScriptAction::CtrlDown)},
      {"CtrlUp", Action(ScriptAction::CtrlUp)},
      {"Break", Action(ScriptAction::Break)},
  }};
  for (const auto& n : names) {
    if (n.name == word) return n.step;
  }
  if (auto f = FunctionKeyNumber(word)) return Extended(FunctionKeyScan(*f));
  // With at least three characters, rest cannot be empty.
  if (word.size() >= 3 && word[1] == '-') {
    std::string_view rest = word.substr(2);
    if (auto f = FunctionKeyNumber(rest)) {
      switch (word[0]) {
        case 'S': return Extended(FunctionKeyScan(*f, KeyModifier::Shift));
        case 'C': return Extended(FunctionKeyScan(*f, KeyModifier::Ctrl));
        case 'A': return Extended(FunctionKeyScan(*f, KeyModifier::Alt));
        default: return std::nullopt;
      }
    }
    // "C-F" arrives here although it begins like a function key: the lone "F" is too short for
    // FunctionKeyNumber. Shift with a letter matches neither case below and ends as unknown.
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
      int letter = rest[0] - 'A';
      // Control codes count from 1: C-A gives 1, C-C gives 3, C-Z gives 26.
      if (word[0] == 'C') return Plain(static_cast<std::uint8_t>(letter + 1));
      if (word[0] == 'A') return Extended(LetterScanCode[static_cast<std::size_t>(letter)]);
    }
  }
  return std::nullopt;
}

// Digits with an optional sign, the whole text; nullopt otherwise or beyond a screen's reach.
std::optional<int> Integer(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  // Refuses an empty text and a bare sign. Six digits at most keep the value within 999999, so the
  // sum below cannot overflow; leading zeros count as digits, so "0000001" is refused.
  if (pos == text.size() || text.size() - pos > 6) return std::nullopt;
  int value = 0;
  for (; pos < text.size(); ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return std::nullopt;
    value = value * 10 + (text[pos] - '0');
  }
  return negative ? -value : value;
}

// The mouse tokens: nullopt when the word is none, an empty step when its numbers are wrong.
std::optional<std::optional<ScriptStep>> MouseToken(std::string_view word) {
  struct Gesture {
    std::string_view prefix;
    MouseAction action;
    bool click;
  };
  static constexpr std::array<Gesture, 6> gestures = {{
      {"mouse:", MouseAction::Move, false},
      {"click:", MouseAction::LeftDown, true},
      {"rclick:", MouseAction::RightDown, true},
      {"down:", MouseAction::LeftDown, false},
      {"up:", MouseAction::LeftUp, false},
      {"wheel:", MouseAction::Wheel, false},
  }};
  for (const Gesture& g : gestures) {
    // The prefix is compared at the start of the word only, so "rclick:" is not mistaken for
    // "click:". A word shorter than the prefix simply compares unequal.
    if (word.substr(0, g.prefix.size()) != g.prefix) continue;
    std::string_view rest = word.substr(g.prefix.size());
    ScriptStep step = Action(ScriptAction::Mouse);
    step.mouse.action = g.action;
    step.mouseClick = g.click;
    if (g.action == MouseAction::Wheel) {
      auto steps = Integer(rest);
      // The inner optional is spelled out on purpose: returning std::nullopt would empty the outer
      // one, and Word would go on to look for a key of that name instead of reporting wrong
      // numbers. A wheel turn of 0 steps counts as wrong too.
      if (!steps || *steps == 0) return std::optional<ScriptStep>{};
      step.mouse.wheel = *steps;
      return std::optional<ScriptStep>{step};
    }
    // Splits at the first comma; a second one stays in the y part, where Integer refuses it.
    // "click:10,20" gives x 10 and y 20, "click:10,20,30" fails on "20,30".
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return std::optional<ScriptStep>{};
    auto x = Integer(rest.substr(0, comma));
    auto y = Integer(rest.substr(comma + 1));
    if (!x || !y) return std::optional<ScriptStep>{};
    step.mouse.x = *x;
    step.mouse.y = *y;
    return std::optional<ScriptStep>{step};
  }
  return std::nullopt;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// One pass over the text, appending to the caller's vector. The text, vector and error are held by
// reference or view and must outlive the parser. After a failure the vector may still hold steps
// of earlier tokens; ParseKeyScript removes them.
class Parser {
 public:
  Parser(std::string_view text, std::vector<ScriptStep>& steps, KeyScriptError& error)
      : text_(text), steps_(steps), error_(error) {}

  bool Run() {
    while (true) {
      SkipBlanks();
      if (pos_ >= text_.size()) return true;
      // A comment begins only where a token could begin; within a word, as in "shot:a#b", the sign
      // belongs to the word. The newline is left for SkipBlanks, which counts the line.
      if (text_[pos_] == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') Advance();
        continue;
      }
      if (!Token()) return false;
    }
  }

 private:
  // Must not be called at the end of the text, as it reads the current byte. Position, line and
  // column change nowhere else, which keeps error positions in step with the text.
  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) {
      ++column_;  // columns count characters, not UTF-8 bytes
    }
    ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) Advance();
  }

  // Gives an empty view when start is on a blank or at the end of the text.
  std::string_view WordFrom(std::size_t start) {
    std::size_t end = start;
    while (end < text_.size() && !IsSpace(text_[end])) ++end;
    return text_.substr(start, end - start);
  }

  // Reads the word again from the token's start, so the report shows a leading '>' as well. Of a
  // quoted text with blanks it shows just the part before the first one. The result is false in
  // every case, so callers can return it directly.
  bool Fail(std::size_t start, int line, int column, std::string reason) {
    error_.token = std::string(WordFrom(start));
    error_.line = line;
    error_.column = column;
    error_.reason = std::move(reason);
    return false;
  }

  bool Token() {
    // Remembered before anything is consumed, because errors are reported at the start of the
    // token, not where parsing stopped.
    std::size_t start = pos_;
    int line = line_, column = column_;
    bool typeAhead = false;
    if (text_[pos_] == '>') {
      typeAhead = true;
      Advance();
    }
    // A quoted text can add many steps or none; the loop at the end marks exactly those added from
    // this index on.
    std::size_t first = steps_.size();
    if (pos_ < text_.size() && text_[pos_] == '"') {
      if (!QuotedText(start, line, column)) return false;
    } else {
      // A '>' followed by a blank or the end of the text gives an empty word here, which Word
      // refuses.
      std::string_view word = WordFrom(pos_);
      while (pos_ < start + (typeAhead ? 1 : 0) + word.size()) Advance();
      if (!Word(word, start, line, column)) return false;
    }
    for (std::size_t i = first; i < steps_.size(); ++i) steps_[i].typeAhead = typeAhead;
    return true;
  }

  // An empty pair of quotes is accepted and adds no step. Blanks, newlines and '#' inside the
  // quotes are ordinary characters.
  bool QuotedText(std::size_t start, int line, int column) {
    Advance();  // the opening quote
    std::string utf8;
    while (true) {
      if (pos_ >= text_.size()) {
        // The literal is split after \xE1 because a hex escape takes in all hex digits that
        // follow, and the "e" of the next part is one.
        return Fail(start, line, column, "Text ohne schlie\xE1" "endes Anf\x81hrungszeichen:");
      }
      char c = text_[pos_];
      if (c == '"') {
        Advance();
        break;
      }
      // A backslash escapes only a quote or another backslash. Before anything else it stands for
      // itself, so \n in a script is two characters, not a newline.
      if (c == '\\' && pos_ + 1 < text_.size() && (text_[pos_ + 1] == '"' || text_[pos_ + 1] == '\\')) {
        Advance();
        c = text_[pos_];
      }
      utf8 += c;
      Advance();
    }
    // The closing quote must end the token: "ab"Enter without a blank between is refused.
    if (pos_ < text_.size() && !IsSpace(text_[pos_])) {
      return Fail(start, line, column, "unbekanntes Element");
    }
    std::string cp437;
    // The whole text is converted before the first step is added, so a character that cannot be
    // converted leaves no half of the text behind.
    if (!TryUtf8ToCp437(utf8, cp437)) {
      return Fail(start, line, column, "Zeichen ohne Form in Codepage 437 in");
    }
    for (char ch : cp437) steps_.push_back(Plain(static_cast<std::uint8_t>(ch)));
    return true;
  }

  // Tries file tokens, then mouse tokens, then key names, and adds exactly one step on success.
  // The caller has already moved past the word, hence the start position handed in for errors.
  bool Word(std::string_view word, std::size_t start, int line, int column) {
    if (word.empty()) return Fail(start, line, column, "unbekanntes Element");
    struct PathToken {
      std::string_view prefix;
      ScriptAction action;
    };
    static constexpr std::array<PathToken, 3> pathTokens = {{
        {"shot:", ScriptAction::Shot},
        {"text:", ScriptAction::Text},
        {"beeps:", ScriptAction::Beeps},
    }};
    for (const auto& p : pathTokens) {
      if (word.substr(0, p.prefix.size()) != p.prefix) continue;
      // The path is the rest of the word, so a file name in a script cannot contain blanks; quotes
      // are not interpreted here.
      std::string_view path = word.substr(p.prefix.size());
      if (path.empty()) return Fail(start, line, column, "Dateiname fehlt nach");
      ScriptStep step = Action(p.action);
      step.path = path;  // a file name: the system's bytes, whatever they hold
      steps_.push_back(std::move(step));
      return true;
    }
    if (auto mouse = MouseToken(word)) {
      if (!mouse->has_value()) return Fail(start, line, column, "falsche Mausangabe in");
      steps_.push_back(**mouse);
      return true;
    }
    auto named = NamedToken(word);
    if (!named) return Fail(start, line, column, "unbekanntes Element");
    steps_.push_back(*named);
    return true;
  }

  std::string_view text_;
  std::vector<ScriptStep>& steps_;
  KeyScriptError& error_;
  std::size_t pos_ = 0;
  int line_ = 1, column_ = 1;
};

// Steps not yet performed, the next one in front. Both load functions empty it before parsing, so
// a failed load also drops the previous script.
std::deque<ScriptStep> running;

bool WriteTextFile(const std::string& path, std::string_view bytes) {
  // Inverts the result of WriteWholeFile, so that true means written and Perform reports on false.
  return !WriteWholeFile(path, bytes, FileHandle::Sync::Data);
}

// A step's file could not be written: the run goes on, but the driver must learn of it.
void ReportStepFailure(const ScriptStep& step) {
  StdErr("Tastenskript: Datei \"" + NameToCp437(step.path) + "\" nicht geschrieben\n");
}

// Carries out one step at once. A file that cannot be written is reported and does not stop the
// steps after it.
void Perform(const ScriptStep& step) {
  switch (step.action) {
    case ScriptAction::Key:
      if (step.code == 0) {
        PushExtendedKey(step.scanCode);
      } else {
        PushKey(step.code);
      }
      break;
    case ScriptAction::CtrlDown: SetCtrlHeld(true); break;
    case ScriptAction::CtrlUp: SetCtrlHeld(false); break;
    case ScriptAction::Break: SignalBreak(); break;
    case ScriptAction::Shot:
      if (!WriteScreenshot(step.path)) ReportStepFailure(step);
      break;
    case ScriptAction::Text:
      if (!WriteTextFile(step.path, TextDump())) ReportStepFailure(step);
      break;
    case ScriptAction::Beeps:
      if (!WriteTextFile(step.path, std::to_string(ToneCount()) + "\n")) ReportStepFailure(step);
      break;
    case ScriptAction::Mouse: {
      // The pointer is where the button goes down, and a click releases it there.
      MouseEvent event = step.mouse;
      // A wheel step carries no position, so moving first would send the pointer to coordinates
      // the script never gave.
      if (event.action != MouseAction::Wheel) {
        PushMouseEvent(MouseEvent{MouseAction::Move, event.x, event.y, 0});
      }
      // A plain move has already been sent above; sending it again would double the event.
      if (event.action != MouseAction::Move) PushMouseEvent(event);
      if (step.mouseClick) {
        // Only "click:" and "rclick:" set mouseClick, so the action is one of the two presses.
        // "rclick:10,20" becomes Move, RightDown and RightUp, all at 10,20.
        event.action = event.action == MouseAction::LeftDown ? MouseAction::LeftUp
                                                             : MouseAction::RightUp;
        PushMouseEvent(event);
      }
      break;
    }
  }
}

// Steps typed ahead at the very start are waiting before the program first looks.
void Start(std::vector<ScriptStep> steps) {
  // Installed for an empty script too; ScriptHasSteps then answers false.
  InstallScriptedInput({ScriptHasSteps, ReleaseScriptStep});
  running.assign(steps.begin(), steps.end());
  while (!running.empty() && running.front().typeAhead) {
    // Taken off the queue before it is performed, so anything Perform calls sees a queue without
    // this step.
    ScriptStep step = std::move(running.front());
    running.pop_front();
    Perform(step);
  }
}

}  // namespace

// All or nothing: earlier contents of steps are dropped, and after an error steps is empty and
// error describes the first faulty token.
bool ParseKeyScript(std::string_view text, std::vector<ScriptStep>& steps, KeyScriptError& error) {
  steps.clear();
  Parser parser(text, steps, error);
  if (parser.Run()) return true;
  steps.clear();
  return false;
}

// Builds, for instance: Tastenskript KURVOMAT_KEYS, Zeile 2, Spalte 5: unbekanntes Element "Foo".
// Without a source its part is left out. The token is still UTF-8 and is converted here, while
// source is appended as it comes.
std::string KeyScriptMessage(std::string_view source, const KeyScriptError& error) {
  std::string message = "Tastenskript";
  if (!source.empty()) message.append(" ").append(source);
  message.append(", Zeile ").append(std::to_string(error.line));
  message.append(", Spalte ").append(std::to_string(error.column));
  message.append(": ").append(error.reason);
  message.append(" \"").append(Utf8ToCp437(error.token)).append("\"");
  return message;
}

bool LoadKeyScript(std::string_view text, std::string& message) {
  std::vector<ScriptStep> steps;
  KeyScriptError error;
  running.clear();
  if (!ParseKeyScript(text, steps, error)) {
    message = KeyScriptMessage("", error);
    return false;
  }
  Start(std::move(steps));
  return true;
}

// Steps from KURVOMAT_KEYS come first, those of the file named by KURVOMAT_KEYS_FILE after them.
// With neither set, an empty script is started and the result is true. Nothing starts unless both
// sources are in order.
bool LoadScriptFromEnvironment(std::string& message) {
  running.clear();
  std::vector<ScriptStep> all;
  KeyScriptError error;
  if (const char* keys = std::getenv("KURVOMAT_KEYS")) {
    if (!ParseKeyScript(keys, all, error)) {
      message = KeyScriptMessage("KURVOMAT_KEYS", error);
      return false;
    }
  }
  if (const char* fileName = std::getenv("KURVOMAT_KEYS_FILE"); fileName && *fileName) {
    const std::string name = fileName;  // opened as it is; shown in code page 437
    FileHandle file;
    std::string text;
    if (file.OpenRead(name) == DosError::None) {
      std::array<std::uint8_t, 4096> chunk{};
      while (std::size_t n = file.Read(chunk)) text.append(chunk.begin(), chunk.begin() + static_cast<long>(n));
    }
    // Asked after the if, not inside it, so an unsuccessful open and a read that broke off pass
    // through the same check.
    if (const auto failure = file.Failure()) {
      message = "Tastenskript-Datei \"" + NameToCp437(name) + "\" nicht lesbar: " + FailureText(*failure);
      return false;
    }
    // Needs its own vector: ParseKeyScript clears the one it is given, which would lose the steps
    // from KURVOMAT_KEYS.
    std::vector<ScriptStep> fromFile;
    if (!ParseKeyScript(text, fromFile, error)) {
      message = KeyScriptMessage(NameToCp437(name), error);
      return false;
    }
    all.insert(all.end(), fromFile.begin(), fromFile.end());
  }
  Start(std::move(all));
  return true;
}

bool ScriptHasSteps() { return !running.empty(); }

// With the script Enter >Up >Down Esc, one call performs Enter, Up and Down; Esc waits for the
// next call. Does nothing when the queue is empty.
void ReleaseScriptStep() {
  if (running.empty()) return;
  ScriptStep step = std::move(running.front());
  running.pop_front();
  Perform(step);
  while (!running.empty() && running.front().typeAhead) {
    ScriptStep next = std::move(running.front());
    running.pop_front();
    Perform(next);
  }
}

void ClearKeyScript() { running.clear(); }

// An empty queue counts as exhausted only when the backend is not a window; with a window,
// EndingOutsideHalt alone decides.
bool ScriptExhausted() {
  return EndingOutsideHalt() || (!ScriptHasSteps() && !ActiveBackend().IsWindow());
}

bool ExitWaitSkipped() { return EndingAtOnce() || ScriptExhausted(); }

}  // namespace platform
