// The text-file reader against a byte-by-byte model of the text-file rules.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

// LF ends a line, CR is dropped, byte 26 ends the text.
std::vector<std::string> Model(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (const char c : bytes) {
    if (c == 26) return lines;
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  loadout::platform::TextReader reader(file);
  for (const std::string& line : Model(bytes)) {
    if (reader.NextLine() != line) std::abort();
  }
  for (int i = 0; i < 3; ++i) {
    if (!reader.NextLine().empty()) std::abort();
  }
  return 0;
}
