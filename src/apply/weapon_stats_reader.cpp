#include "apply/weapon_stats_reader.h"

#include <string_view>

#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "platform/text.h"

namespace loadout {

namespace {

// The game's reader drops every character up to and including space at either end.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// The section a "[name]" line opens, trimmed; empty for a line that opens none.
std::string_view SectionOf(std::string_view line) {
  line = Trimmed(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return {};
  return Trimmed(line.substr(1, line.size() - 2));
}

// Takes one line of the weapon's section into `stats`; `taken` says which of the nine have a
// value already.
void TakeLine(std::string_view line, WeaponStats& stats, std::vector<bool>& taken) {
  const std::string_view content = Trimmed(line);
  // Blank lines and comments say nothing.
  if (content.empty() || content.front() == ';') return;
  const std::size_t equals = content.find('=');
  const std::string shown(content);
  if (equals == std::string_view::npos) {
    stats.notTaken.push_back(shown + " (no key and value)");
    return;
  }
  const std::string_view key = Trimmed(content.substr(0, equals));
  for (std::size_t k = 0; k < kStatRules.size(); ++k) {
    if (!platform::EqualIgnoringAsciiCase(key, kStatRules[k].key)) continue;
    if (taken[k]) {
      stats.notTaken.push_back(shown + " (a second " + std::string(kStatRules[k].key) +
                               ": the game reads the first)");
    } else {
      stats.values[k] = std::string(Trimmed(content.substr(equals + 1)));
      taken[k] = true;
    }
    return;
  }
  stats.notTaken.push_back(shown + " (not one of the nine statistics a variant holds)");
}

}  // namespace

WeaponStats ReadWeaponStats(const std::string& statsText, int slot) {
  WeaponStats stats;
  stats.values.resize(kStatRules.size());
  std::vector<bool> taken(kStatRules.size(), false);
  if (!IsWeaponSlot(slot)) return stats;  // a team has no section
  std::string_view section = SlotAt(slot).section;
  section = section.substr(1, section.size() - 2);  // without its brackets
  bool inside = false;
  const std::string_view text = statsText;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const std::string_view opened = SectionOf(line); !opened.empty()) {
      // A second section of the weapon's name adds to the first, as the game reads them.
      inside = platform::EqualIgnoringAsciiCase(opened, section);
      stats.sectionFound = stats.sectionFound || inside;
      continue;
    }
    if (inside) TakeLine(line, stats, taken);
  }
  for (std::size_t k = 0; stats.sectionFound && k < kStatRules.size(); ++k) {
    if (!taken[k]) stats.absent.emplace_back(kStatRules[k].key);
  }
  return stats;
}

std::vector<std::string> StatsOfWeapon(const std::string& statsText, int slot) {
  return ReadWeaponStats(statsText, slot).values;
}

}  // namespace loadout
