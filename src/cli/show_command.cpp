// show: the stored selection.
#include "cli/command.h"
#include "cli/output.h"
#include "library/selection.h"

namespace loadout::cli {

namespace {

// Prints the stored selection, as text lines or as one JSON document. The parser fills the flags
// bound in AddOptions, then Run reads the selection into a fresh ModSelection and picks the form
// by json_. It writes nothing to disk.
class ShowCommand : public Command {
 public:
  const char* Name() const override { return "show"; }
  const char* Description() const override {
    return "The stored selection: SLOT<tab>WEAPON<tab>VARIANT for 16 slots, then "
           "modified-weapons<tab>on|off";
  }
  void AddOptions(CLI::App& app) override {
    AddLongFlag(app, longForm_);
    AddJsonFlag(app, json_);
  }

  int Run(const Context& context) override {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    ModSelection selection;
    ReadSelectionFile(files, context.library, selection);
    if (json_) {
      // The weapon switch stands beside the slots as a key of its own, just as the text form gives
      // it a line apart from the 16 slots.
      PrintJson(context.out, {{"slots", SelectionJson(selection)},
                              {"modifiedWeapons", selection.useModifiedWeapons}});
    } else {
      PrintSelection(context.out, selection);
    }
    return kExitOk;
  }

 private:
  bool longForm_ = false;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewShowCommand() {
  return std::make_unique<ShowCommand>();
}

}  // namespace loadout::cli
