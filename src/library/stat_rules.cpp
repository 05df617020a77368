#include "library/stat_rules.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace loadout {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal integer with an optional sign, as the game's integer reader takes it.
bool ReadInteger(std::string_view text, std::int64_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() &&
         value >= INT32_MIN && value <= INT32_MAX;
}

// Digits with at most one "." among them, and an exponent: what the game's reader of
// floating-point numbers takes with "." as its decimal separator.
bool IsReal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

std::string Trimmed(const std::string& value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0;
  std::size_t last = value.size();
  while (first < last && blank(value[first])) ++first;
  while (last > first && blank(value[last - 1])) --last;
  return value.substr(first, last - first);
}

// What an integer becomes in a field of `bits` bits, with or without a sign.
std::int64_t Wrapped(std::int64_t value, int bits, bool sign) {
  const std::int64_t span = std::int64_t{1} << bits;
  std::int64_t wrapped = ((value % span) + span) % span;
  if (sign && wrapped >= span / 2) wrapped -= span;
  return wrapped;
}

}  // namespace

std::vector<StatFinding> CheckStatValue(std::size_t line, const std::string& value) {
  std::vector<StatFinding> findings;
  if (value.empty()) return findings;  // the game's default
  const StatRule& rule = kStatRules[line];
  const std::string key(rule.key);
  const auto find = [&](bool error, std::string message) {
    findings.push_back({line, value, error, key + " \"" + value + "\": " + std::move(message)});
  };
  const std::string text = Trimmed(value);
  if (text != value) find(false, "spaces around the value");
  if (text.empty()) return findings;

  if (rule.type == StatType::kReal) {
    if (!IsReal(text)) {
      find(true, "not a number to the game (\".\" before the decimals): it reports Value \"" + key +
                     "\" is not a number and rejects the weapon file");
    }
    return findings;
  }
  std::int64_t number = 0;
  if (!ReadInteger(text, number)) {
    find(true, "not a whole number: the game reports Value \"" + key +
                   "\" is not a number and rejects the weapon file");
    return findings;
  }
  const int bits = rule.type == StatType::kByte ? 8 : 16;
  const bool sign = rule.type == StatType::kSmallInt;
  const std::int64_t read = Wrapped(number, bits, sign);
  if (read != number) {
    const std::int64_t low = sign ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t high =
        sign ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    find(false, "the game reads " + std::to_string(read) + " (it takes " + std::to_string(low) +
                    " to " + std::to_string(high) + ")");
  }
  if (key == "BulletStyle" && (read < kFirstBulletStyle || read > kLastBulletStyle)) {
    find(false, "the game knows bullet styles " + std::to_string(kFirstBulletStyle) + " to " +
                    std::to_string(kLastBulletStyle));
  }
  return findings;
}

std::vector<StatFinding> CheckStats(const std::vector<std::string>& values) {
  std::vector<StatFinding> findings;
  for (std::size_t line = 0; line < values.size() && line < kStatRules.size(); ++line) {
    for (StatFinding& finding : CheckStatValue(line, values[line])) {
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

}  // namespace loadout
