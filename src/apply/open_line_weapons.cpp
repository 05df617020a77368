#include "apply/open_line_weapons.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "apply/weapon_order.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "platform/text.h"

namespace loadout {

namespace {

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// `value` with its decimal point moved `places` to the left, written without needless zeros
// ("181" by 2 gives "1.81", "150000" gives "1500", "46.8" gives "0.468"); nothing for what is no
// plain decimal number. Exact: no floating point on the way.
std::optional<std::string> ShiftLeft(std::string_view value, std::size_t places) {
  std::string_view sign;
  if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
    sign = value.substr(0, value[0] == '-' ? 1 : 0);
    value.remove_prefix(1);
  }
  const std::size_t point = value.find('.');
  const std::string_view whole = value.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
  // With `places` zeros in front, the moved point lies where the whole part ended.
  const std::string digits = std::string(places, '0') + std::string(whole) + std::string(fraction);
  std::string integer = digits.substr(0, whole.size());
  std::string decimals = digits.substr(whole.size());
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  decimals.erase(std::min(decimals.find_last_not_of('0') + 1, decimals.size()));
  if (integer.empty()) integer = "0";
  const bool zero = integer == "0" && decimals.empty();
  return (zero ? std::string() : std::string(sign)) + integer +
         (decimals.empty() ? "" : "." + decimals);
}

}  // namespace

std::optional<std::string> OpenLineStatValue(std::string_view key, std::string_view value) {
  if (value.empty() || key == "MovementAcc") return std::nullopt;
  if (key == "Damage") return ShiftLeft(value, 2);
  if (key == "Speed") return ShiftLeft(value, 1);
  const std::string_view digits = value.substr(value[0] == '-' ? 1 : 0);
  if (digits.empty() || !AllDigits(digits)) return std::nullopt;
  return std::string(value);
}

std::vector<StatFinding> CheckOpenLineStats(const std::vector<std::string>& values) {
  std::vector<StatFinding> findings;
  for (std::size_t line = 0; line < values.size() && line < kStatRules.size(); ++line) {
    const std::string_view key = kStatRules[line].key;
    const std::string& value = values[line];
    if (value.empty() || key == "MovementAcc") continue;
    const std::optional<std::string> converted = OpenLineStatValue(key, value);
    if (!converted) {
      findings.push_back({line, value, false,
                          std::string(key) + " \"" + value +
                              "\": no plain decimal number, so it is left out of the server's "
                              "statistics file, and the server keeps its own value"});
      continue;
    }
    // The message names the value as the server reads it, converted.
    for (StatFinding finding : CheckStatValue(line, *converted)) {
      finding.value = value;
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

std::vector<StatFinding> CheckStatsFor(GameLine line, const std::vector<std::string>& values) {
  // A line that names its key is told as such, on either line, and judged no further.
  std::vector<std::string> unkeyed = values;
  std::vector<StatFinding> findings;
  for (std::size_t at = 0; at < values.size() && at < kStatRules.size(); ++at) {
    if (!NamesItsKey(values[at])) continue;
    unkeyed[at].clear();
    findings.push_back(
        {at, values[at], line == GameLine::kClassic,
         std::string(kStatRules[at].key) + " \"" + values[at] +
             "\": names its key, where a variant's statistics file holds the value alone" +
             (line == GameLine::kOpen
                  ? ", so it is left out of the server's statistics file, and the server keeps "
                    "its own value"
                  : "; the game reads the whole line as the value, no number, and rejects the "
                    "weapon file")});
  }
  for (StatFinding& finding :
       line == GameLine::kOpen ? CheckOpenLineStats(unkeyed) : CheckStats(unkeyed)) {
    findings.push_back(std::move(finding));
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const StatFinding& a, const StatFinding& b) { return a.line < b.line; });
  return findings;
}

namespace {

// One key of the server's file as loadout sets it.
struct Setting {
  std::string section;  // without its brackets
  std::string key;
  std::string value;
  // [Info]'s keys: the server's own file keeps its own.
  bool onlyWhereMissing = false;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The server's reader takes sections and keys in any letter case.
std::string Folded(std::string_view text) {
  return platform::AsciiLower(Trimmed(text));
}

// The section a line opens ("[Ak-74]" gives "ak-74"), or nothing.
std::optional<std::string> SectionOf(std::string_view line) {
  line = Trimmed(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Folded(line.substr(1, line.size() - 2));
}

// A line of a settings file and the end it had ("\r\n", "\n", or none at the file's end).
struct TextLine {
  std::string body;
  std::string end;
};

std::vector<TextLine> SplitLines(const std::string& text) {
  std::vector<TextLine> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = text.find('\n', at);
    const std::size_t next = feed == std::string::npos ? text.size() : feed + 1;
    std::string body = text.substr(at, (feed == std::string::npos ? text.size() : feed) - at);
    std::string end = feed == std::string::npos ? "" : "\n";
    if (!body.empty() && body.back() == '\r' && !end.empty()) {
      body.pop_back();
      end = "\r\n";
    }
    lines.push_back({std::move(body), std::move(end)});
    at = next;
  }
  return lines;
}

// Writes each setting over the first line of its key in its section, marking it `placed`; gives
// the last line of each section that is not blank, by the section's folded name.
std::map<std::string, std::size_t> ReplaceKeys(std::vector<TextLine>& lines,
                                               const std::vector<Setting>& settings,
                                               std::vector<bool>& placed) {
  std::map<std::string, std::size_t> lastLine;
  std::string section;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view body = lines[i].body;
    if (const std::optional<std::string> opened = SectionOf(body)) {
      section = *opened;
      inSection = true;
      lastLine.emplace(section, i);
      continue;
    }
    if (!inSection || Trimmed(body).empty()) continue;
    lastLine[section] = i;
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string key = Folded(body.substr(0, equals));
    for (std::size_t j = 0; j < settings.size(); ++j) {
      if (placed[j] || Folded(settings[j].section) != section || Folded(settings[j].key) != key) {
        continue;
      }
      placed[j] = true;
      if (!settings[j].onlyWhereMissing) lines[i].body = settings[j].key + "=" + settings[j].value;
      break;
    }
  }
  return lastLine;
}

// `settings` written into `base` line by line: each replaces the first line of its key in its
// section, keeping that line's end; a key the section lacks goes after the section's last line
// that is not blank, and a section the file lacks at its end. Every other byte stays.
std::string Over(const std::string& base, const std::vector<Setting>& settings) {
  std::vector<TextLine> lines = SplitLines(base);
  const std::string newLine = base.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<bool> placed(settings.size(), false);
  const std::map<std::string, std::size_t> lastLine = ReplaceKeys(lines, settings, placed);
  std::map<std::size_t, std::string> added;  // after a line
  std::vector<std::string> newSections;
  std::map<std::string, std::string> newSectionKeys;
  for (std::size_t j = 0; j < settings.size(); ++j) {
    if (placed[j]) continue;
    const std::string line = settings[j].key + "=" + settings[j].value + newLine;
    const auto last = lastLine.find(Folded(settings[j].section));
    if (last != lastLine.end()) {
      added[last->second] += line;
    } else {
      auto [keys, first] = newSectionKeys.try_emplace(settings[j].section);
      if (first) newSections.push_back(settings[j].section);
      keys->second += line;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i].body;
    const auto more = added.find(i);
    text += lines[i].end.empty() && more != added.end() ? newLine : lines[i].end;
    if (more != added.end()) text += more->second;
  }
  for (const std::string& name : newSections) {
    if (!text.empty() && text.back() != '\n') text += newLine;
    if (!text.empty()) text += newLine;
    text += "[" + name + "]" + newLine + newSectionKeys[name];
  }
  return text;
}

}  // namespace

OpenLineWeapons OpenLineWeaponsText(const std::string& modName,
                                    const PerSlot<std::vector<std::string>>& values,
                                    const std::string* base) {
  OpenLineWeapons weapons;
  std::vector<Setting> settings = {{"Info", "Name", modName, true}, {"Info", "Version", "1", true}};
  for (const WeaponEntry& weapon : kWeaponOrder) {
    if (weapon.slot == 0) continue;
    std::string section(SlotAt(weapon.slot).section);
    section = section.substr(1, section.size() - 2);
    const std::vector<std::string>& lines = values[weapon.slot];
    for (std::size_t k = 0; k < kStatRules.size() && k < lines.size(); ++k) {
      const std::string key(kStatRules[k].key);
      const std::optional<std::string> converted = OpenLineStatValue(key, lines[k]);
      if (converted) {
        settings.push_back({section, key, *converted});
      } else if (!lines[k].empty() && key != "MovementAcc") {
        weapons.notConverted.push_back("[" + section + "] " + key + "=" + lines[k]);
      }
    }
    // A weapon whose variant sets nothing still has its section, as the whole file always had.
    if (base == nullptr && (settings.empty() || settings.back().section != section)) {
      settings.push_back({section, {}, {}});
    }
  }
  if (base != nullptr) {
    weapons.text = Over(*base, settings);
    return weapons;
  }
  // A file of its own: the server's built-in defaults stand for every key it does not set.
  std::string& text = weapons.text;
  std::string section;
  for (const Setting& setting : settings) {
    if (setting.section != section) {
      text += std::string(text.empty() ? "" : "\n") + "[" + setting.section + "]\n";
      section = setting.section;
    }
    if (!setting.key.empty()) text += setting.key + "=" + setting.value + "\n";
  }
  return weapons;
}

}  // namespace loadout
