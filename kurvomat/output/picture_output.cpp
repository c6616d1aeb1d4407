// PDF, SVG and PNG plot files: the plot device's commands played on a pen plotter that records
// its strokes, drawn into the file when the plot ends.
#include <cctype>
#include <cerrno>
#include <utility>

#include "kurvomat/output/plot_file.h"
#include "kurvomat/output/plot_output.h"

namespace kurvomat {

namespace {

class PictureOutput final : public PlotOutput {
 public:
  explicit PictureOutput(PictureFormat format) : format_(format) {}

  // The same plotter operations as the HPGL reader performs for the header the HPGL file
  // holds, so that a converted plot file and a direct picture agree.
  platform::WriteFailure Begin(std::string_view fileName, PlotPoint p1, PlotPoint p2) override {
    if (platform::WriteFailure failure = file_.Create(fileName)) return failure;
    plotter_ = PenPlotter();
    plotter_.Initialize();
    plotter_.InputPoints(p1, p2);
    plotter_.SelectPen(1);
    return std::nullopt;
  }
  bool IsOpen() const override { return file_.IsOpen(); }
  void Pen(int n) override { plotter_.SelectPen(n); }
  void LineType(int t) override { plotter_.SetLineType(t); }
  void MoveTo(PlotPoint p) override {
    plotter_.PenUp();
    plotter_.PlotTo(p);
  }
  void DrawTo(PlotPoint p) override {
    plotter_.PenDown();
    plotter_.PlotTo(p);
  }
  void Segment(PlotPoint from, PlotPoint to) override {
    MoveTo(from);
    DrawTo(to);
  }
  void Window(PlotPoint lower, PlotPoint upper) override { plotter_.SetWindow(lower, upper); }
  void WindowOff() override { plotter_.WindowOff(); }
  platform::WriteFailure End() override {
    if (file_.IsOpen()) {
      plotter_.SelectPen(0);
      const PlotPicture picture = plotter_.TakePicture();
      const RenderResult result =
          RenderPicture(picture, ThePenTable(), RenderOptions{format_, DefaultDpi},
                        [this](const unsigned char* data, std::size_t size) {
                          file_.Put(std::string_view(reinterpret_cast<const char*>(data), size));
                          return true;  // a failed write is reported by Close
                        });
      if (!result.ok && file_.IsOpen()) {
        // A picture that cannot be drawn (memory exhausted, or a build without cairo) is a
        // file that cannot be written; nothing of it replaces the previous file.
        platform::FileFailure failure;
        failure.errnoValue = PicturesAvailable() ? ENOMEM : ENOTSUP;
        failure.name = file_.Name();
        failure.stage = platform::FileFailure::Stage::Write;
        file_.Fail(std::move(failure));
      }
    }
    return file_.Close();
  }

 private:
  PictureFormat format_;
  PlotFile file_;
  PenPlotter plotter_;
};

}  // namespace

std::unique_ptr<PlotOutput> MakePictureOutput(PictureFormat format) {
  return std::make_unique<PictureOutput>(format);
}

std::optional<PictureFormat> PictureFormatOfName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  std::string ext;
  for (char c : fileName.substr(dot + 1)) {
    ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (ext == "pdf") return PictureFormat::Pdf;
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "png") return PictureFormat::Png;
  return std::nullopt;
}

}  // namespace kurvomat
