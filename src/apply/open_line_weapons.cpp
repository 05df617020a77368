#include "apply/open_line_weapons.h"

#include <cctype>

#include "apply/weapon_order.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"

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
  return line == GameLine::kOpen ? CheckOpenLineStats(values) : CheckStats(values);
}

OpenLineWeapons OpenLineWeaponsText(const std::string& modName,
                                    const PerSlot<std::vector<std::string>>& values) {
  OpenLineWeapons weapons;
  std::string& text = weapons.text;
  text = "[Info]\nName=" + modName + "\nVersion=1\n";
  for (const WeaponEntry& weapon : kWeaponOrder) {
    if (weapon.slot == 0) continue;
    const std::string_view section = SlotAt(weapon.slot).section;
    text += "\n";
    text.append(section);
    text += "\n";
    const std::vector<std::string>& lines = values[weapon.slot];
    for (std::size_t k = 0; k < kStatRules.size() && k < lines.size(); ++k) {
      const std::string_view key = kStatRules[k].key;
      const std::optional<std::string> converted = OpenLineStatValue(key, lines[k]);
      if (converted) {
        text.append(key);
        text += "=" + *converted + "\n";
      } else if (!lines[k].empty() && key != "MovementAcc") {
        weapons.notConverted.push_back(std::string(section) + " " + std::string(key) + "=" +
                                       lines[k]);
      }
    }
  }
  return weapons;
}

}  // namespace loadout
