// ExprBuffer: appending with the overflow rule, taking words off the front.
#include "termwerk/expr_buffer.h"

#include "termwerk/calc_console.h"

namespace termwerk {

ExprBuffer::ExprBuffer() { text_.reserve(ExprBufferCapacity); }

void ExprBuffer::BufferAppend(std::string_view piece) {
  // Taken words still count: the buffer fills only while the text is collected.
  std::size_t length = text_.size();
  if (length + piece.size() <= ExprBufferCapacity) {
    text_.append(piece);
    return;
  }
  OutLn("\x9A" "berlauf des Puffers, Datenverlust !");
  text_.append(piece.substr(0, ExprBufferCapacity - length));
}

std::string ExprBuffer::TakeWord() {
  std::string_view rest = Content();
  std::size_t blank = rest.find(' ');
  std::size_t wordLength = blank == std::string_view::npos ? rest.size() : blank;
  std::string word(rest.substr(0, wordLength));
  start_ += blank == std::string_view::npos ? rest.size() : blank + 1;
  return word;
}

}  // namespace termwerk
