// The fields of the tool's own tab-separated records (a mod's record, a history step's index).
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loadout {

// The line's tab-separated fields, at most `count`: the last takes the rest of the line, so that
// a variant name may hold a tab.
inline std::vector<std::string_view> TabFields(std::string_view line,
                                               std::size_t count = std::string_view::npos) {
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) break;
    fields.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  fields.push_back(line);
  return fields;
}

// The whole of `text` as a number, and nothing else.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

inline std::string Hex(std::uint64_t value) {
  char buffer[17];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  return std::string(buffer, end);
}

}  // namespace loadout
