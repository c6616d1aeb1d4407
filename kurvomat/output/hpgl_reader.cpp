// The HPGL reader: a scanner over the bytes and an interpreter that plays the commands on a
// pen plotter, with the scaling of SC and IP and the labels of LB. Its texts are UTF-8: they
// go only to the converter's standard error.
#include "kurvomat/output/hpgl_reader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "kurvomat/output/device_round.h"
#include "kurvomat/output/stroke_font.h"
#include "platform/fonts/fonts.h"

namespace kurvomat {

namespace {

constexpr char Etx = '\x03';
constexpr char Esc = '\x1b';
// Characters of the default size on A4 paper, in centimetres; a centimetre is 400 units.
constexpr double DefaultCharWidthCm = 0.187;
constexpr double DefaultCharHeightCm = 0.269;
constexpr double UnitsPerCm = 400.0;
// More numbers than any command takes are a damaged list, not a reason to keep them all.
constexpr std::size_t MaxListed = 1 << 20;

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
char Upper(unsigned char c) { return static_cast<char>(c >= 'a' ? c - 32 : c); }

std::string Hex(unsigned char c) {
  constexpr char Digits[] = "0123456789ABCDEF";
  return std::string("0x") + Digits[c >> 4] + Digits[c & 15];
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  HpglReading Run() {
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (IsBlank(c) || c == ';' || c == ',' || c == 0) {
        ++at_;
      } else if (c == static_cast<unsigned char>(Esc)) {
        SkipDeviceControl();
      } else if (IsLetter(c) && at_ + 1 < text_.size() &&
                 IsLetter(static_cast<unsigned char>(text_[at_ + 1]))) {
        const std::size_t start = at_;
        const char name[2] = {Upper(c), Upper(static_cast<unsigned char>(text_[at_ + 1]))};
        at_ += 2;
        Command(name, start);
      } else if (IsLetter(c)) {
        Damage(at_, at_ + 1 < text_.size() ? "unvollständiger Befehl"
                                           : "Datei endet mitten in einem Befehl");
        ++at_;
      } else {
        Damage(at_, "Zeichen " + Hex(c) + " ist kein HPGL");
        ++at_;
      }
    }
    result_.picture = plotter_.TakePicture();
    return std::move(result_);
  }

 private:
  // --- scanning ----------------------------------------------------------------------------

  void Damage(std::size_t offset, const std::string& what) {
    if (result_.damageCount++ == 0) {
      result_.damage = "beschädigt bei Byte " + std::to_string(offset) + ": " + what;
    }
  }

  // The parameters of a numeric command, up to its ";" or the next command. False when they
  // are damaged or cut off by the end of the file (the command is then not carried out).
  bool Numbers(std::string_view command, std::size_t start) {
    numbers_.clear();
    for (;;) {
      if (at_ >= text_.size()) {
        // A command the file ends in counts as complete only after a line end.
        const char last = text_.empty() ? '\0' : text_.back();
        if (last == '\n' || last == '\r') return true;
        Damage(start, "Datei endet mitten im Befehl " + std::string(command));
        return false;
      }
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == ';') {
        ++at_;
        return true;
      }
      if (IsBlank(c) || c == ',') {
        ++at_;
        continue;
      }
      const bool nextCommand =
          at_ + 1 < text_.size() && IsLetter(static_cast<unsigned char>(text_[at_ + 1]));
      if ((IsLetter(c) && nextCommand) || c == static_cast<unsigned char>(Esc)) return true;
      double value = 0.0;
      if (!Number(value)) {
        Damage(at_, "Parameter von " + std::string(command) + " ist keine Zahl");
        SkipToTerminator();
        return false;
      }
      if (numbers_.size() < MaxListed) numbers_.push_back(value);
    }
  }

  // A number: optional sign, digits, optional decimal point and digits.
  bool Number(double& value) {
    std::size_t i = at_;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
    // Whole numbers are nearly all of a plot file: read them without the general conversion.
    std::int64_t whole = 0;
    std::size_t digits = 0;
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9' && digits < 15) {
      whole = whole * 10 + (text_[i++] - '0');
      ++digits;
    }
    const bool more = i < text_.size() && ((text_[i] >= '0' && text_[i] <= '9') || text_[i] == '.');
    if (!more) {
      if (digits == 0) return false;
      value = static_cast<double>(negative ? -whole : whole);
      at_ = i;
      return true;
    }
    std::size_t begin = at_ + ((text_[at_] == '+') ? 1 : 0);
    const char* first = text_.data() + begin;
    const char* last = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ptr == first) return false;
    if (ec == std::errc::result_out_of_range) value = (*first == '-') ? -1e300 : 1e300;
    at_ = static_cast<std::size_t>(ptr - text_.data());
    return true;
  }

  void SkipToTerminator() {
    while (at_ < text_.size() && text_[at_] != ';') ++at_;
    if (at_ < text_.size()) ++at_;
  }

  // ESC "." and a letter, then for the letters that take parameters everything up to ":".
  void SkipDeviceControl() {
    ++at_;
    if (at_ < text_.size() && text_[at_] == '.') ++at_;
    if (at_ < text_.size()) ++at_;
    std::size_t i = at_;
    while (i < text_.size() && ((text_[i] >= '0' && text_[i] <= '9') || text_[i] == ';' ||
                                text_[i] == ',' || text_[i] == ' ')) {
      ++i;
    }
    if (i < text_.size() && text_[i] == ':') at_ = i + 1;
  }

  // --- commands ----------------------------------------------------------------------------

  void Command(const char name[2], std::size_t start) {
    const std::string_view cmd(name, 2);
    // The pen's moves are nearly every command of a plot file: they are told apart first.
    const bool move = name[0] == 'P' && (name[1] == 'U' || name[1] == 'D' || name[1] == 'A' ||
                                         name[1] == 'R');
    if (cmd == "LB") return Label(start);
    if (cmd == "DT") return Terminator();
    const bool known = move || cmd == "SP" || cmd == "LT" || cmd == "IW" || cmd == "IP" ||
                       cmd == "SC" || cmd == "IN" || cmd == "DF" || cmd == "VS" ||
                       cmd == "SI" || cmd == "DI" || cmd == "FS" || cmd == "AS";
    if (!known) {
      result_.unknown.push_back(HpglUnknown{std::string(text_.substr(start, 2)), start});
      SkipUnknown();
      return;
    }
    if (!Numbers(cmd, start)) return;
    const std::size_t n = numbers_.size();
    const auto wrong = [&] { Damage(start, "falsche Zahl von Parametern für " + std::string(cmd)); };

    if (move) {
      if (n % 2 != 0) return wrong();
      if (name[1] == 'U') plotter_.PenUp();
      if (name[1] == 'D') plotter_.PenDown();
      if (name[1] == 'A') absolute_ = true;
      if (name[1] == 'R') absolute_ = false;
      for (std::size_t i = 0; i < n; i += 2) plotter_.PlotTo(Target(numbers_[i], numbers_[i + 1]));
    } else if (cmd == "SP") {
      if (n > 1) return wrong();
      const double pen = n == 0 ? 0.0 : numbers_[0];
      plotter_.SelectPen(pen >= 0 && pen <= 255 ? static_cast<int>(pen) : 0);
    } else if (cmd == "LT") {
      if (n > 2) return wrong();
      if (n == 0) {
        plotter_.SetLineType(SolidLine);
      } else {
        const double t = numbers_[0];
        plotter_.SetLineType(t >= 0 && t <= 6 ? static_cast<int>(t) : SolidLine,
                             n == 2 ? std::optional<double>(numbers_[1]) : std::nullopt);
      }
    } else if (cmd == "IW") {
      if (n == 0) return plotter_.WindowOff();
      if (n != 4) return wrong();
      plotter_.SetWindow(Units(numbers_[0], numbers_[1]), Units(numbers_[2], numbers_[3]));
    } else if (cmd == "IP") {
      if (n == 0) return plotter_.InputPoints(PaperP1, PaperP2);
      if (n != 2 && n != 4) return wrong();
      const PlotPoint p1 = Units(numbers_[0], numbers_[1]);
      PlotPoint p2 = n == 4 ? Units(numbers_[2], numbers_[3]) : plotter_.ScalingP2();
      if (n == 2) {  // P2 follows P1, the size of the area stays
        const PlotPoint old = plotter_.ScalingP1();
        p2 = Units(static_cast<double>(p2.x) + p1.x - old.x, static_cast<double>(p2.y) + p1.y - old.y);
      }
      plotter_.InputPoints(p1, p2);
    } else if (cmd == "SC") {
      if (n == 0) {
        scaled_ = false;
      } else if (n != 4) {
        return wrong();
      } else if (numbers_[0] != numbers_[1] && numbers_[2] != numbers_[3] &&
                 std::isfinite(numbers_[1] - numbers_[0]) &&
                 std::isfinite(numbers_[3] - numbers_[2])) {
        scaled_ = true;
        scale_ = {numbers_[0], numbers_[1], numbers_[2], numbers_[3]};
      }
    } else if (cmd == "IN" || cmd == "DF") {
      if (cmd == "IN") {
        plotter_.Initialize();
      } else {
        plotter_.Defaults();
      }
      absolute_ = true;
      scaled_ = false;
      charWidthCm_ = DefaultCharWidthCm;
      charHeightCm_ = DefaultCharHeightCm;
      direction_ = Direction{1.0, 0.0};
      terminator_ = Etx;
    } else if (cmd == "SI") {
      if (n == 0) {
        charWidthCm_ = DefaultCharWidthCm;
        charHeightCm_ = DefaultCharHeightCm;
      } else if (n != 2) {
        return wrong();
      } else if (std::abs(numbers_[0]) <= 128 && std::abs(numbers_[1]) <= 128) {
        charWidthCm_ = numbers_[0];
        charHeightCm_ = numbers_[1];
      }
    } else if (cmd == "DI") {
      if (n == 0) {
        direction_ = Direction{1.0, 0.0};
      } else if (n != 2) {
        return wrong();
      } else {
        const double l = std::hypot(numbers_[0], numbers_[1]);
        if (l > 0 && std::isfinite(l)) direction_ = Direction{numbers_[0] / l, numbers_[1] / l};
      }
    }
    // VS, FS and AS set the pen's speed, force and acceleration: nothing a picture shows.
  }

  // The parameters of an unknown command: whatever looks like numbers, up to its ";".
  void SkipUnknown() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ';') {
        ++at_;
        return;
      }
      if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' ||
            IsBlank(static_cast<unsigned char>(c)))) {
        return;
      }
      ++at_;
    }
  }

  void Terminator() {
    if (at_ >= text_.size()) return Damage(at_ - 2, "Datei endet mitten im Befehl DT");
    const char c = text_[at_++];
    terminator_ = (c == ';') ? Etx : c;
    if (c != ';' && at_ < text_.size() && text_[at_] == ';') ++at_;
  }

  // --- coordinates -------------------------------------------------------------------------

  struct Scale {
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
  };

  static std::int32_t Clamped(double v) {
    constexpr double Limit = 1 << 30;  // beyond the plotter's reach either way
    return RoundDevice(std::isnan(v) ? 0.0 : std::fmax(-Limit, std::fmin(Limit, v)));
  }
  static PlotPoint Units(double x, double y) { return PlotPoint{Clamped(x), Clamped(y)}; }

  // A coordinate pair of PA, PR, PU or PD as the plotter point it names.
  PlotPoint Target(double x, double y) const {
    if (scaled_) {
      const PlotPoint p1 = plotter_.ScalingP1();
      const PlotPoint p2 = plotter_.ScalingP2();
      const double fx = (p2.x - p1.x) / (scale_.xMax - scale_.xMin);
      const double fy = (p2.y - p1.y) / (scale_.yMax - scale_.yMin);
      if (!absolute_) return Offset(x * fx, y * fy);
      return Units(p1.x + (x - scale_.xMin) * fx, p1.y + (y - scale_.yMin) * fy);
    }
    if (!absolute_) return Offset(x, y);
    return Units(x, y);
  }
  PlotPoint Offset(double dx, double dy) const {
    const PlotPoint p = plotter_.Position();
    return Units(p.x + dx, p.y + dy);
  }

  // --- labels ------------------------------------------------------------------------------

  void Label(std::size_t start) {
    const std::size_t end = text_.find(terminator_, at_);
    if (end == std::string_view::npos) {
      Damage(start, "Datei endet mitten im Befehl LB");
      at_ = text_.size();
      return;
    }
    const std::string_view label = text_.substr(at_, end - at_);
    at_ = end + 1;
    static const std::optional<StrokeFont> font = StrokeFont::Locate(platform::StrokeFontData(3));
    if (!font) return;

    const bool wasDown = plotter_.IsPenDown();
    const int lineType = plotter_.LineType();
    plotter_.SetLineType(SolidLine);
    const double sy = charHeightCm_ * UnitsPerCm / font->Top();
    // The height gives the capitals' height; the width stretches the glyphs against the
    // proportions of the default size.
    const double stretch = charHeightCm_ != 0.0 ? charWidthCm_ / charHeightCm_ : 1.0;
    const double sx = sy * stretch * (DefaultCharHeightCm / DefaultCharWidthCm);
    const double c = direction_.c;
    const double s = direction_.s;
    const PlotPoint origin = plotter_.Position();
    double lineX = origin.x, lineY = origin.y;  // start of the current line
    double x = lineX, y = lineY;               // origin of the next character
    for (const char ch : label) {
      const auto code = static_cast<std::uint8_t>(ch);
      if (code == '\r') {
        x = lineX;
        y = lineY;
        continue;
      }
      if (code == '\n') {
        const double down = 2.0 * charHeightCm_ * UnitsPerCm;
        lineX += s * down;
        lineY -= c * down;
        x += s * down;
        y -= c * down;
        continue;
      }
      if (code < 32) continue;
      const std::uint8_t glyph = font->Contains(code) ? code : ' ';
      double gx = 0.0, gy = 0.0;
      font->ForEachStroke(glyph, [&](const StrokeCommand& k) {
        gx = k.x * sx;
        gy = k.y * sy;
        const PlotPoint p = Units(x + gx * c - gy * s, y + gx * s + gy * c);
        if (k.draw) {
          plotter_.PenDown();
        } else {
          plotter_.PenUp();
        }
        plotter_.PlotTo(p);
      });
      // The glyph ends with a move to its width on the baseline: the next character's origin.
      x += gx * c - gy * s;
      y += gx * s + gy * c;
    }
    plotter_.PenUp();
    plotter_.PlotTo(Units(x, y));
    plotter_.SetLineType(lineType);
    if (wasDown) plotter_.PenDown();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  PenPlotter plotter_;
  HpglReading result_;
  std::vector<double> numbers_;
  bool absolute_ = true;
  bool scaled_ = false;
  Scale scale_;
  double charWidthCm_ = DefaultCharWidthCm;
  double charHeightCm_ = DefaultCharHeightCm;
  struct Direction {
    double c = 1.0, s = 0.0;
  };
  Direction direction_;
  char terminator_ = Etx;
};

}  // namespace

HpglReading ReadHpgl(std::string_view text) { return Reader(text).Run(); }

}  // namespace kurvomat
