// The floor of the plotting job: what reading a spectrum, drawing it on a 640 x 480 screen and
// writing its plot file costs with no overhead at all. The whole-process comparisons of
// bench/job_ratios.sh hold the plotter against it.
//
//   plot_floor DATA PLOT          read DATA (x y per line), draw it, write PLOT as HPGL
//   plot_floor --pass N DATA...   read the files once, then time N raster passes of all of
//                                 them and print the median pass in milliseconds
//
// A block read, std::from_chars, a line rasteriser into a byte buffer that draws each run of
// points inside one pixel column as one vertical span, and one command a point in the plot
// file, as the plotter writes them.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;
// The plot area of the screen and of the paper, as the plotter lays out one spectrum.
constexpr int Left = 96, Top = 48, Right = 576, Bottom = 384;
constexpr int PaperLeft = 2603, PaperBottom = 2321, PaperRight = 8603, PaperTop = 5093;

struct Points {
  std::vector<double> x, y;
};

bool ReadWhole(const char* name, std::string& text) {
  const int fd = open(name, O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  fstat(fd, &st);
  text.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = read(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  text.resize(done);
  return true;
}

// Two numbers a line; lines that do not start with two numbers are skipped.
Points Parse(const std::string& text) {
  Points points;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (!eol) eol = end;
    while (p < eol && (*p == ' ' || *p == '\t')) ++p;
    double x, y;
    auto r = std::from_chars(p, eol, x);
    if (r.ec == std::errc()) {
      p = r.ptr;
      while (p < eol && (*p == ' ' || *p == '\t')) ++p;
      auto s = std::from_chars(p, eol, y);
      if (s.ec == std::errc()) {
        points.x.push_back(x);
        points.y.push_back(y);
      }
    }
    p = eol + 1;
  }
  return points;
}

struct Range {
  double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
  void Add(const Points& p) {
    for (double v : p.x) xMin = std::min(xMin, v), xMax = std::max(xMax, v);
    for (double v : p.y) yMin = std::min(yMin, v), yMax = std::max(yMax, v);
  }
};

class Screen {
 public:
  Screen() : pixels_(Width * Height) {}
  void Span(int x, int y0, int y1, std::uint8_t c) {
    if (x < Left || x > Right) return;
    if (y0 > y1) std::swap(y0, y1);
    y0 = std::max(y0, Top);
    y1 = std::min(y1, Bottom);
    for (int y = y0; y <= y1; ++y) pixels_[y * Width + x] = c;
  }
  void Line(int x0, int y0, int x1, int y1, std::uint8_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      if (x0 >= Left && x0 <= Right && y0 >= Top && y0 <= Bottom) pixels_[y0 * Width + x0] = c;
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x0 += sx;
      if (e2 <= dx) err += dx, y0 += sy;
    }
  }
  const std::uint8_t* Data() const { return pixels_.data(); }

 private:
  std::vector<std::uint8_t> pixels_;
};

void Draw(Screen& screen, const Points& p, const Range& r, std::uint8_t colour) {
  const double sx = (Right - Left) / (r.xMax - r.xMin), sy = (Bottom - Top) / (r.yMax - r.yMin);
  const std::size_t n = p.x.size();
  if (n == 0) return;
  int lastX = Left + static_cast<int>((p.x[0] - r.xMin) * sx + 0.5);
  int lastY = Bottom - static_cast<int>((p.y[0] - r.yMin) * sy + 0.5);
  int low = lastY, high = lastY;
  for (std::size_t i = 1; i < n; ++i) {
    const int x = Left + static_cast<int>((p.x[i] - r.xMin) * sx + 0.5);
    const int y = Bottom - static_cast<int>((p.y[i] - r.yMin) * sy + 0.5);
    if (x == lastX) {
      low = std::min(low, y);
      high = std::max(high, y);
    } else {
      screen.Span(lastX, low, high, colour);
      screen.Line(lastX, lastY, x, y, colour);
      low = high = y;
    }
    lastX = x;
    lastY = y;
  }
  screen.Span(lastX, low, high, colour);
}

bool WritePlot(const char* name, const Points& p, const Range& r) {
  std::string out = "IN;IP2603,2321,8603,5921;SC;SP1;VS50;PA;SP4;";
  out.reserve(out.size() + p.x.size() * 20 + 64);
  const double sx = (PaperRight - PaperLeft) / (r.xMax - r.xMin);
  const double sy = (PaperTop - PaperBottom) / (r.yMax - r.yMin);
  char number[16];
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    out += i == 0 ? "PU,PA" : "PD,PA";
    const int x = PaperLeft + static_cast<int>((p.x[i] - r.xMin) * sx + 0.5);
    const int y = PaperBottom + static_cast<int>((p.y[i] - r.yMin) * sy + 0.5);
    out.append(number, std::to_chars(number, number + sizeof number, x).ptr);
    out += ',';
    out.append(number, std::to_chars(number, number + sizeof number, y).ptr);
    out += ';';
  }
  out += "SP0;";
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, out.data(), out.size()) == static_cast<ssize_t>(out.size());
  return close(fd) == 0 && ok;
}

int Job(const char* data, const char* plot) {
  std::string text;
  if (!ReadWhole(data, text)) {
    std::fprintf(stderr, "plot_floor: cannot read %s\n", data);
    return 1;
  }
  const Points points = Parse(text);
  Range range;
  range.Add(points);
  Screen screen;
  Draw(screen, points, range, 15);
  if (!WritePlot(plot, points, range)) {
    std::fprintf(stderr, "plot_floor: cannot write %s\n", plot);
    return 1;
  }
  return screen.Data()[0] == 255 ? 2 : 0;  // keeps the drawing from being optimised away
}

int Pass(int repeats, int count, char** names) {
  std::vector<Points> spectra;
  Range range;
  for (int i = 0; i < count; ++i) {
    std::string text;
    if (!ReadWhole(names[i], text)) {
      std::fprintf(stderr, "plot_floor: cannot read %s\n", names[i]);
      return 1;
    }
    spectra.push_back(Parse(text));
    range.Add(spectra.back());
  }
  std::vector<double> times;
  unsigned sum = 0;
  for (int k = 0; k < std::max(repeats, 1); ++k) {
    Screen screen;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < spectra.size(); ++i) {
      Draw(screen, spectra[i], range, static_cast<std::uint8_t>(i % 15 + 1));
    }
    const auto stop = std::chrono::steady_clock::now();
    sum += screen.Data()[Width * 200 + 300];
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%.3f\n", times[times.size() / 2] + (sum == 0xFFFFFFFFu ? 1 : 0));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string_view(argv[1]) == "--pass") {
    return Pass(std::atoi(argv[2]), argc - 3, argv + 3);
  }
  if (argc == 3) return Job(argv[1], argv[2]);
  std::fprintf(stderr, "usage: plot_floor DATA PLOT | plot_floor --pass N DATA...\n");
  return 2;
}
