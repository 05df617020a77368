// import: a mod folder into the library, as a variant per slot.
#include "cli/command.h"
#include "cli/output.h"
#include "import/import.h"
#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// Turns the parsed options into an ImportRequest, has ImportMod do the work, then uses the report
// twice: once to print it, once in ExitCode to choose the exit code and the message on err.
class ImportCommand : public Command {
 public:
  const char* Name() const override { return "import"; }
  const char* Description() const override {
    return "Take a mod folder into the library: for each slot whose files the mod holds, a "
           "variant NAME with those files, and for a weapon its statistics and name from the "
           "mod's lists. Each variant is built aside and moved into place whole; a name taken is "
           "refused unless --replace. Prints per slot what was taken and what the mod lacks, and "
           "the mod's files no slot reads. Exit 0 when done, 1 when a write failed or an Apply "
           "of the mod was running, 2 for a refused name, a name taken, a mod folder that is not "
           "there or lies in the library, or a usage error";
  }
  void AddOptions(CLI::App& app) override {
    app.add_option("MODFOLDER", folder_, "The mod folder to take in")->required();
    app.add_option("--variant", variant_, "The new variants' folder name")
        ->required()
        ->type_name("NAME");
    // The comma delimiter splits one argument, so "--slots 3,5" fills slots_ with 3 and 5; the
    // range is checked later, in Run.
    app.add_option("--slots", slots_,
                   "Only these slots (default: every slot the mod has files for)")
        ->delimiter(',')
        ->type_name("LIST");
    app.add_flag("--dry-run", dryRun_, "Write nothing; print what would be taken");
    app.add_flag("--replace", replace_, "Replace a variant of that name, whole");
    AddJsonFlag(app, json_, "Print the report as one JSON document");
  }
  std::string Settle() override {
    MakeAbsolute(folder_);
    return {};
  }

  int Run(const Context& context) override {
    ImportRequest request;
    request.libraryRoot = context.library;
    request.variant = variant_;
    request.dryRun = dryRun_;
    request.replace = replace_;
    // An empty slots_ marks nothing in slotsAsked, which stands for every slot. The range check
    // comes before the number is used as an index and before the import begins: "3,17" marks 3,
    // then ends with kExitUsage at 17.
    for (const int slot : slots_) {
      if (slot < 1 || slot > kSlotCount) {
        return UsageFailure(context.err, "--slots takes slots from 1 to 16", Name());
      }
      request.slotsAsked[slot] = true;
    }
    // The mod folder is the working folder of these services; the library is reached through its
    // own absolute path in the request.
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn(folder_);
    platform::Files& files = *filesMade;
    const ImportReport report = ImportMod(files, request);
    // In the text form a refusal prints nothing here, as ExitCode words it on err; the JSON form
    // carries it in the document as well.
    if (json_) {
      PrintImportJson(context.out, request, report);
    } else if (!report.Refused()) {
      context.out << ImportReportText(report, request.variant, request.dryRun, SIZE_MAX) << "\n";
    }
    return ExitCode(context, report);
  }

 private:
  // The order of the tests decides the code: a refusal first, then failed writes, then a name
  // taken. A run with both a failed write and a taken name thus gives 1, not 2.
  static int ExitCode(const Context& context, const ImportReport& report) {
    if (report.Refused()) {
      context.err << "loadout-cli: " << report.refusal << "; nothing was taken\n";
      return report.busy ? kExitFailed : kExitUsage;
    }
    if (!report.Succeeded()) {
      context.err << "loadout-cli: " << report.failures.size() << " of the writes failed\n";
      return kExitFailed;
    }
    if (const int slot = SlotWithNameTaken(report); slot != 0) {
      context.err << "loadout-cli: " << SlotWords(slot) << ": " << report.bySlot[slot].notMade
                  << "\n";
      return kExitUsage;
    }
    return kExitOk;
  }

  // The first slot whose variant was not made because its name is taken; 0 when none.
  static int SlotWithNameTaken(const ImportReport& report) {
    for (const auto [slot, result] : report.bySlot) {
      // A taken name is told by its message: notMade must mention "--replace". If that message
      // were reworded without changing this test, such a run would end with 0 instead of 2.
      if (!result.made && !result.notMade.empty() && !result.replaced &&
          result.notMade.find("--replace") != std::string::npos) {
        return slot;
      }
    }
    return 0;
  }

  // Drops the first character of each tail before showing it. A tail must not be empty, for
  // substr(1) on an empty string throws std::out_of_range.
  static json Tails(const std::vector<std::string>& tails) {
    json list = json::array();
    for (const std::string& tail : tails) list.push_back(ShownPath(tail.substr(1)));
    return list;
  }

  static void PrintImportJson(std::ostream& out, const ImportRequest& request,
                              const ImportReport& report) {
    json slots = json::array();
    for (const auto [slot, result] : report.bySlot) {
      // A slot with no variant made, no reason given and no slot it shares with has nothing to
      // tell, so it is left out of the array.
      if (!result.made && result.notMade.empty() && result.sharedWith == 0) continue;
      slots.push_back(
          {{"slot", slot},
           {"made", result.made},
           {"notMade", TextOrNull(result.notMade)},
           {"replaced", result.replaced},
           {"sharedWith", result.sharedWith == 0 ? json(nullptr) : json(result.sharedWith)},
           {"taken", Tails(result.taken)},
           {"missing", Tails(result.missing)},
           {"skipped", result.skipped},
           {"statsTaken", result.statsTaken},
           {"statsMissing", TextOrNull(result.statsMissing)},
           {"statsNotTaken", result.statsNotTaken},
           {"statsAbsent", result.statsAbsent},
           {"nameTaken", result.nameTaken}});
    }
    // A name taken makes "succeeded" false even where no write failed, in step with the exit code
    // 2 from ExitCode.
    PrintJson(out, {{"variant", request.variant},
                    {"dryRun", request.dryRun},
                    {"refusal", TextOrNull(report.refusal)},
                    {"succeeded", report.Succeeded() && SlotWithNameTaken(report) == 0},
                    {"made", report.MadeCount()},
                    {"slots", slots},
                    {"unclaimed", Tails(report.unclaimed)},
                    {"failures", FailuresJson(report.failures)}});
  }

  std::string folder_;
  std::string variant_;
  std::vector<int> slots_;
  bool dryRun_ = false;
  bool replace_ = false;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewImportCommand() {
  return std::make_unique<ImportCommand>();
}

}  // namespace loadout::cli
