// Random assignments, operand texts and data files through the whole calculator (collecting,
// tokenizer, parser, operands, evaluator, writer): every run must end, with a result or with
// a message, and never crash. Fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "termwerk/calc_test_helpers.h"

namespace termwerk {
namespace {

using termwerk_test::EvaluateText;
using termwerk_test::RunCaptured;
using termwerk_test::ScratchDir;

// Everything is drawn from one generator, so the texts depend on the seed and on the order of all
// draws. A new table entry or one more call to Below changes every text after it, and with it
// which cases a seed reaches.
class RandomText {
 public:
  explicit RandomText(unsigned seed) : random_(seed) {}

  // Uniform over 0 to n - 1. n must be at least 1, as the distribution needs a lower bound not
  // above the upper one.
  int Below(std::size_t n) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_);
  }

  std::string Piece() {
    // Whole operands and functions stand beside fragments such as "1E" or "[", a file that is not
    // there and operands with bad fields, so that errors can arise at different stages of a run.
    static const char* const Pieces[] = {
        "1", "2.5", "0", "-", "+", "*", "/", "(", ")", "lg(", "ln(", "exp(", "dxp(", "sqr(",
        "sqrt(", "sin(", "cos(", "tan(", "atan(", "nois(", "[fa]", "[fb:y1]", "[fc]", "[fd]",
        "[fe]", "[ff:x2:y1]", "[fa:i2]", "[s0:e5:d0.5]", "[]", "[s5:e5]", "[s-1e38:e1e38]",
        " ", "  ", "1E38", "1e-38", "1E", "[", "]", ":", ",", "x", "log(", ".", "-1",
        "99999999999999999999999", "[fmissing]", "[fa:x0]", "[fa:q]", "\t", "=", "[r]",
    };
    if (Below(8) == 0) {  // a few random characters
      std::string text;
      // Below(95) + 32 gives the codes 32 to 126, the printable ASCII characters.
      for (int n = Below(4) + 1; n > 0; --n) text += static_cast<char>(Below(95) + 32);
      return text;
    }
    return Pieces[Below(std::size(Pieces))];
  }

  std::string Expression() {
    std::string text;
    for (int n = Below(14) + 1; n > 0; --n) {
      text += Piece();
      // Half the time no blank follows, so neighbours can fuse: "2.5" and "1E" become "2.51E".
      if (Below(2) == 0) text += ' ';
    }
    return text;
  }

  // Mostly well-formed: operands, operators between them, groups with functions.
  std::string Wellformed(int depth) {
    static const char* const Operands[] = {"1", "2.5", "0", "-3", "[fa]", "[fb:y1]", "[fc]",
                                           "[fd]", "[fe]", "[ff:x2:y1]", "[s0:e5:d0.5]",
                                           "[s1:e3:d1]", "1E37", "[fa:i2]"};
    // Each entry brings its own opening bracket, so the one " )" appended below closes whichever
    // was drawn.
    static const char* const Functions[] = {"(", "lg(", "ln(", "exp(", "dxp(", "sqr(", "sqrt(",
                                            "sin(", "cos(", "tan(", "atan(", "nois(", "-("};
    static const char* const Operators[] = {" + ", " - ", " * ", " / ", "*", "-"};
    std::string text;
    // Both the group and the right-hand side recurse with depth - 1, which bounds the text: depth
    // 0 is a single operand, and depth 4 has at most 16 operands before mutations.
    if (depth > 0 && Below(3) == 0) {
      // Appended piece by piece: g++ 12 warns wrongly about chains of + on strings here.
      text = Functions[Below(std::size(Functions))];
      text += ' ';
      text += Wellformed(depth - 1);
      text += " )";
    } else {
      text = Operands[Below(std::size(Operands))];
    }
    if (depth > 0 && Below(2) == 0) {
      text += Operators[Below(std::size(Operators))];
      text += Wellformed(depth - 1);
    }
    // Drawn in every nested call as well, so a stray piece can land deep inside a group.
    if (Below(12) == 0) {  // a mutation
      text += ' ';
      text += Piece();
    }
    return text;
  }

  std::string OperandText() {
    static const char Letters[] = "fFxXyYiIsSeEdDqZ";
    std::string text = "[";
    for (int n = Below(5); n > 0; --n) {
      // sizeof counts the closing NUL, hence the - 1: 16 letters, of which q and Z start no valid
      // field.
      text += Letters[Below(sizeof Letters - 1)];
      for (int k = Below(4); k > 0; --k) text += "0123456789.-+eE a"[Below(17)];
      // The last field gets a separator too, so texts like "[x3:]" occur; with no fields the
      // result is "[]", the default field.
      text += ":,; "[Below(4)];
    }
    return text + "]";
  }

  std::string DataFile() {
    std::string text;
    // Up to 11 lines of up to 3 entries each; zero draws give an empty file or a blank line.
    for (int n = Below(12); n > 0; --n) {
      for (int k = Below(4); k > 0; --k) {
        switch (Below(6)) {
          case 0: text += std::to_string(Below(2000) - 1000); break;
          // Exponents from -45 to 44 pass both ends of the stored range, so some values become
          // zero and others stop the load.
          case 1: text += "1e" + std::to_string(Below(90) - 45); break;
          case 2: text += "#"; break;
          case 3: text += ",;\t"[Below(3)]; break;
          case 4: text += static_cast<char>(Below(95) + 32); break;
          default: text += std::to_string(Below(100)) + "." + std::to_string(Below(100)); break;
        }
        text += ' ';
      }
      text += Below(3) == 0 ? "\r\n" : "\n";
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

TEST(RandomInputTest, ExpressionsOperandsAndFilesNeverCrash) {
  ScratchDir dir;
  dir.Write("a.asc", "0 0\n1 1\n2 4\n3 9\n4 16\n");
  dir.Write("b.asc", "10 1\n8 2\n6 3\n4 4\n2 5\n");  // descending
  dir.Write("d.asc", "");
  dir.Write("e.asc", "2 7\n");
  dir.Write("f.asc", "1 0\n1 1\n1 2\n2 3\n");     // repeated x
  RandomText random(20240611);
  int results = 0, messages = 0;
  for (int i = 0; i < 3000; ++i) {
    // i = 0 writes the file before its first use; after that 25 expressions share each random
    // file.
    if (i % 25 == 0) dir.Write("c.asc", random.DataFile());
    std::string expression = i % 2 == 0 ? random.Expression() : random.Wellformed(4);
    if (i % 3 == 0) expression += " + " + random.OperandText();
    SCOPED_TRACE(expression);
    auto result = EvaluateText(expression);
    (result.message.empty() ? results : messages) += 1;
    // Holds because a constant field has at most 1000 points and the files written here are far
    // shorter.
    ASSERT_LE(result.points.size(), 1000u);
  }
  // Both outcomes must be common, or the generator tests only one path.
  EXPECT_GT(results, 100);
  EXPECT_GT(messages, 100);
}

TEST(RandomInputTest, WholeRunsWithRandomArgumentsNeverCrash) {
  ScratchDir dir;
  dir.Write("a.asc", "0 0\n1 1\n2 4\n");
  RandomText random(7);
  for (int i = 0; i < 300; ++i) {
    Arguments args;
    // One run in four has no result operand in front, and the argument list may even stay empty.
    if (random.Below(4) != 0) args.push_back("[r" + std::to_string(random.Below(3)) + "]");
    for (int n = random.Below(6); n > 0; --n) args.push_back(random.Piece());
    // The file stays for later runs until it is rewritten, so "p" may find no file, a fresh one or
    // an older one.
    if (random.Below(5) == 0) dir.Write("p.par", random.Expression() + "\n" + random.Expression());
    if (random.Below(5) == 0) args.insert(args.begin(), "p");
    // front() of an empty list is undefined, so that case gets a label of its own.
    SCOPED_TRACE(args.empty() ? std::string("(none)") : args.front());
    auto run = RunCaptured(args, "\n\n\n");
    EXPECT_TRUE(run.status == 0 || run.status == 1);
  }
}

}  // namespace
}  // namespace termwerk
