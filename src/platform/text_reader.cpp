/*
 * Splits an open file into lines through a fixed buffer that Fill() reloads once pos_ reaches
 * size_. NextLine() gathers a line across as many loads as it needs, and AtEnd() may load ahead
 * without consuming anything. Once ended_ is set, by the end of the file, byte 26 or an overlong
 * line, nothing more is read.
 */
#include "platform/text_reader.h"

#include <string>
#include <utility>

namespace loadout::platform {

namespace {
constexpr char kEndOfText = 26;
}

TextReader::TextReader(TextReader&& other) noexcept {
  *this = std::move(other);
}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    problem_ = std::move(other.problem_);
    ended_ = other.ended_;
    pos_ = other.pos_;
    size_ = other.size_;
    // Only the unread bytes move, to the same offsets, so the copied pos_ and size_ still fit. The
    // source, its file_ now null, reads as ended.
    std::copy(other.buffer_ + other.pos_, other.buffer_ + other.size_, buffer_ + pos_);
  }
  return *this;
}

TextReader TextReader::Unreadable(std::string why) {
  TextReader reader;
  reader.problem_ = std::move(why);
  return reader;
}

TextReader::~TextReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextReader::Fill() {
  pos_ = 0;
  size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  return size_ > 0;
}

bool TextReader::AtEnd() {
  // Loading here shows whether bytes follow, so a final line feed yields no extra empty line.
  if (file_ != nullptr && !ended_ && pos_ == size_ && !Fill()) ended_ = true;
  return file_ == nullptr || ended_;
}

std::string TextReader::NextLine() {
  std::string line;
  if (file_ == nullptr || ended_) return line;
  for (;;) {
    if (pos_ == size_ && !Fill()) {
      ended_ = true;
      return line;
    }
    const char* const start = buffer_ + pos_;
    const char* const end = buffer_ + size_;
    const char* p = start;
    while (p != end && *p != '\n' && *p != '\r' && *p != kEndOfText) ++p;
    line.append(start, p);
    pos_ = static_cast<std::size_t>(p - buffer_);
    // Checked after each piece, so an endless line stops growing within one buffer of the limit.
    if (line.size() > kMaxLineLength) {
      problem_ = "a line is longer than " + std::to_string(kMaxLineLength) + " bytes";
      ended_ = true;
      return {};
    }
    if (p == end) continue;
    ++pos_;
    if (*p == '\n') return line;
    if (*p == kEndOfText) {
      ended_ = true;
      return line;
    }
    // A carriage return is never part of a line: before a line feed it belongs to the line end,
    // alone it is dropped.
  }
}

}  // namespace loadout::platform
