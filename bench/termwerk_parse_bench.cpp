// Benchmark of Termwerk's parser on deeply nested groups: the time per token must stay flat
// as the nesting grows (each group is matched once, not moved level by level).
#include <benchmark/benchmark.h>

#include <string>

#include "termwerk/expr_parser.h"
#include "termwerk/tokenizer.h"

namespace {

void BM_ParseNestedGroups(benchmark::State& state) {
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string text = std::string(depth, '(') + "1" + std::string(depth, ')');
  for (auto _ : state) {
    termwerk::TokenList tokens;
    termwerk::SplitGroups(text, tokens);
    termwerk::ExprSlot root;
    termwerk::ParseExpression(root, tokens);
    benchmark::DoNotOptimize(root.get());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(2 * depth + 1));
}
BENCHMARK(BM_ParseNestedGroups)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace

BENCHMARK_MAIN();
