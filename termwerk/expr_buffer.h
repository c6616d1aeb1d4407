// ExprBuffer: the collected assignment text, words each followed by one blank, at most 10000
// characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace termwerk {

inline constexpr std::size_t ExprBufferCapacity = 10000;

class ExprBuffer {
 public:
  ExprBuffer();
  ExprBuffer(const ExprBuffer&) = delete;
  ExprBuffer& operator=(const ExprBuffer&) = delete;

  // Copies `piece` behind the content while it fits; otherwise writes the overflow warning,
  // copies what still fits and fills the buffer. Every later piece that does not fit repeats
  // the warning and copies nothing.
  void BufferAppend(std::string_view piece);

  // The characters before the first blank, all of them; the word and its blank are removed.
  // Without a blank the rest is the word. An empty buffer gives an empty word; two blanks in a
  // row enclose an empty word.
  std::string TakeWord();

  bool HoldsWords() const { return start_ < text_.size(); }
  std::size_t Length() const { return text_.size() - start_; }
  std::string_view Content() const { return std::string_view(text_).substr(start_); }

 private:
  std::string text_;
  std::size_t start_ = 0;  // taken words are skipped, not moved
};

}  // namespace termwerk
