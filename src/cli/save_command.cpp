// save: the stored selection into a file of the user's choosing, a preset.
#include "cli/command.h"
#include "library/selection.h"

namespace loadout::cli {

namespace {

// Writes the stored selection to the file named on the command line. Settle makes that path
// absolute, then Run reads the selection, turns down a folder as the target and writes. Both
// failures go to err with kExitFailed, and the one line on out appears only after the write is
// done.
class SaveCommand : public Command {
 public:
  const char* Name() const override { return "save"; }
  const char* Description() const override {
    return "Write the stored selection to FILE, in the selection file's own format: a preset to "
           "keep or share, for apply --selection FILE";
  }
  void AddOptions(CLI::App& app) override {
    app.add_option("FILE", file_, "The file to write; an existing one is replaced")->required();
  }
  // The empty string returned means there is nothing to object to; FILE itself is already required
  // by the parser.
  std::string Settle() override {
    MakeAbsolute(file_);
    return {};
  }

  int Run(const Context& context) override {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    ModSelection selection;
    ReadSelectionFile(files, context.library, selection);
    // Asked before writing, so the user is told that the path is a folder instead of getting a
    // write error's reason.
    if (files.IsFolder(file_)) {
      context.err << "loadout-cli: \"" << file_ << "\" is a folder\n";
      return kExitFailed;
    }
    const platform::Result written = WriteSelectionTo(files, file_, selection);
    if (!written.Done()) {
      context.err << "loadout-cli: cannot write \"" << file_ << "\": " << written.reason << "\n";
      return kExitFailed;
    }
    context.out << "Saved the stored selection to " << file_ << "\n";
    return kExitOk;
  }

 private:
  std::string file_;
};

}  // namespace

std::unique_ptr<Command> NewSaveCommand() {
  return std::make_unique<SaveCommand>();
}

}  // namespace loadout::cli
