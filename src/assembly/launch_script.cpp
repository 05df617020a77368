/*
 * Builds the text of the launch script, writes it to the working folder and has it opened.
 */
#include "assembly/launch_script.h"

#include "library/game_layout.h"

namespace loadout {

std::string LaunchScriptText(const std::string& modName) {
  std::string text;
  platform::AppendLine(text, "soldat.exe -mod " + modName);
  platform::AppendLine(text, "exit");
  return text;
}

// The name is checked before it becomes part of a path and a command line. `open` runs only once
// the script is written; otherwise the failed write is the result.
platform::Result Play(platform::Files& files, const CheckedModName& modName,
                      const OpenScriptFunction& open) {
  if (!modName.Usable()) return platform::Result::Fail(modName.Refusal());
  const std::string script = LaunchScriptPath(modName.Text());
  const platform::Result written = files.Replace(script, LaunchScriptText(modName.Text()));
  return written.Done() ? open(script) : written;
}

}  // namespace loadout
