// Tests of the operand syntax and of reading numbers and fields from text.
#include "termwerk/operand_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "termwerk/calc_test_helpers.h"
#include "termwerk/number_text.h"
#include "termwerk/stop.h"

namespace termwerk {
namespace {

TEST(ParseOperandTest, FieldsSetTheSpec) {
  struct Case {
    const char* token;
    OperandSource source;
    const char* fileName;
    int xColumn, yColumn, lineStep;
    long double xStart, xEnd, xDelta;
  };
  const auto File = OperandSource::File;
  const auto Field = OperandSource::ConstField;
  // Fields may come in any order and letter case, but the file name keeps its own case. ".asc" is
  // added only to a name without a dot, and a dot in the directory part counts, as in
  // "dir.d/file". Without an f field the operand is a constant field, even if it names a column.
  // Values not given stay at x1, y2, i1, start 0, end 1 and delta 0.
  const Case cases[] = {
      {"[ftest]", File, "test.asc", 1, 2, 1, 0, 1, 0},
      {"[ftest.asc:x1:y3]", File, "test.asc", 1, 3, 1, 0, 1, 0},
      {"[fTEST:X1:Y3]", File, "TEST.asc", 1, 3, 1, 0, 1, 0},
      {"[ftest:i3]", File, "test.asc", 1, 2, 3, 0, 1, 0},
      {"[fa,x2;y4 i2]", File, "a.asc", 2, 4, 2, 0, 1, 0},
      {"[x3:fa:x4]", File, "a.asc", 4, 2, 1, 0, 1, 0},  // the last one wins
      {"[ftest:s5:e6]", File, "test.asc", 1, 2, 1, 5, 6, 0},
      {"[fdir.d/file]", File, "dir.d/file", 1, 2, 1, 0, 1, 0},
      {"[s0:e10:d1]", Field, "", 1, 2, 1, 0, 10, 1},
      {"[S-2.5:E1e3]", Field, "", 1, 2, 1, -2.5L, 1000, 0},
      {"[e3:x7]", Field, "", 7, 2, 1, 0, 3, 0},
      {"[]", Field, "", 1, 2, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    OperandSpec spec = ParseOperand(c.token);
    EXPECT_EQ(spec.source, c.source);
    EXPECT_EQ(spec.fileName, c.fileName);
    EXPECT_EQ(spec.xColumn, c.xColumn);
    EXPECT_EQ(spec.yColumn, c.yColumn);
    EXPECT_EQ(spec.lineStep, c.lineStep);
    // The numbers in the table are exact in binary, so no tolerance is needed.
    EXPECT_EQ(spec.xStart.Value(), c.xStart);
    EXPECT_EQ(spec.xEnd.Value(), c.xEnd);
    EXPECT_EQ(spec.xDelta.Value(), c.xDelta);
  }
}

TEST(ParseOperandTest, ErrorMessages) {
  struct Case {
    const char* token;
    const char* message;
  };
  // Columns and line step must be at least 1, and text that is no number gets the same message as
  // a bad number. In "[fa::x1]" the second colon starts a field of its own, ":x1", which begins
  // with no known letter. A number out of range is reported with its whole field.
  const Case cases[] = {
      {"[ftest:x0]", "Parserfehler, Spaltenummer f\x81r x-Werte"},
      {"[ftest:y-1]", "Parserfehler, Spaltenummer f\x81r y-Werte"},
      {"[ftest:yz]", "Parserfehler, Spaltenummer f\x81r y-Werte"},
      {"[ftest:i0]", "Parserfehler, i-te Datenzeile"},
      {"[ftest:2]", "Parserfehler, unbekannter Dateioperand"},
      {"[fa b]", "Parserfehler, unbekannter Dateioperand"},
      {"[fa::x1]", "Parserfehler, unbekannter Dateioperand"},
      {"[s1e50]", "Parserfehler, Zahl au\xE1" "erhalb des Zahlenbereichs: s1e50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    termwerk_test::CapturedConsole console;
    try {
      ParseOperand(c.token);
      // Reached only when ParseOperand returns; without it a token that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no stop";
    } catch (const RunStopped& stop) {
      EXPECT_EQ(stop.message, c.message);
    }
  }
}

TEST(NextFieldTest, SeparatorsAndTheFirstCharacter) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"fa:x1:y3", {"fa", "x1", "y3"}},
      {"  fa x1;y3", {"fa", "x1", "y3"}},
      {"fa ,x1", {"fa", ",x1"}},    // one separator goes; the next starts a field
      {"\tfa\tb", {"fa\tb"}},       // a tab separates nothing here
      {"fa::x1", {"fa", ":x1"}},    // the first character always starts a field
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view text(c.text);
    std::vector<std::string> fields;
    // NextField shortens text from the front at each call, and an empty field means nothing is
    // left. For "fa::x1" the first call returns "fa" and drops one colon; the second takes ":x1",
    // since a field's first character is not checked for being a separator.
    for (std::string_view f = NextField(text); !f.empty(); f = NextField(text)) {
      fields.emplace_back(f);
    }
    EXPECT_EQ(fields, c.fields);
  }
}

TEST(ReadNumberTest, FieldsOfDataLines) {
  struct Case {
    const char* text;
    std::vector<long double> values;
  };
  // Blanks around a comma or semicolon belong to that one separator, so "1 , 2 ;3" has three
  // values and no empty field. A separator at the very end opens no further field: "3;" is just 3.
  const Case cases[] = {
      {"1,5 2,5", {1, 5, 2, 5}},      // the comma separates; there is no decimal comma
      {"1;;2", {1, 0, 2}},            // two separators enclose an empty field
      {"1.5e3\t -2  ", {1500, -2}},
      {"1 , 2 ;3", {1, 2, 3}},
      {"3;", {3}},
      {".5 5. -0.25E-2", {0.5L, 5, -0.0025L}},
      {"+7", {7}},
      {"1e2 3", {100, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view text(c.text);
    std::vector<long double> values;
    // If ReadNumber ever failed to consume anything, this loop would not end. The guard stops it
    // at 20 values, more than any row expects, so the size check then fails.
    for (int guard = 0; !text.empty() && guard < 20; ++guard) values.push_back(ReadNumber(text));
    ASSERT_EQ(values.size(), c.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(static_cast<double>(values[i]), static_cast<double>(c.values[i])) << i;
    }
  }
}

TEST(ReadNumberTest, ConversionIsCorrectlyRounded) {
  struct Case {
    const char* text;
    long double value;
  };
  // The expected literals are long double, so the comparison holds to the last bit. Too large an
  // exponent is still a well-formed number: "1e100000" converts successfully to HUGE_VALL.
  const Case cases[] = {
      {"0.1", 0.1L},
      {"123456789012345678901234", 123456789012345678901234.0L},  // beyond 19 digits
      {"1e-30", 1e-30L},
      {"2.5E+37", 2.5e37L},
      {"0.000000000000000000000000000001", 1e-30L},
      {"1e100000", HUGE_VALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = 0;
    ASSERT_TRUE(ConvertWholeReal(c.text, value));
    EXPECT_EQ(value, c.value);
  }
  long double unused = 0;
  // The whole text must be a decimal number: a trailing blank, an exponent without digits or a
  // lone point is refused, and so are "0x10" and "inf", which strtold would accept.
  for (const char* text : {"", "-", ".", "1E", "1e+", "1 ", " ", "1.5.2", "e5", "0x10", "inf"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ConvertWholeReal(text, unused));
  }
}

TEST(ReadNumberTest, ReadIntegerStopsAtTheFirstRejectedCharacter) {
  struct Case {
    const char* text;
    int value;
  };
  // A digit that would carry the value out of -32768 to 32767 is rejected like a letter: "40000"
  // stops at 4000, because the last 0 would make 40000. No digits at all give 0, so a caller
  // cannot tell "x" from "0" by the value.
  const Case cases[] = {
      {"12abc", 12}, {"-3", -3}, {"+4", 4}, {"x", 0}, {"", 0},
      {"1.9", 1},    {"32767", 32767}, {"-32768", -32768}, {"40000", 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view text(c.text);
    EXPECT_EQ(ReadInteger(text), c.value);
  }
}

}  // namespace
}  // namespace termwerk
