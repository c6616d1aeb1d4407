// Every test of the plotter's parts starts from the program's start-up state, whatever the
// tests before it (in any order, any number of times) left behind.
#include <gtest/gtest.h>

#include "kurvomat/shell/program_state.h"

namespace {

class FreshProgramState : public ::testing::EmptyTestEventListener {
  // Runs before the test's fixture is made, so a fixture's SetUp builds on the fresh state.
  void OnTestStart(const ::testing::TestInfo&) override { kurvomat::ResetProgramState(); }
};

const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
  return true;
}();

}  // namespace
