// PDF, SVG and PNG plot files as their readers see them: poppler and librsvg render what our
// own PNG shows, the PDF page has the size the plotter units give, and the converter draws an
// HPGL plot file exactly as the direct picture of the same plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "kurvomat/output/hpgl_reader.h"
#include "kurvomat/output/picture_render.h"
#include "kurvomat/output/picture_test_helpers.h"
#include "kurvomat/render/render_test_helpers.h"
#include "support/test_support.h"

namespace kurvomat {
namespace {

using render_testing::BuildMeasurement;
using render_testing::BuildWorkedExample;
using render_testing::Scene;
using testing::CompareInk;
using testing::FindProgram;
using testing::ReadPng;
using testing::RgbImage;
using testing_support::ReadFileBytes;
using testing_support::RunProcess;
using testing_support::TempDir;

const std::string Golden = std::string(TEST_DATA_DIR) + "/kurvomat/golden/";
const std::string Kvplot = std::string(TEST_BIN_DIR) + "/kvplot";

struct Plot {
  const char* name;  // also the plot file in the golden folder
  void (*build)(Scene&);
};
const Plot Plots[] = {{"worked_example", BuildWorkedExample}, {"measurement", BuildMeasurement}};

// The measurement shrunk and in other proportions: the coordinates of the file are halved,
// the scaling points of its header are not.
void BuildShrunkMeasurement(Scene& scene) {
  BuildMeasurement(scene);
  scene.Params().ShrinkFactor = 0.5;
  scene.Params().HeightToWidth = 120;
}

const char* const PictureExtensions[] = {".pdf", ".svg", ".png"};

// The plot drawn by a fresh pass into a file of that name.
void Draw(const Plot& plot, const std::string& file) {
  Scene scene;
  plot.build(scene);
  scene.PassTo(file);
}

// cairo dates its PDF files and numbers the surfaces of a process in the SVG; everything else
// of a file is the drawing.
std::string Drawing(const std::string& file) {
  const std::string undated = std::regex_replace(file, std::regex(R"(/CreationDate \([^)]*\))"), "");
  return std::regex_replace(undated, std::regex(R"(id="surface[0-9]+")"), "id=\"surface\"");
}

std::string Tool(const std::string& name) {
  const std::string path = FindProgram(name);
  EXPECT_FALSE(path.empty()) << name << " is missing (scripts/setup.sh installs it)";
  return path;
}

class PictureExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PicturesAvailable()) GTEST_SKIP() << "built without cairo";
  }
};

// The worked example's plot file is kept beside the measurement's, for the converter tests.
TEST_F(PictureExport, PlotFilesOfThePlotsAreTheFixtures) {
  for (const Plot& plot : Plots) {
    SCOPED_TRACE(plot.name);
    TempDir dir;
    Draw(plot, dir.File("plot.plt"));
    render_testing::ExpectTextMatchesGolden(std::string(plot.name) + ".plt",
                                            ReadFileBytes(dir.File("plot.plt")));
  }
}

TEST_F(PictureExport, ConverterDrawsTheFixturesAsTheDirectPictures) {
  for (const Plot& plot : Plots) {
    for (const char* ext : PictureExtensions) {
      SCOPED_TRACE(std::string(plot.name) + ext);
      TempDir dir;
      Draw(plot, dir.File(std::string("direct") + ext));
      const auto run = RunProcess(Kvplot, {Golden + plot.name + ".plt", std::string("converted") + ext},
                                  dir.Path().string());
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(run.err, "");
      const std::string direct = ReadFileBytes(dir.File(std::string("direct") + ext));
      const std::string converted = ReadFileBytes(dir.File(std::string("converted") + ext));
      ASSERT_GT(direct.size(), 100u);
      EXPECT_TRUE(Drawing(direct) == Drawing(converted)) << "the files differ";
    }
  }
  TempDir dir;
  const Plot shrunk{"measurement shrunk", BuildShrunkMeasurement};
  Draw(shrunk, dir.File("shrunk.plt"));
  Draw(shrunk, dir.File("direct.png"));
  ASSERT_EQ(RunProcess(Kvplot, {"shrunk.plt", "converted.png"}, dir.Path().string()).exitCode, 0);
  EXPECT_TRUE(ReadFileBytes(dir.File("direct.png")) == ReadFileBytes(dir.File("converted.png")));
  // Half the size, so a sheet of about half the width of the unshrunk one.
  Draw(Plots[1], dir.File("full.png"));
  RgbImage full, half;
  ASSERT_TRUE(ReadPng(dir.File("full.png"), full));
  ASSERT_TRUE(ReadPng(dir.File("direct.png"), half));
  EXPECT_NEAR(half.width, full.width / 2.0, 80);
}

TEST_F(PictureExport, PopplerAndLibrsvgShowWhatOurPngShows) {
  const std::string pdftoppm = Tool("pdftoppm");
  const std::string rsvg = Tool("rsvg-convert");
  const std::string pdfinfo = Tool("pdfinfo");
  if (pdftoppm.empty() || rsvg.empty() || pdfinfo.empty()) return;
  for (const Plot& plot : Plots) {
    SCOPED_TRACE(plot.name);
    TempDir dir;
    for (const char* ext : {".plt", ".pdf", ".svg", ".png"}) Draw(plot, dir.File(std::string("p") + ext));

    const auto poppler = RunProcess(pdftoppm, {"-r", "300", "-png", "-singlefile", "p.pdf", "poppler"},
                                    dir.Path().string());
    ASSERT_EQ(poppler.exitCode, 0) << poppler.err;
    const auto librsvg = RunProcess(rsvg, {"-d", "300", "-p", "300", "-b", "white", "-o", "librsvg.png",
                                           "p.svg"}, dir.Path().string());
    ASSERT_EQ(librsvg.exitCode, 0) << librsvg.err;

    RgbImage ours, fromPdf, fromSvg;
    ASSERT_TRUE(ReadPng(dir.File("p.png"), ours));
    ASSERT_TRUE(ReadPng(dir.File("poppler.png"), fromPdf));
    ASSERT_TRUE(ReadPng(dir.File("librsvg.png"), fromSvg));
    for (const auto& [viewer, image] : {std::pair{"poppler", &fromPdf}, std::pair{"librsvg", &fromSvg}}) {
      SCOPED_TRACE(viewer);
      ASSERT_EQ(image->width, ours.width);
      ASSERT_EQ(image->height, ours.height);
      const auto c = CompareInk(ours, *image);
      EXPECT_GT(c.inkA, 1000.0);  // a real drawing, not an empty page
      EXPECT_NEAR(c.inkB / c.inkA, 1.0, 0.05);
      EXPECT_LT(c.strayShare, 0.01);
    }

    // The page is the sheet the plotter units give: 1016 units to the inch of 72 points.
    const PlotRect sheet = PaperOf(ReadHpgl(ReadFileBytes(dir.File("p.plt"))).picture);
    const auto info = RunProcess(pdfinfo, {"p.pdf"}, dir.Path().string());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info.out, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")));
    EXPECT_NEAR(std::stod(m[1]), (sheet.x2 - sheet.x1) * 72.0 / 1016.0, 0.01);
    EXPECT_NEAR(std::stod(m[2]), (sheet.y2 - sheet.y1) * 72.0 / 1016.0, 0.01);
    EXPECT_EQ(ours.width, (sheet.x2 - sheet.x1) * 300 / 1016);
  }
}

// A spectrum of many points must still open in the viewers: librsvg refuses a path attribute
// of more than about 10 MB and a file of more than a million elements.
TEST_F(PictureExport, ALongSpectrumIsWrittenInPathsOfModerateSize) {
  const std::string rsvg = Tool("rsvg-convert");
  const std::string pdftoppm = Tool("pdftoppm");
  if (rsvg.empty() || pdftoppm.empty()) return;
  constexpr int N = 100000;
  TempDir dir;
  {
    Scene scene;
    std::vector<std::pair<double, double>> points;
    points.reserve(N);
    // A zigzag that no two neighbouring points share, so nothing of it can be merged.
    for (int i = 0; i < N; ++i) points.emplace_back(i * 10.0 / N, 0.5 + 0.4 * ((i % 2) ? 1 : -1) * (i % 7) / 7.0);
    DisplayParams& p = scene.Params();
    p.XMin = 0;
    p.XMax = 10;
    p.YMin = 0;
    p.YMax = 1;
    scene.AddSpectrum(points);
    scene.PassTo(dir.File("long.svg"));
  }
  const std::string svg = ReadFileBytes(dir.File("long.svg"));
  std::size_t paths = 0, longest = 0;
  for (std::size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1)) {
    ++paths;
    longest = std::max(longest, svg.find('"', at + 4) - at);
  }
  EXPECT_GT(paths, static_cast<std::size_t>(N / 4096));
  EXPECT_LT(paths, 1000u);
  EXPECT_LT(longest, 1u << 20);
  const auto run = RunProcess(rsvg, {"-o", "long.png", "long.svg"}, dir.Path().string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// The plot file's name picks the format: from the command line, at the end of a run.
TEST_F(PictureExport, AnEndWithPlotWritesThePictureAndTheGraphic) {
  TempDir dir;
  testing_support::WriteFileBytes(dir.File("mess.asc"), "0 0\n1 1\n2 0.5\n3 2\n");
  const auto run = RunProcess(std::string(TEST_BIN_DIR) + "/kurvomat", {"fmess", "pFig.PDF"},
                              dir.Path().string(), {{"KURVOMAT_KEYS", "C-F10"}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.File("Fig.PDF")).substr(0, 5), "%PDF-");
  EXPECT_TRUE(std::filesystem::exists(dir.File("Fig.kvg")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("Fig.plt")));
}

}  // namespace
}  // namespace kurvomat
