// Small text helpers that every layer uses: lines as written files end them, paths and values as
// messages show them, and ASCII letter case as names are matched.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loadout::platform {

// Appends `line` and the CRLF that ends every written line.
inline void AppendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append("\r\n");
}

// A joined path ("mods\x\a.bmp"), or one a file dialog gave, with the OS's own separator alone,
// as a person on that OS reads it.
std::string ShownPath(std::string path);

// `text` as it may stand in a message: cut to `max` bytes, with what was cut counted.
std::string Abridged(std::string_view text, std::size_t max = 80);

// The longest start of the UTF-8 `text` of at most `max` bytes that cuts no character in two.
std::string_view WholeCharacters(std::string_view text, std::size_t max);

// The OS's description of an error number, with trailing blanks and periods cut.
std::string TrimReason(std::string text);

// "1 file", "2 files": a count with the word that fits it.
std::string Counted(std::size_t count, const char* one, const char* many);

// ASCII letters in upper case; other bytes as they are. Names match without regard to ASCII case
// on every platform, as on the primary platform's file system, which orders them by this form.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string AsciiLower(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// One form for all the names this platform's file services take for the same: ASCII letters
// folded where loadout matches names itself (POSIX); on Windows the system's own upper case, which
// folds the letters of every script as its file systems do ("é" and "É" are one name there).
std::string NameCaseKey(std::string_view name);

}  // namespace loadout::platform
