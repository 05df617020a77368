// status: what the mod's record and history say of it now.
#include "cli/command.h"
#include "cli/mod_step.h"
#include "cli/output.h"
#include "history/history_words.h"
#include "history/mod_status.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/server_settings.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// Reports what is recorded of a mod, without changing it, for whichever game line is in use. Run
// reads the mod folder's status first and then, on the open line, replaces its record with what
// that line's own record says. The merged status, the open line's files and the openApplied flag
// then go to one of two printers. Both printers take openApplied because the record's Apply count
// alone cannot tell whether the open line was ever applied.
class StatusCommand : public ModCommand {
 public:
  const char* Name() const override { return "status"; }
  const char* Description() const override {
    return "What loadout's record says of the mod: SLOT<tab>WEAPON<tab>VARIANT applied last, "
           "modified-weapons<tab>on|off, then left<tab>PATH<tab>SOURCE<tab>unchanged|changed for "
           "each file an earlier variant left; record<tab>none without a record. Then "
           "step<tab>N<tab>WHAT<tab>FILES<tab>BYTES for each step the history keeps, oldest first; "
           "last, "
           "line<tab>classic|open, the game line served (the mod folder or the archive NAME.smod). "
           "On the open line the selection is the one the archive was last built from, and "
           "archive<tab>PATH<tab>STATE and server-file<tab>PATH<tab>STATE follow, STATE being "
           "written (as loadout wrote it), changed (since), absent or not-written (the user's "
           "own, or none)";
  }
  void AddOptions(CLI::App& app) override {
    ModCommand::AddOptions(app);
    AddLongFlag(app, longForm_);
    AddLineOption(app, line_);
  }

  // Per slot the variant applied last, then the files that earlier variants left in the mod.
  int Run(const Context& context) override {
    if (GameFolderMissing(context, game_)) return kExitUsage;
    const CheckedModName modName = ModNameOf(context);
    // The name goes into the reads and the shown paths below, so a refused one must end here, with
    // its reason on err.
    if (!modName.Usable()) {
      context.err << "loadout-cli: " << modName.Refusal() << "\n";
      return kExitUsage;
    }
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn(game_);
    platform::Files& files = *filesMade;
    // Read on both lines: the open line replaces the record and drops the left files, but the
    // history steps printed later still come from here.
    ModStatus status = ReadModStatus(files, modName.Text(), SelectionFilePath(context.library));
    const GameLine line = LineOf(files, line_);
    std::vector<OpenLineFileState> openFiles;
    bool openApplied = false;
    if (line == GameLine::kOpen) {
      const OpenLineStatus open = ReadOpenLineStatus(files, modName.Text());
      // What the open line applied is in that line's record; the mod folder's says nothing of it.
      status.record = ModRecord();
      // Without an applied selection the fresh record stays as it is and openApplied stays false,
      // which the text form prints as "record<tab>none".
      if (open.applied) status.record.lastApplied = *open.applied;
      // These files were left in the mod folder by Applies there, so they say nothing about the
      // open line. status.history is kept on purpose of the output: its steps are printed for
      // either line.
      status.left.clear();
      openFiles = open.files;
      openApplied = open.applied.has_value();
    }
    if (json_) {
      PrintStatusJson(context.out, modName.Text(), line, status, openFiles, openApplied);
    } else {
      PrintStatus(context.out, status, openApplied);
      for (const OpenLineFileState& file : openFiles) {
        // One path stands for the server file; each other entry is labelled as an archive.
        context.out << (file.path == kOpenLineWeaponsPath ? "server-file\t" : "archive\t")
                    << ShownPath(file.path) << "\t" << file.state << "\n";
      }
      // The text is looked up on either line but printed only on the open one, and an empty text
      // prints no line at all.
      if (const std::string realistic = RealisticModeText(files);
          line == GameLine::kOpen && !realistic.empty()) {
        context.out << "realistic-mode\t" << realistic << "\n";
      }
      // Kept last, as the command's description promises to those who read the output line by
      // line.
      context.out << "line\t" << GameLineName(line) << "\n";
    }
    return kExitOk;
  }

 private:
  // record<tab>none, or the selection applied last and a left<tab>… line per file it left.
  // `openApplied`: the open line's record names the selection applied last.
  static void PrintStatus(std::ostream& out, const ModStatus& status, bool openApplied) {
    // Both tests are needed: on the open line the record was reset, so its count of Applies is no
    // sign of a selection, and openApplied decides. On the classic line openApplied is false and
    // the count decides.
    if (status.record.applies == 0 && !openApplied) {
      out << "record\tnone\n";
    } else {
      PrintSelection(out, status.record.lastApplied);
    }
    // Refused entries, left files and steps are printed even after "record<tab>none", since each
    // list can have content of its own.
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
                              const ModStatus& status,
                              const std::vector<OpenLineFileState>& openFiles, bool openApplied) {
    const ModRecord& record = status.record;
    // The same rule as in PrintStatus, so "recorded" is false exactly when the text form says
    // "record<tab>none".
    const bool known = record.applies > 0 || openApplied;
    json history = json::array();
    for (const HistoryStep& step : status.history) history.push_back(StepJson(step));
    json left = json::array();
    for (const LeftFile& file : status.left) {
      // A source above 0 is a slot number and is given as such; other sources have no slot and
      // give null. Source 3 gives "slot": 3, source 0 gives "slot": null, while "source" holds
      // words in both cases.
      left.push_back({{"path", ShownPath(file.path)},
                      {"source", SourceWords(file.file.source, file.file.variant)},
                      {"slot", file.file.source > 0 ? json(file.file.source) : json(nullptr)},
                      {"variant", file.file.variant},
                      {"changed", file.changed}});
    }
    json open = json::array();
    for (const OpenLineFileState& file : openFiles) {
      open.push_back({{"path", ShownPath(file.path)}, {"state", file.state}});
    }
    // Every key is present on either line, so readers need not test for them. On the classic line
    // "openLineFiles" is an empty array, and without a known selection "lastApplied" is an empty
    // array too, not null.
    PrintJson(out, {{"line", GameLineName(line)},
                    {"modFolder", ShownPath(ModOutputDir(modName))},
                    {"openLineFiles", open},
                    {"recorded", known},
                    // The open line's record counts no Applies.
                    {"applies", line == GameLine::kOpen ? json(nullptr) : json(record.applies)},
                    {"lastApplied", known ? SelectionJson(record.lastApplied) : json::array()},
                    {"modifiedWeapons", record.lastApplied.useModifiedWeapons},
                    {"refusedEntries", record.refusedEntries},
                    {"left", left},
                    {"history", history}});
  }

  bool longForm_ = false;
  // Stays empty unless the option is given; LineOf receives it either way and settles the line.
  std::string line_;
};

}  // namespace

std::unique_ptr<Command> NewStatusCommand() {
  return std::make_unique<StatusCommand>();
}

}  // namespace loadout::cli
