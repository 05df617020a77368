/*
 * Turns paths, counts, long texts and system error reasons into what a message shows, and folds or
 * compares ASCII case without a locale; the functions keep no state, and lengths are in bytes.
 */
#include "platform/text.h"

#include <algorithm>

#include "platform/process.h"

namespace loadout::platform {

std::string ShownPath(std::string path) {
  // On Windows a path from a file dialog comes with "/", which no name there holds.
  if (IsWindows()) {
    std::replace(path.begin(), path.end(), '/', '\\');
  } else {
    std::replace(path.begin(), path.end(), '\\', '/');
  }
  return path;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The number in brackets is the size of the whole text, not of the part cut off, and the suffix
// comes on top of `max`.
std::string Abridged(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  return std::string(WholeCharacters(text, max)) + "... (" + std::to_string(text.size()) +
         " bytes in all)";
}

std::string_view WholeCharacters(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  // Back over the continuation bytes (10xxxxxx) of the character the cut falls in.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string TrimReason(std::string text) {
  while (!text.empty()) {
    const char c = text.back();
    if (c != ' ' && c != '.' && c != '\r' && c != '\n' && c != '\t') break;
    text.pop_back();
  }
  return text;
}

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

}  // namespace loadout::platform
