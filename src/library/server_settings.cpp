#include "library/server_settings.h"

#include "library/game_layout.h"
#include "platform/text.h"

namespace loadout {

namespace {

// "net_port 24000" or "net_port "24000"": the value of a settings line of that name, or empty.
std::string_view SettingValue(std::string_view line, std::string_view name) {
  line = line.substr(0, line.find("//"));
  if (line.substr(0, name.size()) != name) return {};
  line.remove_prefix(name.size());
  if (line.empty() || (line[0] != ' ' && line[0] != '\t')) return {};
  const std::size_t start = line.find_first_not_of(" \t\"");
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  return line.substr(0, line.find_first_of(" \t\"\r"));
}

}  // namespace

std::string ServerSetting(platform::Files& files, std::string_view name) {
  platform::TextReader reader = files.OpenText(std::string(kServerSettingsPath));
  std::string value;
  while (reader.IsOpen() && !reader.AtEnd()) {
    const std::string line = reader.NextLine();
    if (const std::string_view set = SettingValue(line, name); !set.empty()) value = set;
  }
  return value;
}

bool ServerInRealisticMode(platform::Files& files) {
  return ServerSetting(files, "sv_realisticmode") == "1";
}

std::string RealisticModeText(platform::Files& files) {
  if (!ServerInRealisticMode(files)) return {};
  return platform::ShownPath(std::string(kServerSettingsPath)) +
         " sets sv_realisticmode 1: in that mode the server reads its statistics from " +
         platform::ShownPath(std::string(kRealisticWeaponsPath)) +
         ", so loadout's statistics are not used (loadout does not write that file).";
}

}  // namespace loadout
