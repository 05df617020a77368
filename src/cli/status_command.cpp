// status: what the mod's record and history say of it now.
#include "cli/command.h"
#include "cli/mod_step.h"
#include "cli/output.h"
#include "history/history_words.h"
#include "history/mod_status.h"
#include "library/install_layout.h"
#include "library/server_settings.h"
#include "platform/os_files.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

class StatusCommand : public ModCommand {
 public:
  const char* Name() const override { return "status"; }
  const char* Description() const override {
    return "What loadout's record says of the mod: SLOT<tab>WEAPON<tab>VARIANT applied last, "
           "modified-weapons<tab>on|off, then left<tab>PATH<tab>SOURCE<tab>unchanged|changed for "
           "each file an earlier variant left; record<tab>none without a record. Then "
           "step<tab>N<tab>WHAT<tab>FILES<tab>BYTES for each step the history keeps, oldest first; "
           "last, "
           "line<tab>classic|open, the game line served (the mod folder or the archive NAME.smod)";
  }
  void AddOptions(CLI::App& app) override {
    ModCommand::AddOptions(app);
    AddLongFlag(app, longForm_);
    AddLineOption(app, line_);
  }

  // Per slot the variant applied last, then the files that earlier variants left in the mod.
  int Run(const Context& context) override {
    if (GameFolderMissing(context, game_)) return kExitUsage;
    const CheckedModName modName = ModNameOf(context.library);
    if (!modName.Usable()) {
      context.err << "loadout-cli: " << modName.Refusal() << "\n";
      return kExitUsage;
    }
    platform::OsFiles files(game_);
    const ModStatus status =
        ReadModStatus(files, modName.Text(), SelectionFilePath(context.library));
    const GameLine line = LineOf(files, line_);
    if (json_) {
      PrintStatusJson(context.out, modName.Text(), line, status);
    } else {
      PrintStatus(context.out, status);
      if (const std::string realistic = RealisticModeText(files);
          line == GameLine::kOpen && !realistic.empty()) {
        context.out << "realistic-mode\t" << realistic << "\n";
      }
      context.out << "line\t" << GameLineName(line) << "\n";
    }
    return kExitOk;
  }

 private:
  // record<tab>none, or the selection applied last and a left<tab>… line per file it left.
  static void PrintStatus(std::ostream& out, const ModStatus& status) {
    if (status.record.applies == 0) {
      out << "record\tnone\n";
    } else {
      PrintSelection(out, status.record.lastApplied);
    }
    for (const std::string& entry : status.record.refusedEntries) {
      out << "refused\t" << entry << "\n";
    }
    for (const LeftFile& file : status.left) {
      out << "left\t" << ShownPath(file.path) << "\t"
          << SourceWords(file.file.source, file.file.variant) << "\t"
          << (file.changed ? "changed" : "unchanged") << "\n";
    }
    for (const HistoryStep& step : status.history) {
      out << "step\t" << step.number << "\t" << StepWords(step) << "\t" << step.filesKept
          << " files\t" << step.bytesKept << " bytes\n";
    }
  }

  static void PrintStatusJson(std::ostream& out, const std::string& modName, GameLine line,
                              const ModStatus& status) {
    const ModRecord& record = status.record;
    const bool known = record.applies > 0;
    json history = json::array();
    for (const HistoryStep& step : status.history) history.push_back(StepJson(step));
    json left = json::array();
    for (const LeftFile& file : status.left) {
      left.push_back({{"path", ShownPath(file.path)},
                      {"source", SourceWords(file.file.source, file.file.variant)},
                      {"slot", file.file.source > 0 ? json(file.file.source) : json(nullptr)},
                      {"variant", file.file.variant},
                      {"changed", file.changed}});
    }
    PrintJson(out, {{"line", GameLineName(line)},
                    {"modFolder", ShownPath(ModOutputDir(modName))},
                    {"recorded", known},
                    {"applies", record.applies},
                    {"lastApplied", known ? SelectionJson(record.lastApplied) : json::array()},
                    {"modifiedWeapons", record.lastApplied.useModifiedWeapons},
                    {"refusedEntries", record.refusedEntries},
                    {"left", left},
                    {"history", history}});
  }

  bool longForm_ = false;
  std::string line_;
};

}  // namespace

std::unique_ptr<Command> NewStatusCommand() {
  return std::make_unique<StatusCommand>();
}

}  // namespace loadout::cli
