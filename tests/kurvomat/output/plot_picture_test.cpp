// The recording pen plotter, the sheet fitted to a drawing, the print table and the choice of
// format by the plot file's name.
#include "kurvomat/output/plot_picture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kurvomat/output/pen_table.h"
#include "kurvomat/output/picture_render.h"
#include "kurvomat/output/plot_output.h"

namespace kurvomat {
namespace {

// Checks how pen movements become a picture, how a sheet is fitted to it, which colours pens print
// in and which file names ask for a picture. A PenPlotter is driven with pen and line commands,
// and TakePicture then hands over strokes that refer by index into shared lists of points and
// styles. PaperOf works on such a picture, while the pen table and the format choice are tested on
// their own.
TEST(PenPlotterTest, StyleChangesWithThePenDownGoOnWithoutADot) {
  PenPlotter p;
  p.SelectPen(1);
  p.PlotTo({0, 0});
  p.PenDown();
  p.PlotTo({10, 0});
  // The line is already solid, so this must not split the stroke; only the pen change after it
  // does. The strokes are therefore (0,0)-(10,0) with the first pen and (10,0)-(20,0) with the
  // second.
  p.SetLineType(SolidLine);  // "LT;" between two draws, as the spectra write it
  p.SelectPen(2);
  p.PlotTo({20, 0});
  p.SetLineType(2);
  p.PenUp();  // the style changed again with nothing drawn: no dot
  const PlotPicture picture = p.TakePicture();
  ASSERT_EQ(picture.strokes.size(), 2u);
  EXPECT_EQ(picture.strokes[0].count, 2u);
  EXPECT_EQ(picture.strokes[1].count, 2u);
  EXPECT_EQ(picture.points[picture.strokes[1].first], (PlotPoint{10, 0}));
  EXPECT_EQ(picture.styles[picture.strokes[1].style].pen, 2);
}

TEST(PenPlotterTest, ALongRunIsKeptInPiecesAlongWhichTheDashPatternRunsOn) {
  PenPlotter p;
  p.SelectPen(1);
  p.SetLineType(2);
  p.PlotTo({0, 0});
  p.PenDown();
  const std::uint32_t n = 3 * MaxStrokePoints;
  // The points lie 2 units apart on the x axis, so the length drawn up to a point equals its x
  // coordinate. That lets the pattern offset of a piece be compared directly with the x of its
  // first point.
  for (std::uint32_t i = 1; i < n; ++i) p.PlotTo({static_cast<std::int32_t>(2 * i), 0});
  const PlotPicture picture = p.TakePicture();
  ASSERT_GE(picture.strokes.size(), 3u);
  std::uint32_t points = 0;
  for (std::size_t k = 0; k < picture.strokes.size(); ++k) {
    const PlotStroke& s = picture.strokes[k];
    EXPECT_LE(s.count, MaxStrokePoints);
    const PlotPoint first = picture.points[s.first];
    // Each piece starts where the last ended, as far into the pattern as the line has come.
    EXPECT_DOUBLE_EQ(s.patternOffset, first.x);
    if (k > 0) {
      const PlotStroke& before = picture.strokes[k - 1];
      EXPECT_EQ(picture.points[before.first + before.count - 1], first);
    }
    // Neighbouring pieces share their joint, so it is counted once: the sum must come back to
    // exactly n points.
    points += s.count - (k > 0 ? 1 : 0);
  }
  EXPECT_EQ(points, n);
}

TEST(PaperTest, TheSheetIsTheInkWithAMarginInWholeQuarterInches) {
  PenPlotter p;
  p.SelectPen(1);
  p.PlotTo({1000, 2000});
  p.PenDown();
  p.PlotTo({7000, 2000});
  p.SetWindow({0, 0}, {4000, 9000});  // cuts what follows at x = 4000
  p.PlotTo({7000, 5000});
  // Only the part from x = 4000 to 1000 is inked. The ink as a whole still spans 1000 to 7000,
  // because the first line was drawn before the window was set.
  p.PlotTo({1000, 5000});
  const PlotRect sheet = PaperOf(p.TakePicture());
  for (const std::int32_t side : {sheet.x2 - sheet.x1, sheet.y2 - sheet.y1}) {
    EXPECT_EQ(side % 254, 0);
  }
  constexpr int HalfPen = 6;  // of 0.3 mm
  constexpr int Margin = 80;  // 2 mm
  EXPECT_LE(sheet.x1, 1000 - HalfPen - Margin);
  EXPECT_LE(sheet.y1, 2000 - HalfPen - Margin);
  EXPECT_GE(sheet.x2, 7000 + HalfPen + Margin);
  EXPECT_GE(sheet.y2, 5000 + HalfPen + Margin);
  // Together with the lower bounds this leaves one possible width: at least 6172, below 6426 and a
  // multiple of 254, hence 25 * 254 = 6350. The height comes to 13 * 254 = 3302 in the same way.
  EXPECT_LT(sheet.x2 - sheet.x1, 6000 + 2 * (HalfPen + Margin) + 254);
  EXPECT_LT(sheet.y2 - sheet.y1, 3000 + 2 * (HalfPen + Margin) + 254);
  // At 40 units per millimetre 254 units are a quarter inch, and a quarter of 300 pixels is 75.
  EXPECT_EQ(PixelsAt(254, 300), 75);
  EXPECT_EQ(PaperOf(PlotPicture{}), (PlotRect{0, 0, 254, 254}));
}

TEST(PenTableTest, PrintColoursAndTheirOverrides) {
  PenTable t;
  EXPECT_EQ(t.Colour(1), (PenColour{0, 0, 0}));
  EXPECT_EQ(t.Colour(2), (PenColour{0xe0, 0, 0}));
  EXPECT_EQ(t.Colour(8), (PenColour{0xff, 0x80, 0}));
  EXPECT_EQ(t.Colour(9), t.Colour(1));
  // Override applies the entries it can read and returns the others joined by commas. A leading
  // blank and an empty entry are accepted silently; a colour name, five hex digits and pen 300 are
  // handed back.
  EXPECT_EQ(t.Override("1=#102030, 2=#1f77b4,,300=#000000,3=blue,4=#12345"),
            "300=#000000,3=blue,4=#12345");
  EXPECT_EQ(t.Colour(1), (PenColour{0x10, 0x20, 0x30}));
  EXPECT_EQ(t.Colour(2), (PenColour{0x1f, 0x77, 0xb4}));
  EXPECT_EQ(t.Colour(3), (PenColour{0, 0, 0xe0}));
  // Pen 9 started out with the same black as pen 1 but does not follow its override.
  EXPECT_EQ(t.Colour(9), (PenColour{0, 0, 0}));
}

TEST(PlotFormatTest, TheExtensionPicksTheFormatInAnyCase) {
  struct Case {
    const char* name;
    std::optional<PictureFormat> format;
  };
  const Case cases[] = {
      {"fig.pdf", PictureFormat::Pdf}, {"FIG.PDF", PictureFormat::Pdf},
      {"a/b.Svg", PictureFormat::Svg}, {"x.png", PictureFormat::Png},
      {"plot.plt", std::nullopt},      {"plot", std::nullopt},
      {"fig.pdf.plt", std::nullopt},   {"dir.pdf/plot", std::nullopt},
      {"dir.pdf\\plot", std::nullopt}, {".pdfx", std::nullopt},
  };
  // Only the end of the last path component counts, with both slash and backslash as separators,
  // and the extension must match whole.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PictureFormatOfName(c.name), c.format);
  }
}

}  // namespace
}  // namespace kurvomat
