// Helpers for tests of whole drawings.
#include "kurvomat/render/render_test_helpers.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "kurvomat/editing/annotation.h"
#include "kurvomat/editing/annotation_list.h"
#include "kurvomat/output/plot_device.h"
#include "kurvomat/output/stroke_text.h"
#include "kurvomat/render/plot_area.h"
#include "kurvomat/render/plot_frame.h"
#include "kurvomat/render/spectrum_drawing.h"
#include "kurvomat/shell/program_state.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/screenshot.h"
#include "support/test_support.h"

namespace kurvomat::render_testing {

namespace {

constexpr int MinDrawnPixels = 200;

std::string GoldenPath(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/kurvomat/golden/" + name;
}

std::string ActualPath(const std::string& path) {
  const std::filesystem::path p(path);
  return (p.parent_path() / (p.stem().string() + "-ACTUAL" + p.extension().string())).string();
}

void ResetProgramObjects() {
  ResetProgramState();
  platform::ClearKeyScript();
  platform::ClearKeyboard();
}

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
};

// Reads an 8-bit palette PNG as its indices; false for anything else.
bool ReadPalettePng(const std::string& path, PngImage& image) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
  const bool palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
                       png_get_bit_depth(png, info) == 8;
  if (palette) {
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    image.indices.clear();
    for (int y = 0; y < image.height; ++y) {
      image.indices.insert(image.indices.end(), rows[y], rows[y] + image.width);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return palette;
}

}  // namespace

Scene::Scene(const char* mode) {
  setenv("KURVOMAT_MODE", mode, 1);
  if (!platform::EnterGraphics()) ADD_FAILURE() << "graphics mode " << mode << " refused";
  ResetProgramObjects();
}

Scene::~Scene() {
  PlotEnd();
  ResetProgramObjects();
  platform::LeaveGraphics();
  unsetenv("KURVOMAT_MODE");
}

Spectrum& Scene::AddSpectrum(const std::vector<std::pair<double, double>>& points,
                             std::int16_t lineStyle, char symbol, std::string_view fileName) {
  SpectrumTable& table = TheSpectrumTable();
  Spectrum& s = table.Slot(++table.count);
  s.Init(lineStyle, std::string_view(&symbol, 1), fileName, 1, 2);
  for (const auto& [x, y] : points) s.Append(std::make_unique<DataPoint>(x, y, 1.0));
  return s;
}

void Scene::OfferedArea(int& left, int& top, int& right, int& bottom) const {
  const double w = platform::GetMaxX() + 1;
  const double h = platform::GetMaxY() + 1;
  left = static_cast<int>(std::nearbyint(0.15 * w));
  top = static_cast<int>(std::nearbyint(0.1 * h));
  right = static_cast<int>(std::nearbyint(0.9 * w));
  bottom = static_cast<int>(std::nearbyint(0.8 * h));
}

void Scene::DrawFrame() {
  int left, top, right, bottom;
  OfferedArea(left, top, right, bottom);
  DrawPlotFrame(TheDisplayParams(), left, top, right, bottom, "");
}

std::string Scene::Pass(bool withPlot) {
  testing_support::TempDir dir;
  const std::string name = withPlot ? dir.File("pass.plt") : std::string();
  int left, top, right, bottom;
  OfferedArea(left, top, right, bottom);
  DrawPlotFrame(TheDisplayParams(), left, top, right, bottom, name);
  DrawAllSpectra();
  HighlightAll(TheAnnotationList());
  PlotAll(TheAnnotationList());
  PlotEnd();
  return withPlot ? testing_support::ReadFileBytes(name) : std::string();
}

int Pixel(int x, int y) {
  const platform::GraphicsMode& mode = platform::CurrentMode();
  if (x < 0 || y < 0 || x >= mode.width || y >= mode.height) return 0;
  return platform::FrameBuffer()[static_cast<std::size_t>(y) * mode.width + x];
}

int CountColour(int colour, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += Pixel(x, y) == colour;
  }
  return n;
}

void ExpectScreenMatchesGolden(const std::string& name) {
  const platform::GraphicsMode& mode = platform::CurrentMode();
  const auto frame = platform::FrameBuffer();
  int drawn = 0;
  for (std::uint8_t c : frame) drawn += c != 0;
  ASSERT_GE(drawn, MinDrawnPixels) << "the screen is (nearly) blank";

  const std::string path = GoldenPath(name + ".png");
  PngImage golden;
  if (!std::filesystem::exists(path)) {
    ASSERT_TRUE(platform::WriteScreenshot(path));
    ADD_FAILURE() << "no reference yet; written " << path << ": look at it, then commit it";
    return;
  }
  ASSERT_TRUE(ReadPalettePng(path, golden)) << path;
  bool same = golden.width == mode.width && golden.height == mode.height;
  std::string where;
  if (same) {
    for (int y = 0; y < mode.height && same; ++y) {
      for (int x = 0; x < mode.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * mode.width + x;
        if (frame[i] != golden.indices[i]) {
          where = "first difference at x " + std::to_string(x) + ", y " + std::to_string(y) +
                  ": " + std::to_string(frame[i]) + " instead of " +
                  std::to_string(golden.indices[i]);
          same = false;
          break;
        }
      }
    }
  } else {
    where = "size " + std::to_string(mode.width) + " x " + std::to_string(mode.height) +
            " instead of " + std::to_string(golden.width) + " x " +
            std::to_string(golden.height);
  }
  if (!same) {
    platform::WriteScreenshot(ActualPath(path));
    ADD_FAILURE() << name << ": " << where << "; the screen is in " << ActualPath(path);
  }
}

void ExpectTextMatchesGolden(const std::string& name, const std::string& bytes) {
  const std::string path = GoldenPath(name);
  if (!std::filesystem::exists(path)) {
    testing_support::WriteFileBytes(path, bytes);
    ADD_FAILURE() << "no reference yet; written " << path << ": look at it, then commit it";
    return;
  }
  const std::string golden = testing_support::ReadFileBytes(path);
  if (golden == bytes) return;
  std::size_t at = 0;
  while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at]) ++at;
  testing_support::WriteFileBytes(ActualPath(path), bytes);
  ADD_FAILURE() << name << ": first difference at byte " << at << " (near \""
                << bytes.substr(at > 20 ? at - 20 : 0, 60) << "\"); the output is in "
                << ActualPath(path);
}

bool ReadScreenshot(const std::string& path, int& width, int& height,
                    std::vector<std::uint8_t>& indices) {
  PngImage image;
  if (!ReadPalettePng(path, image)) return false;
  width = image.width;
  height = image.height;
  indices = std::move(image.indices);
  return true;
}

std::vector<std::string> Commands(const std::string& hpgl) {
  std::vector<std::string> commands;
  std::size_t at = 0;
  while (at < hpgl.size()) {
    std::size_t end = hpgl.find(';', at);
    if (end == std::string::npos) end = hpgl.size();
    commands.push_back(hpgl.substr(at, end - at));
    at = end + 1;
  }
  return commands;
}

}  // namespace kurvomat::render_testing
