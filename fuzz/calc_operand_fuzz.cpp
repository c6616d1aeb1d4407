// Fuzz target: Termwerk's spectrum operand files through LoadOperand (reading with column and
// line selection, then the reversal of falling files).
// Input: three bytes for the x column, the y column and the line step (1 to 4 each: the
// operand syntax refuses values below 1 before a file is read), then the file.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "termwerk/calc_console.h"
#include "termwerk/operand_loader.h"
#include "termwerk/stop.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::EnterScratchDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  fuzzing::PutFile("o.asc", fuzzing::AsText(data + 3, size - 3));
  termwerk::OperandSpec spec;
  spec.source = termwerk::OperandSource::File;
  spec.fileName = "o.asc";
  spec.xColumn = static_cast<std::int16_t>(1 + data[0] % 4);
  spec.yColumn = static_cast<std::int16_t>(1 + data[1] % 4);
  spec.lineStep = static_cast<std::int16_t>(1 + data[2] % 4);

  std::string sink;
  termwerk::ConsoleCapture capture{&sink, {}};
  termwerk::SetConsoleCapture(&capture);
  try {
    std::unique_ptr<termwerk::PointArray> array = termwerk::LoadOperand(spec);
    if (array == nullptr) fuzzing::Fail("no operand");
    if (array->Count() >= 2 && array->At(array->Count()).x.Value() < array->At(1).x.Value()) {
      fuzzing::Fail("a falling operand was not reversed");
    }
  } catch (const termwerk::RunStopped& stopped) {
    if (stopped.message.empty()) fuzzing::Fail("a stop without a message");
  }
  termwerk::SetConsoleCapture(nullptr);
  return 0;
}
