// check: what Apply would lack for a selection, or with --all every variant of the library.
#include "apply/apply.h"
#include "check/library_check.h"
#include "cli/command.h"
#include "cli/output.h"
#include "cli/selection_input.h"
#include "library/game_layout.h"
#include "library/server_settings.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// Holds the parsed options of one check and runs it. AddOptions binds the fields to CLI11, Settle
// refuses contradictions once they are filled, and Run then either checks the library or compares
// one selection with what its variants hold. The order matters: Run takes the options as already
// settled.
class CheckCommand : public Command {
 public:
  const char* Name() const override { return "check"; }
  const char* Description() const override {
    return "Write nothing; list what Apply would lack: SLOT<tab>VARIANT<tab>FILE per file a "
           "chosen variant lacks, SLOT<tab><tab>(no variant chosen) per empty slot, "
           "stats<tab>… per statistic the game would reject or misread (on the open line, as its "
           "server reads the converted value), "
           "picture<tab>SLOT<tab>VARIANT<tab>FILE<tab>PROBLEM per picture that cannot be drawn, "
           "stops-game<tab>… per file the game would hang or stop on (Apply refuses it), "
           "file<tab>… per sound the game cannot load or animation it misreads, "
           "then mod-folder<tab>PATH<tab>present|absent. Exit 0 when nothing lacks, 1 otherwise, "
           "2 as for apply. With --all, the whole library instead";
  }
  // CLI11 keeps references to these fields and fills them during the parse, so the object must
  // stay in place until then.
  void AddOptions(CLI::App& app) override {
    selection_.Add(app, false);
    app.add_flag("--all", all_,
                 "Check every variant of every slot as the window and Apply read it (files, "
                 "pictures, name.txt, stats.ini), folders that are no slot, mod.ini and "
                 "icon.ico: one line per finding with what to do; exit 1 on any error");
    app.add_flag("--long", longForm_, "Name the slot's weapon or team in a column after the slot");
    AddLineOption(app, line_);
  }
  // Returns the usage error, or empty when the options go together. The selection's own
  // contradictions are told first.
  std::string Settle() override {
    if (std::string contradiction = selection_.Settle(); !contradiction.empty()) {
      return contradiction;
    }
    // "--all --long" is refused too, since the columns of --long exist only in the listing for one
    // selection. --json and --line still count with --all, as CheckAll reads them.
    if (all_ && (selection_.Any() || longForm_)) {
      return "--all checks the whole library; it takes no selection, --set or weapon flags";
    }
    return {};
  }

  int Run(const Context& context) override {
    // Comes before SelectionFor, so a faulty stored selection does not keep the library from being
    // checked.
    if (all_) return CheckAll(context);
    std::string usageError;
    ApplyInput input = SelectionFor(context, selection_, usageError);
    if (!usageError.empty()) return UsageFailure(context.err, usageError, Name());
    // Owns the file access that `files` and `game_` point into, so it has to live until the output
    // is written.
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn(selection_.game);
    platform::Files& files = *filesMade;
    // PrintCheck reads the game folder through this pointer. It is valid only while Run is active,
    // so nothing may use it afterwards.
    game_ = &files;
    // Must be settled before the lookup and before ModPlacePath, as both work for the line given
    // in `input`.
    input.line = LineOf(files, line_);
    ApplyReport report = FindLackingFiles(files, input);
    report.refusal = input.modName.Refusal();
    if (report.Refused()) {
      // No place is looked up for a refused name, so the mod is reported as absent.
      if (selection_.json) PrintCheckJson(context.out, input, report, false);
      context.err << "loadout-cli: " << report.refusal << " Apply would write nothing.\n";
      return kExitUsage;
    }
    const std::string place = ModPlacePath(input.modName.Text(), input.line);
    // On the open line the mod is a single archive file, on the classic line a folder; testing for
    // the wrong kind would report a mod that exists as absent.
    const bool modFolderPresent =
        input.line == GameLine::kOpen ? files.IsFile(place) : files.IsFolder(place);
    if (selection_.json) {
      PrintCheckJson(context.out, input, report, modFolderPresent);
    } else {
      PrintCheck(context.out, input, report, modFolderPresent);
    }
    return Complete(report) ? kExitOk : kExitFailed;
  }

 private:
  // Decides both the exit code and "complete" in the JSON, so the two agree. Statistic warnings
  // and file problems that do not stop the game are left out: one warning alone gives kExitOk, one
  // picture problem gives kExitFailed. Refused() is tested because a refused report may have
  // nothing to count.
  static bool Complete(const ApplyReport& report) {
    return !report.Refused() && report.LackingCount() == 0 && report.slotsWithoutVariant.empty() &&
           report.StatCount(true) == 0 && report.PictureCount() == 0 && report.FileCount(true) == 0;
  }

  // Every variant of every slot, and the library's own files.
  int CheckAll(const Context& context) const {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    // The library and the game folder are reached through separate objects; the game folder is
    // needed only to learn its line when --line is not given.
    const std::unique_ptr<platform::Files> gameMade = context.FilesIn(selection_.game);
    platform::Files& game = *gameMade;
    const LibraryCheckReport report = CheckLibrary(files, context.library, LineOf(game, line_));
    if (selection_.json) {
      PrintLibraryCheckJson(context.out, report);
    } else {
      context.out << LibraryCheckText(report);
    }
    return report.Count(true) == 0 ? kExitOk : kExitFailed;
  }

  // SLOT<tab>[WEAPON<tab>]VARIANT<tab>FILE per file, SLOT<tab>[WEAPON<tab>]<tab>(no variant chosen)
  // per empty slot, then mod-folder<tab>PATH<tab>present|absent.
  void PrintCheck(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                  bool modFolderPresent) const {
    // Begins a line of the listing, so that both kinds of line keep the same columns with and
    // without --long.
    const auto slotColumns = [&](int slot) {
      out << slot << "\t";
      if (longForm_) out << SlotAt(slot).weapon << "\t";
    };
    // Slots count from 1, as in the output and in --set.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (input.selection.Variant(slot).empty()) {
        slotColumns(slot);
        // The leading tab leaves the variant column empty, so slot 3 gives "3", an empty field and
        // the remark in the place of the file.
        out << "\t(no variant chosen)\n";
        continue;
      }
      for (const std::string& file : report.lacking[slot]) {
        slotColumns(slot);
        out << input.selection.Variant(slot) << "\t" << ShownPath(file) << "\n";
      }
    }
    PrintStatFindings(out, input, report);
    PrintFileFindings(out, input, report);
    // The text is asked for in either case, but the line appears only for the open line and only
    // when there is something to say.
    if (const std::string realistic = RealisticModeText(*game_);
        input.line == GameLine::kOpen && !realistic.empty()) {
      out << "realistic-mode\t" << realistic << "\n";
    }
    out << "mod-folder\t" << ShownPath(ModPlacePath(input.modName.Text(), input.line)) << "\t"
        << (modFolderPresent ? "present" : "absent") << "\n";
  }

  static void PrintCheckJson(std::ostream& out, const ApplyInput& input, const ApplyReport& report,
                             bool modFolderPresent) {
    // Starts from the report on the selection; update() then adds the keys of a check and replaces
    // any of the same name.
    json document = SelectionReportJson(input, report);
    document.update({
        {"complete", Complete(report)},
        {"modFolderPresent", modFolderPresent},
        {"counts",
         {{"lacking", report.LackingCount()},
          {"slotsWithoutVariant", report.slotsWithoutVariant.size()},
          {"statisticErrors", report.StatCount(true)},
          {"statisticWarnings", report.StatCount(false)},
          {"pictures", report.PictureCount()},
          {"filesStoppingGame", report.FileCount(true)},
          {"fileProblems", report.FileCount(false)}}},
        {"pictures", PicturesJson(input, report)},
        {"files", FilesJson(input, report)},
    });
    PrintJson(out, document);
  }

  static json PicturesJson(const ApplyInput& input, const ApplyReport& report) {
    // An explicit array, so that no findings give [] and not null.
    json pictures = json::array();
    // Flattens the findings per slot into one list. Each entry repeats its slot and variant, so it
    // can be read alone.
    for (const auto [slot, findings] : report.pictureFindings) {
      for (const PictureFinding& finding : findings) {
        pictures.push_back({{"slot", slot},
                            {"variant", input.selection.Variant(slot)},
                            {"file", ShownPath(finding.file)},
                            {"problem", finding.problem}});
      }
    }
    return pictures;
  }

  static json FilesJson(const ApplyInput& input, const ApplyReport& report) {
    json files = json::array();
    for (const auto [slot, findings] : report.fileFindings) {
      for (const FileProblem& finding : findings) {
        // "stopsGame" divides the entries as "filesStoppingGame" and "fileProblems" do in the
        // counts; only those with true make the check fail.
        files.push_back({{"slot", slot},
                         {"variant", input.selection.Variant(slot)},
                         {"file", finding.file},
                         {"stopsGame", finding.stopsGame},
                         {"problem", finding.what}});
      }
    }
    return files;
  }

  static void PrintLibraryCheckJson(std::ostream& out, const LibraryCheckReport& report) {
    json findings = json::array();
    for (const LibraryFinding& finding : report.findings) {
      findings.push_back({{"severity", finding.error ? "error" : "warning"},
                          {"slot", finding.slot == 0 ? json(nullptr) : json(finding.slot)},
                          {"folder", TextOrNull(finding.folder)},
                          {"variant", TextOrNull(finding.variant)},
                          {"file", PathOrNull(finding.file)},
                          {"what", finding.what},
                          {"todo", finding.todo},
                          {"text", FindingLine(finding)}});
    }
    PrintJson(out, {{"variants", report.variants},
                    {"errors", report.Count(true)},
                    {"warnings", report.Count(false)},
                    {"findings", findings}});
  }

  std::string line_;                 // the game folder's served line when empty
  platform::Files* game_ = nullptr;  // the game folder of the check running
  // Also carries the game folder and the --json flag, which CheckAll uses though it takes no
  // selection.
  SelectionOptions selection_;
  bool all_ = false;
  bool longForm_ = false;
};

}  // namespace

// The class is local to its source, so this is how the list of commands gets one. Each call gives
// a fresh object with its options unset.
std::unique_ptr<Command> NewCheckCommand() {
  return std::make_unique<CheckCommand>();
}

}  // namespace loadout::cli
