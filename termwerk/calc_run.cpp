// The run sequence of Termwerk.
#include "termwerk/calc_run.h"

#include <memory>
#include <new>
#include <string>

#include "termwerk/calc_console.h"
#include "termwerk/evaluator.h"
#include "termwerk/expr_parser.h"
#include "termwerk/result_writer.h"
#include "termwerk/stop.h"
#include "termwerk/tokenizer.h"
#include "termwerk/usage_pages.h"

namespace termwerk {

int RunCalculator(const Arguments& args) {
  try {
    ClearScreen();
    OutLn(BannerLine());
    if (args.empty()) {
      ShowCalcUsage();
      return 0;
    }
    std::string resultName;
    TokenList tokens;
    {
      // The buffer lives only until its words are tokens.
      ExprBuffer buffer;
      std::string pending = ReadCommand(args, buffer, resultName);
      Tokenize(std::move(pending), buffer, tokens);
    }
    ExprSlot root;
    ParseExpression(root, tokens);
    OutLn();
    std::unique_ptr<PointArray> result = Evaluate(*root);
    OutLn();
    WriteResultFile(resultName, args, *result);
    return 0;
  } catch (const RunStopped&) {
    // The message is on the console; the tree and the arrays went with the unwinding.
    return 1;
  } catch (const std::bad_alloc&) {
    // A spectrum, or a result, larger than memory; while a file is read this ends its open
    // operand line.
    OutLn("Zuviele Werte (Speicher voll)");
    return 1;
  }
}

}  // namespace termwerk
