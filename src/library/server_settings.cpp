#include "library/server_settings.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

namespace {

bool Blank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

// A whole number as the server's integer reader takes it: blanks before it, a sign, then
// decimal digits or "$", "0x" (hex), "&" (octal) or "%" (binary) digits, to a 32-bit integer;
// hex, octal and binary up to 32 bits wrap as the reader's do. Empty when it is no number.
std::optional<std::int64_t> ServerInteger(std::string_view word) {
  std::size_t at = 0;
  while (at < word.size() && (word[at] == ' ' || word[at] == '\t')) ++at;
  bool negative = false;
  if (at < word.size() && (word[at] == '-' || word[at] == '+')) negative = word[at++] == '-';
  int base = 10;
  if (at < word.size() && word[at] == '$') {
    base = 16, ++at;
  } else if (at < word.size() && word[at] == '&') {
    base = 8, ++at;
  } else if (at < word.size() && word[at] == '%') {
    base = 2, ++at;
  } else if (at + 1 < word.size() && word[at] == '0' && (word[at + 1] | 0x20) == 'x') {
    base = 16, at += 2;
  }
  if (at == word.size()) return std::nullopt;
  const std::uint64_t limit =
      base == 10 ? (negative ? 0x80000000ull : 0x7fffffffull) : 0xffffffffull;
  std::uint64_t value = 0;
  for (; at < word.size(); ++at) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[at])));
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : c >= 'a' && c <= 'f'                      ? c - 'a' + 10
                                                                  : 99;
    if (digit >= base) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > limit) return std::nullopt;
  }
  std::int64_t number = base == 10 ? static_cast<std::int64_t>(value)
                                   : static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return negative ? -number : number;
}

// A decimal number as the server's real-number reader takes it: sign, digits, a point, more
// digits, an exponent.
std::optional<double> ServerReal(std::string_view word) {
  std::size_t at = 0;
  while (at < word.size() && (word[at] == ' ' || word[at] == '\t')) ++at;
  const std::size_t start = at;
  if (at < word.size() && (word[at] == '-' || word[at] == '+')) ++at;
  std::size_t digits = 0;
  while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at, ++digits;
  if (at < word.size() && word[at] == '.') {
    ++at;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (at < word.size() && (word[at] | 0x20) == 'e') {
    ++at;
    if (at < word.size() && (word[at] == '-' || word[at] == '+')) ++at;
    std::size_t exponent = 0;
    while (at < word.size() && std::isdigit(static_cast<unsigned char>(word[at]))) ++at, ++exponent;
    if (exponent == 0) return std::nullopt;
  }
  if (at != word.size()) return std::nullopt;
  return std::stod(std::string(word.substr(start)));
}

// A yes-or-no setting as the server reads it: a number other than 0, or "true" in any case;
// anything else is no.
bool ServerBoolean(const std::string& word) {
  if (const std::optional<double> number = ServerReal(word)) return *number != 0.0;
  std::string lower;
  for (const char c : word) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "true";
}

}  // namespace

std::vector<std::string> SettingWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < line.size() && Blank(line[at])) ++at;
  };
  skipBlanks();
  while (at < line.size()) {
    std::string word;
    if (line[at] == '"') {
      // Quoted: to the closing quote, a doubled quote standing for one.
      for (++at; at < line.size(); ++at) {
        if (line[at] == '"' && (at + 1 >= line.size() || line[at + 1] != '"')) break;
        if (line[at] == '"') ++at;
        word += line[at];
      }
      ++at;
    } else {
      while (at < line.size() && !Blank(line[at])) word += line[at++];
    }
    words.push_back(std::move(word));
    skipBlanks();
  }
  return words;
}

std::vector<std::string> ServerSettingValues(platform::Files& files, std::string_view name) {
  platform::TextReader reader = files.OpenText(std::string(kServerSettingsPath));
  std::vector<std::string> values;
  while (reader.IsOpen() && !reader.AtEnd()) {
    const std::vector<std::string> words = SettingWords(reader.NextLine());
    if (words.size() == 2 && words[0] == name) values.push_back(words[1]);
  }
  return values;
}

int ServerPort(platform::Files& files) {
  int port = kDefaultServerPort;
  for (const std::string& value : ServerSettingValues(files, "net_port")) {
    const std::int64_t number = ServerInteger(value).value_or(0);
    // A value out of range leaves the one before.
    if (number >= 0 && number <= 65535) port = static_cast<int>(number);
  }
  return port;
}

namespace {

// The value that puts the server in realistic mode; empty when the settings do not.
std::string RealisticModeValue(platform::Files& files) {
  const std::vector<std::string> values = ServerSettingValues(files, "sv_realisticmode");
  return !values.empty() && ServerBoolean(values.back()) ? values.back() : std::string();
}

}  // namespace

bool ServerInRealisticMode(platform::Files& files) {
  return !RealisticModeValue(files).empty();
}

std::string RealisticModeText(platform::Files& files) {
  const std::string value = RealisticModeValue(files);
  if (value.empty()) return {};
  return platform::ShownPath(std::string(kServerSettingsPath)) + " sets sv_realisticmode " + value +
         ": in that mode the server reads its statistics from " +
         platform::ShownPath(std::string(kRealisticWeaponsPath)) +
         ", so loadout's statistics are not used (loadout does not write that file).";
}

}  // namespace loadout
