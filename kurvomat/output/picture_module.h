// The entry of the picture module: the cairo drawing of a recorded plot, a shared object of
// its own so that only a run that writes a PDF, SVG or PNG plot file loads cairo and the
// libraries it pulls in.
#pragma once

#include "kurvomat/output/picture_render.h"

namespace kurvomat {

// What one rendering needs; the sheet is worked out by the caller.
struct PictureJob {
  const PlotPicture* picture = nullptr;
  const PenTable* pens = nullptr;
  RenderOptions options;
  const ByteWriter* write = nullptr;
  PlotRect sheet;
};

using PictureModuleEntry = void (*)(const PictureJob* job, RenderResult* result);
inline constexpr char PictureModuleEntryName[] = "kurvomat_render_picture";

}  // namespace kurvomat

// Defined by the module. C linkage, so that the loader finds it by this name.
extern "C" void kurvomat_render_picture(const kurvomat::PictureJob* job,
                                        kurvomat::RenderResult* result);
