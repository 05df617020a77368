// Reads a text file line by line as the game's own files are read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace loadout::platform {

// No real name or statistic comes near this; a longer line is a broken or hostile file.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

// LF or CRLF ends a line, a lone CR is dropped, byte 26 ends the text. A file that could not be
// opened reads as empty lines; so does the rest of a file once a line passes kMaxLineLength, and
// Problem() then says why.
class TextReader {
 public:
  TextReader() = default;
  explicit TextReader(std::FILE* file) : file_(file) {}
  // A reader of a file that is there but could not be read as text.
  static TextReader Unreadable(std::string why);
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  bool IsOpen() const { return file_ != nullptr; }
  // The next line without its line end; empty past the end of the text.
  std::string NextLine();
  // Whether the text has no more lines.
  bool AtEnd();
  // Why the text, or its rest, could not be read; empty when nothing went wrong.
  const std::string& Problem() const { return problem_; }

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::string problem_;
  bool ended_ = false;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  char buffer_[4096] = {};
};

}  // namespace loadout::platform
