/*
 * Finds what the game would refuse or misread in weapon statistics, going by the number types in
 * kStatRules. CheckStats hands each line to CheckStatValue, which trims the value and passes it by
 * its rule's type to CheckReal or CheckInteger. Both report through one callback, which appends a
 * finding with the key and the value as written. IsReal and ReadInteger also serve ReadsAsReal and
 * ReadsAsInteger, which answer yes or no without a message.
 */
#include "library/stat_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace loadout {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A whole number as the game's integer reader takes it: an optional sign, then decimal digits,
// or "$" or "0x" and hexadecimal ones, "&" and octal ones, "%" and binary ones. `base` is the one
// it was written in. Past 64 bits the number is refused.
bool ReadInteger(std::string_view text, std::int64_t& value, int& base) {
  // The sign comes off first, so it may stand before a base mark: "-$10" is -16. A second sign
  // fails, since from_chars takes no "+" and, for an unsigned type, no "-".
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  } else if (!text.empty() && text.front() == '&') {
    base = 8;
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '%') {
    base = 2;
    text.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // from_chars stops at the first character that is no digit of the base, so `end` is compared
  // too: "12a" would otherwise pass as 12. A sign or base mark with nothing behind it is refused
  // as empty.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
  // The negative side reaches one further, to -2^63. That magnitude does not fit a signed 64-bit
  // number, so the negation below is done unsigned and converted last.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  if (magnitude > limit) return false;
  value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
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
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." fails.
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

// The game's reader drops every character up to and including space at either end.
bool Blank(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and so count as
  // blank.
  return static_cast<unsigned char>(c) <= ' ';
}

std::string Trimmed(const std::string& value) {
  const auto blank = Blank;
  std::size_t first = 0;
  std::size_t last = value.size();
  while (first < last && blank(value[first])) ++first;
  while (last > first && blank(value[last - 1])) --last;
  return value.substr(first, last - first);
}

// What an integer becomes in a field of `bits` bits, with or without a sign.
std::int64_t Wrapped(std::int64_t value, int bits, bool sign) {
  const std::int64_t span = std::int64_t{1} << bits;
  // The remainder of a negative number is negative or 0, so the span is added before the second
  // one: -1 in 8 bits gives 255, and 300 gives 44. With a sign, the upper half moves down: 40000
  // in 16 bits becomes 40000 - 65536 = -25536.
  std::int64_t wrapped = ((value % span) + span) % span;
  if (sign && wrapped >= span / 2) wrapped -= span;
  return wrapped;
}

// Words the game's reader takes as numbers of their own.
bool IsRealWord(const std::string& text) {
  // None of these holds a digit, so IsReal refuses them and ReadsAsReal has to ask here as well.
  // Case counts: "INF" is not among them.
  return text == "inf" || text == "-inf" || text == "nan" || text == ".";
}

// What the game makes of a floating-point value, `text` trimmed; `find` takes each finding.
template <typename Find>
void CheckReal(const std::string& key, const std::string& text, const Find& find) {
  if (text == "inf" || text == "-inf") {
    find(false, "the game reads " + text.substr(0, text.size() - 3) + "infinity");
  } else if (text == "nan") {
    find(false, "the game reads NaN, not a number, which no weapon can use");
  } else if (text == ".") {
    find(false, "the game reads 0");
  } else if (!IsReal(text)) {
    find(true, "not a number to the game (\".\" before the decimals): it reports Value \"" + key +
                   "\" is not a number and rejects the weapon file");
  } else if (const double number = std::strtod(text.c_str(), nullptr);
             std::fabs(number) > std::numeric_limits<float>::max()) {
    // strtod gives a double, which reaches far beyond the game's type: 1e39 is finite here yet
    // past the largest float.
    find(false, std::string("the game reads ") + (number < 0 ? "-" : "") +
                    "infinity: its numbers hold at most about 3.4e38");
  } else if (number != 0 &&
             std::fabs(number) < double{std::numeric_limits<float>::denorm_min()} / 2) {
    // The cut is half the smallest float, as a number above that half rounds up to that float and
    // not to 0.
    find(false, "the game reads 0: its numbers hold at least about 1.4e-45");
  }
}

// What the game makes of a whole number of `rule`'s type, `text` trimmed.
template <typename Find>
void CheckInteger(const StatRule& rule, const std::string& text, const Find& find) {
  const std::string key(rule.key);
  std::int64_t number = 0;
  int base = 10;
  if (!ReadInteger(text, number, base)) {
    find(true, "not a whole number: the game reports Value \"" + key +
                   "\" is not a number and rejects the weapon file");
    return;
  }
  if (base != 10) {
    const char* written = base == 16 ? "a hexadecimal" : base == 8 ? "an octal" : "a binary";
    find(false,
         std::string(written) + " number to the game, which reads " + std::to_string(number));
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
  // Judged on the number after wrapping: 257 becomes 1, a known style, and gets the range finding
  // alone, while 300 becomes 44 and gets both.
  if (key == "BulletStyle" && (read < kFirstBulletStyle || read > kLastBulletStyle)) {
    find(false, "the game knows bullet styles " + std::to_string(kFirstBulletStyle) + " to " +
                    std::to_string(kLastBulletStyle));
  }
}

}  // namespace

// `line` indexes kStatRules unchecked, so it must be below its size; CheckStats sees to that in
// its loop.
std::vector<StatFinding> CheckStatValue(std::size_t line, const std::string& value) {
  std::vector<StatFinding> findings;
  if (value.empty()) return findings;  // the game's default
  const StatRule& rule = kStatRules[line];
  const std::string key(rule.key);
  const auto find = [&](bool error, std::string message) {
    findings.push_back({line, value, error, key + " \"" + value + "\": " + std::move(message)});
  };
  const std::string text = Trimmed(value);
  if (text != value) {
    // This picks the wording alone: a tab passes as a space, while a carriage return left at the
    // end counts as a control character.
    const bool spaces = std::all_of(value.begin(), value.end(),
                                    [](char c) { return !Blank(c) || c == ' ' || c == '\t'; });
    find(false, spaces ? "spaces around the value"
                       : "control characters around the value, which the game drops");
  }
  if (text.empty()) return findings;
  if (rule.type == StatType::kReal) {
    CheckReal(key, text, find);
  } else {
    CheckInteger(rule, text, find);
  }
  return findings;
}

bool ReadsAsReal(const std::string& value) {
  const std::string text = Trimmed(value);
  return IsReal(text) || IsRealWord(text);
}

// Blanks behind the number make it fail, as ReadInteger wants the text used up: " 5" is read, "5 "
// is not. `value` is written on success alone.
bool ReadsAsInteger(std::string_view text, std::int64_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  int base = 10;
  return ReadInteger(text, value, base);
}

bool NamesItsKey(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return false;
  return std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(equals), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == ' ' || c == '\t';
  });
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
