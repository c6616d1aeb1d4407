// Fuzz target: the HPGL reader of the converter on any bytes, and the drawing of what it read.
// Whatever a file holds, the picture stays within the plotter's reach, in pieces of bounded
// size, with every note pointing at the command it names; the picture always draws.
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "kurvomat/output/hpgl_reader.h"
#include "kurvomat/output/pen_table.h"
#include "kurvomat/output/picture_render.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzing::AsText(data, size);
  const kurvomat::HpglReading r = kurvomat::ReadHpgl(text);
  const kurvomat::PlotPicture& p = r.picture;

  if ((r.damageCount == 0) != r.damage.empty()) fuzzing::Fail("damage count and report disagree");
  for (const auto& u : r.unknown) {
    if (u.offset + 2 > size || u.command != text.substr(u.offset, 2)) {
      fuzzing::Fail("an unknown command's note does not point at it");
    }
  }
  std::size_t points = 0;
  for (const kurvomat::PlotStroke& s : p.strokes) {
    if (s.style >= p.styles.size()) fuzzing::Fail("stroke of a style that does not exist");
    if (s.count == 0 || s.count > kurvomat::MaxStrokePoints) fuzzing::Fail("stroke of bad size");
    if (s.first != points) fuzzing::Fail("strokes do not follow each other");
    points += s.count;
  }
  if (points != p.points.size()) fuzzing::Fail("points outside every stroke");
  for (const kurvomat::PlotPoint q : p.points) {
    if (q.x < -kurvomat::PlotterReach || q.x > kurvomat::PlotterReach ||
        q.y < -kurvomat::PlotterReach || q.y > kurvomat::PlotterReach) {
      fuzzing::Fail("point beyond the plotter's reach");
    }
  }

  // Drawing costs more than reading: a low resolution, and a vector file now and then.
  const auto discard = [](const unsigned char*, std::size_t) { return true; };
  const kurvomat::PictureFormat format =
      size % 8 == 1 ? kurvomat::PictureFormat::Pdf : kurvomat::PictureFormat::Png;
  const kurvomat::RenderResult drawn =
      kurvomat::RenderPicture(p, kurvomat::ThePenTable(), {format, 10.0}, discard);
  if (!drawn.ok) fuzzing::Fail("the picture did not draw");
  return 0;
}
