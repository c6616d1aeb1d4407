// The window backend is a module that a run loads only when it opens a window: a headless run
// never maps SDL or its libraries. The dynamic loader's own report (LD_DEBUG=files) shows what
// a process loaded.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/test_support.h"

namespace {

using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

const std::string Kurvomat = std::string(TEST_BIN_DIR) + "/kurvomat";

bool Loaded(const ProcessResult& r, const std::string& library) {
  return r.err.find("file=") != std::string::npos &&
         r.err.find(library) != std::string::npos;
}

TEST(WindowModuleRun, HeadlessRunsLoadNoWindowLibrary) {
  struct Row {
    const char* name;
    std::map<std::string, std::string> env;
  };
  const Row rows[] = {
      {"headless asked", {{"KURVOMAT_VIDEO", "headless"}}},
      // The default without a display is headless too, and must not load the module to learn it.
      {"default without display", {{"KURVOMAT_VIDEO", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;  // each run its own, without the settings file of the one before
    WriteFileBytes(dir.File("mess.asc"), "Messung\r\n0 1\r\n1 2\r\n");
    auto env = row.env;
    env["LD_DEBUG"] = "files";
    env["KURVOMAT_KEYS"] = "C-F10";
    ProcessResult r = RunProcess(Kurvomat, {"fmess", "pplot"}, dir.Path().string(), env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(Loaded(r, "libc.so")) << "the loader's report is missing: " << r.err;
    EXPECT_FALSE(Loaded(r, "platform_sdl")) << r.err;
    EXPECT_FALSE(Loaded(r, "libSDL2")) << r.err;
  }
}

TEST(WindowModuleRun, AskingForAWindowLoadsTheModuleFromTheBuildTree) {
  TempDir dir;
  // SDL would fall back to a display-less video driver: only X11 is offered, and no display.
  std::map<std::string, std::string> env = {{"KURVOMAT_VIDEO", "window"},
                                            {"SDL_VIDEODRIVER", "x11"},
                                            {"DISPLAY", ""},
                                            {"WAYLAND_DISPLAY", ""},
                                            {"KURVOMAT_KEYS", ""},
                                            {"LD_DEBUG", "files"}};
  ProcessResult r = RunProcess(Kurvomat, {}, dir.Path().string(), env);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("KURVOMAT_VIDEO=window: kein Fenster m\xC3\xB6glich: "), std::string::npos)
      << r.err;
  if (WINDOW_BACKEND_BUILT) {
    // Found and loaded; only the display is missing.
    EXPECT_TRUE(Loaded(r, "platform_sdl")) << r.err;
    EXPECT_EQ(r.err.find("nicht gefunden"), std::string::npos) << r.err;
  } else {
    EXPECT_NE(r.err.find("ohne SDL2 gebaut"), std::string::npos) << r.err;
    EXPECT_FALSE(Loaded(r, "platform_sdl")) << r.err;
  }
}

}  // namespace
