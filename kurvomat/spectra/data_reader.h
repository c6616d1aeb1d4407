// The reader of ASCII data files: reader settings, line and number syntax, reading files into
// spectra, and the reduction of a spectrum to averaged points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kurvomat {

class Spectrum;
class SpectrumTable;

// Set by the command line; they keep their values from one file-name parameter to the next.
struct ReaderSettings {
  std::string filePattern;         // name or wildcard pattern, the system's bytes
  std::int16_t xColumn = 1;        // 0: x is a running count of lines
  std::int16_t yColumn = 2;        // 0: y is 0
  std::int16_t columnsToRead = 0;  // the larger of the two columns
  std::uint16_t lineStep = 1;      // only every t-th line is used; never 0
  std::uint16_t binCount = 1;      // above 1: the spectrum is reduced to about g points
  std::int16_t lineStyle = -1;
  char plotSymbol = ' ';
  bool addMode = false;            // the next file is added to the previous spectrum
  char decimalSeparator = '.';
};

// The program's reader settings (the exit messages name their file pattern).
ReaderSettings& TheReaderSettings();

// "." or "," becomes the decimal separator; any other character changes nothing.
void SetDecimalSeparator(ReaderSettings& settings, char separator);
void SetDecimalSeparator(char separator);

// Leading space characters (code 32 only) removed.
void TrimLeadingBlanks(std::string_view& line);
// Not empty, and the first character is neither a number-start nor a separator character.
bool IsTextLine(std::string_view line, char decimalSeparator);

enum class NumberResult { Number, NoNumber, BadNumber };
// Takes the next number from the line and shortens the line behind it. With no number the
// line is left unchanged. A number is a run of number characters at the line's start or
// behind a separator; it must convert as a whole.
NumberResult NextNumber(std::string_view& line, char decimalSeparator, double& value);

// Reads every file matching the pattern into the table (new spectra, or added to the last
// one in add mode) and shows the progress screen; its free-memory line is rewritten every
// 4096 used lines (per line it would cost more than the reading). Errors end the program:
// 2 no match or a file that cannot be opened, 5 a bad number, 7 an added file longer than
// its spectrum. Files beyond the 40th slot are not read; the progress screen says so in its
// fourth line.
void ReadDataFiles(ReaderSettings& settings, SpectrumTable& table);
// With the program's settings and table.
void ReadDataFiles();

// Reduces an ascending spectrum to about g averaged points (sigma 1/sqrt(n)); a spectrum of
// fewer than 2 points or with falling x stays as it is.
void BinSpectrum(Spectrum& spectrum, std::uint16_t g);

}  // namespace kurvomat
