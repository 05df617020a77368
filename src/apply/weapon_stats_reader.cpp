#include "apply/weapon_stats_reader.h"

#include <string_view>

#include "library/slot_table.h"
#include "library/stat_rules.h"

namespace loadout {

std::vector<std::string> StatsOfWeapon(const std::string& statsText, int slot) {
  std::vector<std::string> values(kStatRules.size());
  const std::string_view section = SlotAt(slot).section;
  bool inside = false;
  const std::string_view text = statsText;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      inside = line == section;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inside || equals == std::string::npos) continue;
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      if (line.compare(0, equals, kStatRules[k].key) == 0 && equals == kStatRules[k].key.size()) {
        values[k] = std::string(line.substr(equals + 1));
      }
    }
  }
  return values;
}

}  // namespace loadout
