// Tests of collecting the assignment: words of the buffer, its overflow rule, the result name,
// the "=", and the parameter file.
#include "termwerk/command_line.h"

#include <gtest/gtest.h>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/stop.h"

namespace termwerk {
namespace {

using termwerk_test::CapturedConsole;
using termwerk_test::ScratchDir;

// Checks how the command line or a parameter file becomes buffered words, and how ReadCommand
// takes the result name and the "=" off their front. Most tests walk a table of cases, each with a
// fresh buffer and console capture. Failures arrive as RunStopped, whose message is compared. The
// literal here is split because "b" and "e" are hexadecimal digits and would otherwise extend the
// \x9A escape.
const char OverflowLine[] = "\x9A" "berlauf des Puffers, Datenverlust !\n";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character further on, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ExprBufferTest, TakeWordSplitsAtSingleBlanksAndFindsEmptyWords) {
  ExprBuffer buffer;
  // The second of the two blanks ends a word of no characters, hence the "" between "[r]" and "=".
  buffer.BufferAppend("[r]  = 2 ");
  buffer.BufferAppend("tail");  // no blank behind: still one word
  const char* expected[] = {"[r]", "", "=", "2", "tail"};
  for (const char* word : expected) {
    SCOPED_TRACE(word);
    ASSERT_TRUE(buffer.HoldsWords());
    EXPECT_EQ(buffer.TakeWord(), word);
  }
  EXPECT_FALSE(buffer.HoldsWords());
  // An exhausted buffer gives the same "" as an empty word, so only HoldsWords tells them apart.
  EXPECT_EQ(buffer.TakeWord(), "");
}

TEST(ExprBufferTest, OverflowWarnsOncePerPieceThatDoesNotFit) {
  struct Case {
    std::size_t firstLength;  // a first piece, then "abc " and "de "
    std::size_t messages;
    std::string_view rest;  // what is left after the first piece's word
  };
  // The later pieces need 4 + 3 = 7 characters. With 6 free, "abc " fits and "de " loses its
  // blank; with 2 free, only "ab" gets in.
  const Case cases[] = {
      {ExprBufferCapacity - 7, 0, "abc de "},  // exactly full: no warning
      {ExprBufferCapacity - 6, 1, "abc de"},   // one character more: the last piece is cut
      {ExprBufferCapacity - 2, 2, "ab"},       // both later pieces warn, the second adds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstLength);
    CapturedConsole console;
    ExprBuffer buffer;
    // The x's and the blank form a single word of firstLength characters, so one TakeWord removes
    // exactly this piece.
    buffer.BufferAppend(std::string(c.firstLength - 1, 'x') + ' ');
    buffer.BufferAppend("abc ");
    buffer.BufferAppend("de ");
    EXPECT_EQ(Count(console.Text(), OverflowLine), c.messages);
    EXPECT_EQ(buffer.Length(), std::min<std::size_t>(c.firstLength + 7, ExprBufferCapacity));
    buffer.TakeWord();
    EXPECT_EQ(buffer.Content(), c.rest);
  }
}

TEST(ReadCommandTest, ResultNameEqualsSignAndPendingText) {
  struct Case {
    Arguments args;
    std::string resultName;
    std::string pending;
    std::string rest;
  };
  // Text behind the "=" in the same word is returned as pending, while later words stay in the
  // buffer, each with its blank. "[a]b]" ends the name at the first "]", and "=a=b" is split at
  // the first "=".
  const Case cases[] = {
      {{"[out]", "=", "2"}, "out.asc", "", "2 "},
      {{"[out.dat]", "=", "2"}, "out.dat", "", "2 "},
      {{"[out]=2"}, "out.asc", "2", ""},
      {{"[out]", "=2"}, "out.asc", "2", ""},
      {{"[erg]=[fa]+[fb]"}, "erg.asc", "[fa]+[fb]", ""},
      {{"x[erg]y=", "[fa]"}, "erg.asc", "", "[fa] "},
      {{"][", "=", "1"}, ".asc", "", "1 "},  // "]" before "[": empty name
      {{"[a]b]", "=a=b"}, "a.asc", "a=b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    CapturedConsole console;
    ExprBuffer buffer;
    std::string name;
    EXPECT_EQ(ReadCommand(c.args, buffer, name), c.pending);
    EXPECT_EQ(name, c.resultName);
    EXPECT_EQ(buffer.Content(), c.rest);
    EXPECT_EQ(console.Text(), "");
  }
}

TEST(ReadCommandTest, ErrorsOfTheFirstTwoWords) {
  struct Case {
    Arguments args;
    std::string message;
  };
  // A first word without brackets names a parameter file. ".par" is added to "test" but not to
  // "dir.x/test", where the dot of the directory is enough to prevent it.
  const Case cases[] = {
      {{"[out]", "2", "=", "3"}, "Parserfehler, = erwartet"},
      {{"[out]"}, "Parserfehler, = erwartet"},
      {{"[out", "=", "2"}, "Parserfehler, Name der Ausgabedatei erwartet"},
      {{"test", "=", "[fa]"}, "Parameterfile test.par nicht gefunden !"},
      {{"dir.x/test"}, "Parameterfile dir.x/test nicht gefunden !"},
  };
  // An empty current directory guarantees that test.par is not found.
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    CapturedConsole console;
    ExprBuffer buffer;
    std::string name;
    try {
      ReadCommand(c.args, buffer, name);
      ADD_FAILURE() << "no stop";
    } catch (const RunStopped& stop) {
      EXPECT_EQ(stop.message, c.message);
    }
    // The message is printed as well as thrown.
    EXPECT_EQ(console.Text(), c.message + "\n");
  }
}

TEST(ReadCommandTest, ParameterFileLinesBecomeWords) {
  struct Case {
    std::string file;
    std::string message;  // empty: accepted
    std::string rest;
  };
  // Each line end, "\r\n" or "\n", acts as one blank. "[r] =\n\n2\n" thus reads as "[r] =  2 ",
  // which leaves " 2 " after the first two words. A doubled or leading blank puts an empty word
  // where the "=" or the name is expected, and "#" starts no comment here.
  const Case cases[] = {
      {"[r] =\r\n[fa] + [fb]\r\n", "", "[fa] + [fb] "},
      {"[r] =\n\n2\n", "", " 2 "},  // an empty line is an empty word
      {"# comment\n[r] = 2\n", "Parserfehler, Name der Ausgabedatei erwartet", ""},
      {"[r]  = [fa]\n", "Parserfehler, = erwartet", ""},
      {" [r] = [fa]\n", "Parserfehler, Name der Ausgabedatei erwartet", ""},
      {"", "Parserfehler, Name der Ausgabedatei erwartet", ""},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    dir.Write("calc.par", c.file);
    CapturedConsole console;
    ExprBuffer buffer;
    std::string name;
    std::string message;
    try {
      // Arguments after the file name have no effect: "ignored" does not show up in the remaining
      // text.
      ReadCommand({"calc", "ignored"}, buffer, name);
      EXPECT_EQ(name, "r.asc");
      EXPECT_EQ(buffer.Content(), c.rest);
    } catch (const RunStopped& stop) {
      message = stop.message;
    }
    // Compared outside the try block, so a case that should stop but is accepted fails here with
    // an empty message.
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace termwerk
