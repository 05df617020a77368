#include "play/launch_script.h"

#include "library/game_layout.h"
#include "library/game_line.h"
#include "platform/text.h"

namespace loadout {

std::string LaunchScriptText(const std::string& modName) {
  std::string text;
  // The command interpreter splits at spaces: a name with one reaches the game quoted, as one
  // argument. The mod name rule allows no quote in it.
  const bool spaced = modName.find(' ') != std::string::npos;
  platform::AppendLine(
      text, std::string(kGameProgram) + " -mod " + (spaced ? "\"" + modName + "\"" : modName));
  platform::AppendLine(text, "exit");
  return text;
}

platform::Result Play(platform::Files& files, const CheckedModName& modName,
                      const OpenScriptFunction& open) {
  if (!modName.Usable()) return platform::Result::Fail(modName.Refusal());
  // The script would fail where no one sees it, and the window would already be gone.
  if (!files.IsFile(std::string(kGameProgram))) {
    const std::string none =
        "there is no " + std::string(kGameProgram) + " in " + files.WorkingFolder();
    if (DetectGameLine(files) == GameLine::kOpen) {
      return platform::Result::Fail(
          none +
          ", the classic game's program: this folder holds the open-source game, so tick \"" +
          std::string(kOpenLineChoice) + "\" to build the mod as its archive and play it");
    }
    return platform::Result::Fail(none + ": start loadout from the game's folder");
  }
  // The game would start without the mod, or stop, and say nothing of why.
  if (!files.IsFolder(ModOutputDir(modName.Text()))) {
    return platform::Result::Absent("there is no mod folder " +
                                    platform::ShownPath(ModOutputDir(modName.Text())) +
                                    " yet: Apply makes it");
  }
  const std::string script = LaunchScriptPath(modName.Text());
  const platform::Result written = files.Replace(script, LaunchScriptText(modName.Text()));
  return written.Done() ? open(script) : written;
}

std::string NoModFolderQuestion(const std::string& reason) {
  return "The game would start without the mod: " + reason + ". Apply now, then start the game?";
}

std::string PlayFailedText(const std::string& reason) {
  return "Cannot start the game: " + reason;
}

}  // namespace loadout
