// The HPGL plot file: every command of the plot device as the text a pen plotter reads.
#include <string>

#include "kurvomat/output/plot_file.h"
#include "kurvomat/output/plot_output.h"

namespace kurvomat {

namespace {

// Writes plot commands as HPGL text into a PlotFile. Begin creates the file and puts the header in
// front, the drawing calls append one command each, and End puts the pen away and closes. Failures
// to create or close are returned to the caller, while the calls in between report nothing.
class HpglOutput final : public PlotOutput {
 public:
  platform::WriteFailure Begin(std::string_view fileName, PlotPoint p1, PlotPoint p2) override {
    std::string header = "IN;IP";
    for (std::int32_t v : {p1.x, p1.y, p2.x, p2.y}) {
      header += std::to_string(v);
      header += ',';
    }
    // The loop leaves a comma after the last number; it becomes the terminator, so 0,0,100,200,
    // ends as 0,0,100,200;
    header.back() = ';';
    header += "SC;SP1;VS50;PA;";
    if (platform::WriteFailure failure = file_.Create(fileName)) return failure;
    file_.Put(header);
    return std::nullopt;
  }
  bool IsOpen() const override { return file_.IsOpen(); }
  void Pen(int n) override {
    file_.Put("SP");
    file_.PutInt(n);
    file_.Put(";");
  }
  void LineType(int t) override {
    // LT without a parameter selects the solid line, so SolidLine must not be written as a number.
    if (t == SolidLine) {
      file_.Put("LT;");
      return;
    }
    file_.Put("LT");
    file_.PutInt(t);
    file_.Put(";");
  }
  void MoveTo(PlotPoint p) override { file_.PutPenCommand("PU,PA", p.x, p.y); }
  void DrawTo(PlotPoint p) override { file_.PutPenCommand("PD,PA", p.x, p.y); }
  // Packs both moves into one command: from (1,2) to (3,4) gives PU,PA1,2,PD3,4;
  void Segment(PlotPoint from, PlotPoint to) override {
    file_.Put("PU,PA");
    PutPair(from);
    file_.Put(",PD");
    PutPair(to);
    file_.Put(";");
  }
  void Window(PlotPoint lower, PlotPoint upper) override {
    file_.Put("IW");
    PutPair(lower);
    file_.Put(",");
    PutPair(upper);
    file_.Put(";");
  }
  void WindowOff() override { file_.Put("IW;"); }
  platform::WriteFailure End() override {
    if (file_.IsOpen()) file_.Put("SP0;");
    return file_.Close();
  }

 private:
  void PutPair(PlotPoint p) {
    file_.PutInt(p.x);
    file_.Put(",");
    file_.PutInt(p.y);
  }

  PlotFile file_;
};

}  // namespace

std::unique_ptr<PlotOutput> MakeHpglOutput() { return std::make_unique<HpglOutput>(); }

}  // namespace kurvomat
