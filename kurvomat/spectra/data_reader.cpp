// The reader of ASCII data files.
#include "kurvomat/spectra/data_reader.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "kurvomat/spectra/banner.h"
#include "kurvomat/spectra/exit_codes.h"
#include "kurvomat/spectra/field_text.h"
#include "kurvomat/spectra/line_source.h"
#include "kurvomat/spectra/spectrum.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"

namespace kurvomat {

namespace {

// Number texts up to this length are copied on the stack when their comma becomes a point.
constexpr std::size_t StackNumberLength = 255;
// The free-memory line is rewritten every this many used lines (and at the start of a
// file): per line it would cost more than the reading itself.
constexpr std::uint32_t ProgressInterval = 4096;

enum CharClass : std::uint8_t { Separator = 1, NumberChar = 2, NumberStart = 4 };
using ClassTable = std::array<std::uint8_t, 256>;

constexpr ClassTable MakeClassTable(char decimalSeparator) {
  ClassTable table{};
  for (char c : {' ', '\t', ';', '='}) table[static_cast<std::uint8_t>(c)] |= Separator;
  if (decimalSeparator == '.') table[static_cast<std::uint8_t>(',')] |= Separator;
  for (char c = '0'; c <= '9'; ++c) {
    table[static_cast<std::uint8_t>(c)] |= NumberChar | NumberStart;
  }
  for (char c : {'+', '-', decimalSeparator}) {
    table[static_cast<std::uint8_t>(c)] |= NumberChar | NumberStart;
  }
  for (char c : {'E', 'e'}) table[static_cast<std::uint8_t>(c)] |= NumberChar;
  return table;
}

constexpr ClassTable PointClasses = MakeClassTable('.');
constexpr ClassTable CommaClasses = MakeClassTable(',');

const ClassTable& ClassesFor(char decimalSeparator) {
  return decimalSeparator == ',' ? CommaClasses : PointClasses;
}

std::uint8_t ClassOf(const ClassTable& table, char c) {
  return table[static_cast<std::uint8_t>(c)];
}

// Decimal real: optional sign, digits with an optional point and fraction, optional exponent;
// the whole text must convert. An overflow is a bad number; an underflow gives 0 or a
// denormal.
bool ConvertNumber(std::string_view text, double& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  }
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ptr != end) return false;
  if (ec == std::errc()) return true;
  if (ec != std::errc::result_out_of_range) return false;
  // Rare (an exponent beyond the double range), so the terminated copy strtod needs may be
  // allocated: the text is only a line long in the reader, but NextNumber takes any view.
  const std::string copy(text);
  value = std::strtod(copy.c_str(), nullptr);
  return std::isfinite(value);
}

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

struct QuickParse {
  const char* stop = nullptr;  // where the number text ends by the decimal grammar
  bool valid = false;          // the grammar matched at least one digit
  bool exact = false;          // value is the correctly rounded result
  double value = 0.0;
};

inline bool AreEightDigits(std::uint64_t v) {
  return ((v & 0xF0F0F0F0F0F0F0F0) |
          (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) == 0x3333333333333333;
}

// The value of eight ASCII digits loaded little-endian, in a few multiplications.
inline std::uint32_t EightDigitsValue(std::uint64_t v) {
  constexpr std::uint64_t Mask = 0x000000FF000000FF;
  constexpr std::uint64_t Mul1 = 0x000F424000000064;  // 100 + (1000000 << 32)
  constexpr std::uint64_t Mul2 = 0x0000271000000001;  // 1 + (10000 << 32)
  v -= 0x3030303030303030;
  v = (v * 10) + (v >> 8);
  v = (((v & Mask) * Mul1) + (((v >> 16) & Mask) * Mul2)) >> 32;
  return static_cast<std::uint32_t>(v);
}

// Reads decimal digits into mantissa (wrapping beyond 19 digits, which the caller refuses).
inline const char* ReadDigits(const char* p, const char* end, std::uint64_t& mantissa) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t v;
      std::memcpy(&v, p, sizeof v);
      if (!AreEightDigits(v)) break;
      mantissa = mantissa * 100000000 + EightDigitsValue(v);
      p += 8;
    }
  }
  while (p < end) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
    if (digit > 9) break;
    mantissa = mantissa * 10 + digit;
    ++p;
  }
  return p;
}

// number ::= ["+" | "-"] (digits ["." digits*] | "." digits) [("E" | "e") ["+" | "-"] digits]
// The value is computed directly when mantissa and power of ten are exact doubles (then one
// multiplication or division rounds correctly); other texts go to the library conversion.
inline QuickParse ParseDecimal(const char* p, const char* end, char point) {
  QuickParse result;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::uint64_t mantissa = 0;
  const char* digitsStart = p;
  p = ReadDigits(p, end, mantissa);
  std::ptrdiff_t digits = p - digitsStart;
  std::ptrdiff_t fractionDigits = 0;
  if (p < end && *p == point) {
    const char* fractionStart = ++p;
    p = ReadDigits(p, end, mantissa);
    fractionDigits = p - fractionStart;
    digits += fractionDigits;
  }
  if (digits == 0) return result;
  std::int64_t exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q < end && (*q == '+' || *q == '-')) {
      negativeExponent = *q == '-';
      ++q;
    }
    if (q < end && static_cast<unsigned>(static_cast<unsigned char>(*q) - '0') <= 9) {
      while (q < end) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*q) - '0');
        if (digit > 9) break;
        if (exponent < 100000) exponent = exponent * 10 + digit;
        ++q;
      }
      if (negativeExponent) exponent = -exponent;
      p = q;
    }
  }
  result.stop = p;
  result.valid = true;
  const std::int64_t power = exponent - fractionDigits;
  if (digits <= 19 && mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
    double v = static_cast<double>(mantissa);
    v = power >= 0 ? v * ExactPowersOfTen[power] : v / ExactPowersOfTen[-power];
    result.value = negative ? -v : v;
    result.exact = true;
  }
  return result;
}

// Rewrites the free-memory line and puts the cursor back where it was, so that whatever is
// written next (an error message two lines down) lands below the progress screen.
void WriteFreeMemory() {
  const int column = platform::WhereX();
  const int row = platform::WhereY();
  platform::GotoXY(1, 2);
  const std::string bytes = std::to_string(platform::MemAvail());
  std::string text = "Freier Speicher: ";
  if (bytes.size() < 6) text.append(6 - bytes.size(), ' ');
  text += bytes;
  text += " Bytes";
  platform::Write(text);
  platform::ClrEol();
  platform::GotoXY(column, row);
}

void ShowProgressScreen(std::string_view entryName) {
  platform::ClrScr();
  platform::GotoXY(1, 1);
  platform::Write(ProgramBanner);
  WriteFreeMemory();
  platform::GotoXY(1, 3);
  platform::Write("Lese Datei: ");
  platform::Write(platform::NameToCp437(entryName));
}

void TellFilesNotRead(std::size_t skipped) {
  std::string text = "Nur 40 Spektren m\x94glich: " + std::to_string(skipped) +
                     (skipped == 1 ? " Datei" : " Dateien") + " nicht gelesen!";
  platform::GotoXY(1, 4);
  platform::Write(text);
  platform::ClrEol();
}

// The next number of the line, as NextNumber takes it.
[[gnu::always_inline]] inline NumberResult TakeNumber(std::string_view& line,
                                                    const ClassTable& classes,
                                                    char decimalSeparator, double& value) {
  const std::size_t n = line.size();
  if (n == 0) return NumberResult::NoNumber;
  // A number begins at a number character at the start or right behind a separator.
  std::size_t start = 0;
  if (!(ClassOf(classes, line[0]) & NumberChar)) {
    start = 1;
    while (start < n && !((ClassOf(classes, line[start]) & NumberChar) &&
                          (ClassOf(classes, line[start - 1]) & Separator))) {
      ++start;
    }
    if (start == n) return NumberResult::NoNumber;
  }

  // The number text runs to the last number character; it must convert as a whole.
  const QuickParse quick =
      ParseDecimal(line.data() + start, line.data() + n, decimalSeparator);
  const std::size_t quickEnd = quick.valid ? static_cast<std::size_t>(quick.stop - line.data()) : 0;
  if (quick.valid && quick.exact &&
      (quickEnd == n || !(ClassOf(classes, line[quickEnd]) & NumberChar))) {
    value = quick.value;
    line.remove_prefix(quickEnd);
    return NumberResult::Number;
  }
  std::size_t end = start + 1;
  while (end < n && (ClassOf(classes, line[end]) & NumberChar)) ++end;
  std::string_view number = line.substr(start, end - start);
  line.remove_prefix(end);

  if (decimalSeparator == ',') {
    // The first comma becomes the point. A longer text is converted whole, never cut to the
    // stack copy.
    char local[StackNumberLength + 1];
    std::string longer;
    char* copy = local;
    if (number.size() > StackNumberLength) {
      longer.assign(number);
      copy = longer.data();
    } else {
      std::memcpy(local, number.data(), number.size());
    }
    if (void* comma = std::memchr(copy, ',', number.size())) *static_cast<char*>(comma) = '.';
    return ConvertNumber(std::string_view(copy, number.size()), value) ? NumberResult::Number
                                                                       : NumberResult::BadNumber;
  }
  return ConvertNumber(number, value) ? NumberResult::Number : NumberResult::BadNumber;
}

// Reads every line of one file into the spectrum (or adds its y values in add mode).
void ReadLines(LineSource& reader, const ReaderSettings& settings,
               Spectrum& spectrum, bool adding) {
  const char separator = settings.decimalSeparator;
  const ClassTable& classes = ClassesFor(separator);
  const std::uint16_t step = settings.lineStep == 0 ? 1 : settings.lineStep;
  const int xColumn = settings.xColumn;
  const int yColumn = settings.yColumn;
  const int columns = settings.columnsToRead;
  double x = 0.0;
  double y = 0.0;
  std::uint16_t lineCounter = 0;
  std::uint32_t sinceProgress = 0;
  std::string_view line;
  while (reader.Next(line)) {
    TrimLeadingBlanks(line);
    if (++lineCounter != step) continue;
    lineCounter = 0;
    if (++sinceProgress == ProgressInterval) {
      WriteFreeMemory();
      sinceProgress = 0;
    }
    if (IsTextLine(line, separator)) continue;
    if (xColumn == 0) x += step;
    if (yColumn == 0) y = 0.0;
    NumberResult last = NumberResult::Number;
    for (int k = 1; k <= columns; ++k) {
      double value = 0.0;
      last = TakeNumber(line, classes, separator, value);
      if (last == NumberResult::BadNumber) platform::Halt(ExitBadNumber);
      // Without a number the line stays as it is, so the later takes find none either.
      if (last == NumberResult::NoNumber) break;
      if (k == xColumn) x = value;
      if (k == yColumn) y = value;
    }
    if (last == NumberResult::NoNumber) continue;
    if (adding) {
      DataPoint* point = spectrum.EditCurrentPoint();
      if (point == nullptr) platform::Halt(ExitUnequalLength);
      point->y += y;
      spectrum.Next();
    } else {
      spectrum.Append(std::make_unique<DataPoint>(x, y, 1.0));
    }
  }
}

}  // namespace

ReaderSettings& TheReaderSettings() {
  static ReaderSettings settings;
  return settings;
}

void SetDecimalSeparator(ReaderSettings& settings, char separator) {
  if (separator == '.' || separator == ',') settings.decimalSeparator = separator;
}

void SetDecimalSeparator(char separator) { SetDecimalSeparator(TheReaderSettings(), separator); }

void TrimLeadingBlanks(std::string_view& line) {
  std::size_t blanks = 0;
  while (blanks < line.size() && line[blanks] == ' ') ++blanks;
  line.remove_prefix(blanks);
}

bool IsTextLine(std::string_view line, char decimalSeparator) {
  if (line.empty()) return false;
  return (ClassOf(ClassesFor(decimalSeparator), line.front()) & (NumberStart | Separator)) == 0;
}

NumberResult NextNumber(std::string_view& line, char decimalSeparator, double& value) {
  return TakeNumber(line, ClassesFor(decimalSeparator), decimalSeparator, value);
}

void ReadDataFiles(ReaderSettings& settings, SpectrumTable& table) {
  const std::vector<std::string> entries = platform::FindFiles(settings.filePattern);
  if (entries.empty()) platform::Halt(ExitFileNotFound);
  std::size_t skipped = 0;
  for (const std::string& path : entries) {
    const bool adding = settings.addMode && table.count > 0;
    if (!adding && table.count >= MaxSpectra) {
      // Every slot is in use: the remaining matches are counted, not read.
      ++skipped;
      continue;
    }
    const platform::PathParts parts = platform::SplitPath(path);
    const std::string entryName = parts.name + parts.ext;
    if (!adding) {
      ++table.count;
      table.Slot(table.count)
          .Init(settings.lineStyle, std::string_view(&settings.plotSymbol, 1),
                FitNameField(entryName, FileNameCapacity, "Dateiname"), settings.xColumn,
                settings.yColumn);
    }
    Spectrum& spectrum = table.Slot(table.count);
    if (adding) spectrum.First();

    LineSource reader;
    if (reader.Open(path) != platform::DosError::None) platform::Halt(ExitFileNotFound);
    ShowProgressScreen(entryName);
    ReadLines(reader, settings, spectrum, adding);
    reader.Close();
    settings.addMode = false;
    if (settings.binCount > 1) BinSpectrum(spectrum, settings.binCount);
  }
  if (skipped > 0) TellFilesNotRead(skipped);
}

void ReadDataFiles() { ReadDataFiles(TheReaderSettings(), TheSpectrumTable()); }

void BinSpectrum(Spectrum& spectrum, std::uint16_t g) {
  if (spectrum.Count() < 2 || g == 0) return;
  const auto* firstPoint = static_cast<const DataPoint*>(spectrum.FirstNode());
  const auto* lastPoint = static_cast<const DataPoint*>(spectrum.LastNode());
  if (!(firstPoint->x < lastPoint->x)) return;

  double smallest = firstPoint->x;
  double largest = firstPoint->x;
  for (const DataPoint& point : spectrum) {
    if (point.x < smallest) smallest = point.x;
    if (point.x > largest) largest = point.x;
  }
  const double width = (largest - smallest) / g;

  Spectrum work;
  work.Init(spectrum.lineStyle, std::string_view(&spectrum.plotSymbol, 1), spectrum.fileName,
            spectrum.xColumn, spectrum.yColumn);
  double lower = smallest;
  double upper = smallest + width;
  spectrum.First();
  while (lower <= largest && spectrum.Current() != nullptr) {
    double sumX = 0.0;
    double sumY = 0.0;
    std::uint32_t n = 0;
    for (const DataPoint* point = spectrum.CurrentPoint(); point != nullptr && point->x < upper;
         point = spectrum.CurrentPoint()) {
      sumX += point->x;
      sumY += point->y;
      ++n;
      spectrum.Next();
    }
    if (n > 0) {
      work.Append(std::make_unique<DataPoint>(sumX / n, sumY / n, 1.0 / std::sqrt(n)));
    }
    lower = upper;
    upper = upper + width;
    // A bin width below the resolution of the bounds would never move them: the rest of the
    // points then make the last bin.
    if (upper == lower) upper = HUGE_VAL;
  }
  spectrum.TakeNodesFrom(work);
}

}  // namespace kurvomat
