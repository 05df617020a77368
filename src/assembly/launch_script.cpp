#include "assembly/launch_script.h"

#include "library/mod_name.h"

namespace loadout {

std::string LaunchScriptPath(const std::string& modName) {
  return modName + ".bat";
}

std::string LaunchScriptText(const std::string& modName) {
  std::string text;
  platform::AppendLine(text, "soldat.exe -mod " + modName);
  platform::AppendLine(text, "exit");
  return text;
}

platform::Result WriteLaunchScript(platform::Files& files, const std::string& modName) {
  const std::string refusal = ModNameRefusal(modName);
  if (!refusal.empty()) return platform::Result::Fail(refusal);
  return files.Replace(LaunchScriptPath(modName), LaunchScriptText(modName));
}

}  // namespace loadout
