// Key scripts: the token grammar, refusals with positions, and when steps reach the program.
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/program.h"
#include "support/test_support.h"

namespace {

using namespace platform;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

// Steps written compactly: "k13" plain key, "x59" extended key, "CtrlDown", "shot:p", and a
// leading ">" for typed-ahead steps.
std::string Describe(const ScriptStep& step) {
  std::string out = step.typeAhead ? ">" : "";
  switch (step.action) {
    case ScriptAction::Key:
      // A zero code marks an extended key, so the scan code is printed instead. ReadKey delivers
      // the same pair, first 0 and then the scan code: F1 is "x59" here and arrives as 0, 59.
      out += step.code == 0 ? 'x' : 'k';
      out += std::to_string(step.code == 0 ? step.scanCode : step.code);
      break;
    case ScriptAction::CtrlDown: out += "CtrlDown"; break;
    case ScriptAction::CtrlUp: out += "CtrlUp"; break;
    case ScriptAction::Break: out += "Break"; break;
    case ScriptAction::Shot: out.append("shot:").append(step.path); break;
    case ScriptAction::Text: out.append("text:").append(step.path); break;
    case ScriptAction::Beeps: out.append("beeps:").append(step.path); break;
    case ScriptAction::Mouse: {
      // Indexed by the numeric value of MouseAction, so this list must keep the order of that
      // enum. Reordering the enum alone would mislabel steps without a compile error.
      static const char* const names[] = {"move", "ldown", "lup", "rdown", "rup", "wheel"};
      // A click is a single step with a flag, not a press step and a release step, so "click:0,0"
      // reads "ldown+up0,0" while "down:-5,7" reads "ldown-5,7".
      out.append(names[static_cast<int>(step.mouse.action)]).append(step.mouseClick ? "+up" : "");
      out.append(step.mouse.action == MouseAction::Wheel
                     ? std::to_string(step.mouse.wheel)
                     : std::to_string(step.mouse.x) + "," + std::to_string(step.mouse.y));
      break;
    }
  }
  return out;
}

std::string Parse(std::string_view text) {
  std::vector<ScriptStep> steps;
  KeyScriptError error;
  // "error" stays distinct from the empty string, which is the correct result for a script without
  // tokens.
  if (!ParseKeyScript(text, steps, error)) return "error";
  std::string out;
  for (const auto& s : steps) {
    if (!out.empty()) out += ' ';
    out += Describe(s);
  }
  return out;
}

TEST(KeyScriptParseTest, TokensGiveTheirKeyCodes) {
  struct Row {
    std::string script, steps;
  };
  // Letters with A- give scan codes, which follow the key's place on the keyboard (A is 30, Q is
  // 16). Letters with C- give the place in the alphabet, so C-M is 13, the same as Enter. A #
  // starts a comment only outside quotes.
  const Row rows[] = {
      {"F1 F10 S-F1 S-F10 C-F1 C-F10 A-F1 A-F10", "x59 x68 x84 x93 x94 x103 x104 x113"},
      {"Up Down Left Right Home End PgUp PgDn Ins Del", "x72 x80 x75 x77 x71 x79 x73 x81 x82 x83"},
      {"S-Tab", "x15"},
      {"A-A A-Q A-X A-Z A-M", "x30 x16 x45 x44 x50"},
      {"Enter Esc Tab BS Space C-Enter", "k13 k27 k9 k8 k32 k10"},
      {"C-A C-M C-Z", "k1 k13 k26"},
      {"CtrlDown CtrlUp Break", "CtrlDown CtrlUp Break"},
      {"shot:a.png text:/tmp/t.txt beeps:b", "shot:a.png text:/tmp/t.txt beeps:b"},
      {"\"ab 1\"", "k97 k98 k32 k49"},
      {"\"\\\"\\\\\\x\"", "k34 k92 k92 k120"},  // \" and \\ escape; \x is a backslash and x
      {"\"\xC3\xA4\xC3\x9F\"", "k132 k225"},    // UTF-8 in the script, code page 437 keys
      {"F2 >Enter >\"ab\" Esc", "x60 >k13 >k97 >k98 k27"},
      {"  # comment F1\n\tF3 # F4\r\n", "x61"},
      {"\"#\" F1", "k35 x59"},
      {"mouse:10,20 click:0,0 rclick:639,479 down:-5,7 up:700,+3 wheel:1 wheel:-2",
       "move10,20 ldown+up0,0 rdown+up639,479 ldown-5,7 lup700,3 wheel1 wheel-2"},
      {"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    EXPECT_EQ(Parse(row.script), row.steps);
  }
}

TEST(KeyScriptParseTest, BadTokensAreRefusedWithTheirPosition) {
  struct Row {
    std::string script;
    std::string token;
    int line, column;
  };
  // The column is that of the token's first character, counted from 1 on its own line. In the
  // third row the two-byte letter counts once: quote 1, letter 2, quote 3, blank 4, so C-1 stands
  // at 5 and not 6.
  const Row rows[] = {
      {"F1 F11", "F11", 1, 4},
      {"Enter\n  enter", "enter", 2, 3},
      {"\"\xC3\xA4\" C-1", "C-1", 1, 5},  // columns count characters
      {"> Enter", ">", 1, 1},
      {"F1 \"open", "\"open", 1, 4},
      {"\"ab\"cd", "\"ab\"cd", 1, 1},
      {"shot:", "shot:", 1, 1},
      {"\"\xE2\x82\xAC\"", "\"\xE2\x82\xAC\"", 1, 1},  // no code page 437 form
      {"A-a", "A-a", 1, 1},
      {"F0", "F0", 1, 1},
      {"mouse:1", "mouse:1", 1, 1},
      {"F1 click:1,", "click:1,", 1, 4},
      {"rclick:a,2", "rclick:a,2", 1, 1},
      {"down:1,2,3", "down:1,2,3", 1, 1},
      {"wheel:0", "wheel:0", 1, 1},
      {"mouse:1234567,1", "mouse:1234567,1", 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.script);
    std::vector<ScriptStep> steps;
    KeyScriptError error;
    ASSERT_FALSE(ParseKeyScript(row.script, steps, error));
    // Valid tokens ahead of the bad one leave nothing behind either: "F1 F11" yields no step for
    // F1.
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(error.token, row.token);
    EXPECT_EQ(error.line, row.line);
    EXPECT_EQ(error.column, row.column);
  }
  // Filled by hand, so the wording of the message is checked independently of the parser.
  KeyScriptError error{"F11", 3, 7, "unbekanntes Element"};
  EXPECT_EQ(KeyScriptMessage("KURVOMAT_KEYS", error),
            "Tastenskript KURVOMAT_KEYS, Zeile 3, Spalte 7: unbekanntes Element \"F11\"");
}

class KeyReleaseTest : public ::testing::Test {
 protected:
  // Keyboard and script state belong to the process, not to the fixture. Keys, steps or a held
  // Ctrl left by one test would otherwise show up in the next.
  void SetUp() override {
    ClearKeyboard();
    SetCtrlHeld(false);
  }
  void TearDown() override {
    ClearKeyScript();
    ClearKeyboard();
  }
  void Load(std::string_view script) {
    std::string message;
    // A failed ASSERT only leaves this helper. The calling test runs on, now without its script.
    ASSERT_TRUE(LoadKeyScript(script, message)) << message;
  }
};

TEST_F(KeyReleaseTest, LookingForAKeyNeverReleasesOne) {
  Load("F2 Enter");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(KeyPressed());
  // Unlike KeyPressed, ReadKey waits and thereby releases F2. The extended key takes two reads,
  // and the second finds its scan code already there.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 60);
  EXPECT_FALSE(KeyPressed());  // Enter waits for the next wait
  IdleWait();
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 13);
}

// A command that asks and waits for the answer looks at the directory afresh afterwards: the
// person may have changed it meanwhile.
TEST_F(KeyReleaseTest, AWaitForAKeyDropsTheKeptListings) {
  testing_support::TempDir dir;
  Load("Enter");
  // Listings are kept while this object lives, so it has to span both lookups. The first finds no
  // match and returns the name as given. The file then appears in different case, and only a fresh
  // listing after the wait in ReadKey can find it.
  const platform::DirectoryListingScope command;
  EXPECT_EQ(platform::ResolveName(dir.File("ANTWORT.TXT")), dir.File("ANTWORT.TXT"));
  testing_support::WriteFileBytes(dir.File("Antwort.txt"), "j");
  EXPECT_EQ(ReadKey(), 13);
  EXPECT_EQ(platform::ResolveName(dir.File("ANTWORT.TXT")), dir.File("Antwort.txt"));
}

// A click moves the pointer where the button goes down and releases it there; the events
// wait beside the keys, one token per wait like every other step.
TEST_F(KeyReleaseTest, MouseTokensQueueTheirEventsAtAWait) {
  // The fixture resets only the keyboard, so mouse events left from elsewhere are dropped here.
  ClearMouse();
  Load("click:5,6 wheel:-1 F1");
  MouseEvent event;
  EXPECT_FALSE(TakeMouseEvent(event));
  IdleWait();
  const MouseAction clicked[] = {MouseAction::Move, MouseAction::LeftDown, MouseAction::LeftUp};
  for (MouseAction action : clicked) {
    ASSERT_TRUE(TakeMouseEvent(event));
    EXPECT_EQ(event.action, action);
    EXPECT_EQ(event.x, 5);
    EXPECT_EQ(event.y, 6);
  }
  // The wheel step is still in the script: the one IdleWait released the click's three events and
  // no more.
  EXPECT_FALSE(TakeMouseEvent(event));
  ASSERT_TRUE(WaitKeyOrMouse(event));
  EXPECT_EQ(event.action, MouseAction::Wheel);
  EXPECT_EQ(event.wheel, -1);
  EXPECT_FALSE(WaitKeyOrMouse(event));  // F1 waits as a key
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  // Moves that follow each other are one: only where the pointer ended counts.
  PushMouseEvent({MouseAction::Move, 1, 1, 0});
  PushMouseEvent({MouseAction::Move, 2, 3, 0});
  ASSERT_TRUE(TakeMouseEvent(event));
  EXPECT_EQ(event.x, 2);
  EXPECT_FALSE(TakeMouseEvent(event));
}

TEST_F(KeyReleaseTest, TypedAheadTokensWaitWithTheTokenBefore) {
  Load(">Esc F3 >\"ab\" F4");
  EXPECT_TRUE(KeyPressed());  // typed ahead before the program first looks
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_FALSE(KeyPressed());
  // This wait releases F3 together with both characters of the quoted text, since the > covers the
  // whole token. F4 has no > and needs a wait of its own.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 61);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 62);
}

TEST_F(KeyReleaseTest, QuotedTextIsTypedOneCharacterPerWait) {
  Load("\"12\"");
  IdleWait();
  // The '1' is already waiting, so this read releases nothing. The read of '2' has to wait and so
  // brings the next character itself.
  EXPECT_EQ(ReadKey(), '1');
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(ReadKey(), '2');
}

TEST_F(KeyReleaseTest, CtrlStateFollowsTheScriptWhilePolling) {
  Load("CtrlDown CtrlUp F1");
  // Each KeyboardFlags call takes one step from the script while no key waits, and KeyPressed
  // takes none. An extra call here would shift all later expectations.
  EXPECT_EQ(KeyboardFlags() & CtrlHeldBit, CtrlHeldBit);
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(KeyboardFlags() & CtrlHeldBit, 0);
  EXPECT_FALSE(KeyPressed());
  // Called only to release F1; the flags themselves don't matter.
  KeyboardFlags();
  EXPECT_TRUE(KeyPressed());
  KeyboardFlags();  // a key is waiting: the flags release nothing more
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
}

TEST_F(KeyReleaseTest, FileTokensWriteWhenTheProgramWaits) {
  TempDir dir;
  TextMode(TextModeColor80);
  Write("Seite 1");
  // The count runs on across the process, so the test compares against this starting value plus
  // its two tones.
  int tones = ToneCount();
  Sound(500, 25);
  Sound(500, 25);
  Load("text:" + dir.File("screen.txt") + " beeps:" + dir.File("beeps.txt") + " shot:" +
       dir.File("screen.png") + " Enter");
  // One wait runs all three file steps, because they supply no key and ReadKey goes on until Enter
  // arrives.
  EXPECT_EQ(ReadKey(), 13);
  std::string dump = ReadFileBytes(dir.File("screen.txt"));
  EXPECT_EQ(dump.substr(0, 8), "Seite 1\n");
  // The first row takes 8 bytes with its newline. The other 24 of the 25 rows are blank and shrink
  // to a newline each.
  EXPECT_EQ(dump.size(), 8u + 24u);
  EXPECT_EQ(ReadFileBytes(dir.File("beeps.txt")), std::to_string(tones + 2) + "\n");
  std::string png = ReadFileBytes(dir.File("screen.png"));
  // Keeps the substr at 16 in range, as it would throw on a shorter string. The image header's
  // data starts there, after 8 signature bytes, 4 of length and 4 of chunk type; 0x0280 is 640 and
  // 0x0190 is 400.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // IHDR: 640 x 400, 8 bits, palette.
  EXPECT_EQ(png.substr(16, 10), std::string("\0\0\x02\x80\0\0\x01\x90\x08\x03", 10));
}

TEST_F(KeyReleaseTest, EnvironmentScriptComesBeforeTheFileScript) {
  TempDir dir;
  testing_support::WriteFileBytes(dir.File("keys.txt"), "F2 # Parameter\r\n>Enter\n");
  setenv("KURVOMAT_KEYS", "F1", 1);
  setenv("KURVOMAT_KEYS_FILE", dir.File("keys.txt").c_str(), 1);
  std::string message;
  ASSERT_TRUE(LoadScriptFromEnvironment(message)) << message;
  std::vector<int> codes;
  // Five reads cover three keys: F1 and F2 take two each, Enter one.
  for (int i = 0; i < 5; ++i) codes.push_back(ReadKey());
  EXPECT_EQ(codes, (std::vector<int>{0, 59, 0, 60, 13}));

  // KURVOMAT_KEYS still holds the valid "F1", yet an unreadable or bad file makes the whole load
  // fail.
  setenv("KURVOMAT_KEYS_FILE", dir.File("none.txt").c_str(), 1);
  EXPECT_FALSE(LoadScriptFromEnvironment(message));
  EXPECT_EQ(message, "Tastenskript-Datei \"" + dir.File("none.txt") + "\" nicht lesbar: Datei nicht gefunden");
  testing_support::WriteFileBytes(dir.File("bad.txt"), "F1\n  Enter Entr\n");
  setenv("KURVOMAT_KEYS_FILE", dir.File("bad.txt").c_str(), 1);
  EXPECT_FALSE(LoadScriptFromEnvironment(message));
  EXPECT_EQ(message, "Tastenskript " + dir.File("bad.txt") +
                         ", Zeile 2, Spalte 9: unbekanntes Element \"Entr\"");
  EXPECT_FALSE(ScriptHasSteps());  // a refused script runs no step at all
  // The environment outlives the test, so both variables are removed again.
  unsetenv("KURVOMAT_KEYS");
  unsetenv("KURVOMAT_KEYS_FILE");
}

TEST(KeyScriptEndTest, HeadlessEndsLikeCtrlBreakButTheExitWaitReturns) {
  // The statement runs in a child process, so its exit procedure and used-up script don't touch
  // the other tests. The first ReadKey gets Enter, the second ends the program with 255. The
  // ReadKey inside the exit procedure must return, or the last line would be missing from the
  // output.
  EXPECT_EXIT(
      {
        std::string message;
        LoadKeyScript("Enter", message);
        SetExitProc([] {
          StdErr("exit procedure, code " + std::to_string(ExitCode()) + "\n");
          ReadKey();
          StdErr(ScriptExhausted() ? "waited not\n" : "?\n");
        });
        ReadKey();
        ReadKey();  // the script is used up here
        StdErr("not reached\n");
      },
      ::testing::ExitedWithCode(255),
      "^Tastenskript zu Ende[^\n]*\nexit procedure, code 255\nwaited not\n$");
}

TEST(KeyScriptEndTest, BreakTokenEndsOnlyWhileCheckingIsOn) {
  // F1 takes two reads: the first passes over the ignored Break and gets 0, the second fetches 59.
  // Only then does the third read, with checking on, meet the second Break. The output holds no
  // "Tastenskript zu Ende" line, which shows that the break ended the program and not the end of
  // the script.
  EXPECT_EXIT(
      {
        std::string message;
        LoadKeyScript("Break F1 Break", message);
        SetBreakCheck(false);
        ReadKey();  // the first break is ignored, F1 arrives
        StdErr("ignored\n");
        ReadKey();
        SetBreakCheck(true);
        ReadKey();
      },
      ::testing::ExitedWithCode(255), "^ignored\n$");
}

}  // namespace
