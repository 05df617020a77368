/*
 * Answers two questions for commands on a mod, what it is called and whether its game folder
 * exists, through a file-access object made per call and dropped on return.
 */
#include "cli/mod_step.h"

#include "library/install_layout.h"

namespace loadout::cli {

void AddStepVerboseFlag(CLI::App& app, bool& verbose) {
  app.add_flag("--verbose", verbose,
               "Also print a line per file removed or put back (files kept, failures and the JSON "
               "document always name each)");
}

CheckedModName ModNameOf(const Context& context) {
  const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
  platform::Files& files = *filesMade;
  return ReadModDescription(files, context.library).ModName;
}

bool GameFolderMissing(const Context& context, const std::string& game) {
  // An empty path passes without a look at the disk and prints nothing.
  if (game.empty()) return false;
  const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
  platform::Files& files = *filesMade;
  // A path that exists but is no folder also counts as missing.
  if (files.IsFolder(game)) return false;
  context.err << "loadout-cli: the game folder \"" << game << "\" does not exist\n";
  return true;
}

}  // namespace loadout::cli
