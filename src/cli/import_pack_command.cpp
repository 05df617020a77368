// import-pack: a pack's variants into the library, never over the user's own.
#include "cli/command.h"
#include "cli/output.h"
#include "pack/pack_import.h"
#include "pack/pack_reader.h"
#include "pack/pack_report.h"
#include "platform/text.h"

namespace loadout::cli {

namespace {

using platform::ShownPath;

// These words appear in the text rows and in the JSON "how" field, so changing one changes both
// outputs. The empty string after the switch serves only a value outside the three named cases.
const char* Word(PlacedAs how) {
  switch (how) {
    case PlacedAs::kAdded:
      return "added";
    case PlacedAs::kReused:
      return "reused";
    case PlacedAs::kRenamed:
      return "renamed";
  }
  return "";
}

// Joins with commas and no spaces, which keeps the list in one tab-separated column: {3, 5} gives
// "3,5", {7} gives "7", and an empty list gives an empty string.
std::string SlotList(const std::vector<int>& slots) {
  std::string list;
  for (const int slot : slots) list += (list.empty() ? "" : ",") + std::to_string(slot);
  return list;
}

// Gathers what happens, from an unreadable pack to a preset that could not be written, into one
// PackImportReport, so that both printers and the exit code work from the same record.
class ImportPackCommand : public Command {
 public:
  const char* Name() const override { return "import-pack"; }
  const char* Description() const override {
    return "Add the variants of the pack FILE (see export-pack) to the library: under their own "
           "names where free, the library's own where it holds the same files, else under a name "
           "that says where they came from. Prints added|reused<tab>SLOTS<tab>VARIANT and "
           "renamed<tab>SLOTS<tab>PACK NAME<tab>VARIANT. A pack that cannot be read, holds too "
           "much or names a path outside its folders is refused whole: exit 1, nothing written";
  }
  void AddOptions(CLI::App& app) override {
    app.add_option("FILE", file_, "The pack")->required();
    app.add_flag("--dry-run", dryRun_, "Say what would be added, and write nothing");
    app.add_option("--selection-out", selectionOut_,
                   "Write the pack's selection, with the names its variants have in the library, "
                   "to this file: a preset for apply --selection");
    AddJsonFlag(app, json_);
  }
  std::string Settle() override {
    MakeAbsolute(file_);
    MakeAbsolute(selectionOut_);
    return {};
  }

  int Run(const Context& context) override {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    std::string bytes;
    PackImportReport report;
    // kPackMaxBytes bounds the read. A failed read becomes the report's refusal instead of an
    // early return, so --json still prints its document.
    if (const platform::Result read = files.ReadBytes(file_, bytes, kPackMaxBytes); !read.Done()) {
      report.refusal = "cannot read \"" + file_ + "\": " + read.reason;
    } else {
      report = ImportPack(files, context.library, bytes, PackOrigin(file_), dryRun_);
    }
    // Comes after the import, since report.selection carries the names the variants got in the
    // library. A dry run or an import that did not succeed writes no preset; a failed write here
    // joins the report's failures.
    if (report.Succeeded() && !dryRun_ && !selectionOut_.empty()) {
      const platform::Result written = WriteSelectionTo(files, selectionOut_, report.selection);
      if (!written.Done()) report.failures.push_back({selectionOut_, written.reason});
    }
    if (json_) {
      PrintReportJson(context.out, report);
    } else {
      PrintReport(context, report);
    }
    return report.Succeeded() ? kExitOk : kExitFailed;
  }

 private:
  // A refusal goes to err and ends the output, leaving out empty; failures are listed on out
  // between the rows and the closing count.
  void PrintReport(const Context& context, const PackImportReport& report) const {
    if (!report.refusal.empty()) {
      context.err << "loadout-cli: " << report.refusal << "; nothing was written\n";
      return;
    }
    for (const PlacedVariant& placed : report.placed) {
      context.out << Word(placed.how) << "\t" << SlotList(placed.slots) << "\t";
      // Only a renamed variant has the extra column with its name in the pack: four columns
      // instead of three, so a script must look at the first word before it picks the others.
      if (placed.how == PlacedAs::kRenamed) context.out << placed.packName << "\t";
      context.out << placed.name << "\n";
    }
    PrintFailures(context.out, report.failures);
    context.out << PackImportCounts(report, dryRun_, ShownPath(file_))
                << (report.failures.empty() ? "" : ", with failures") << "\n";
  }

  // Unlike the text rows, each entry holds both names whatever "how" says, so a reader need not
  // treat renamed variants apart. "selection" is null after a refusal.
  void PrintReportJson(std::ostream& out, const PackImportReport& report) const {
    json variants = json::array();
    for (const PlacedVariant& placed : report.placed) {
      variants.push_back({{"slots", placed.slots},
                          {"packName", placed.packName},
                          {"variant", placed.name},
                          {"how", Word(placed.how)},
                          {"made", placed.made}});
    }
    PrintJson(out, {{"pack", ShownPath(file_)},
                    {"dryRun", dryRun_},
                    {"refusal", TextOrNull(report.refusal)},
                    {"succeeded", report.Succeeded()},
                    {"variants", variants},
                    {"selection",
                     report.refusal.empty() ? SelectionJson(report.selection) : json(nullptr)},
                    {"failures", FailuresJson(report.failures)}});
  }

  std::string file_;
  std::string selectionOut_;
  bool dryRun_ = false;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewImportPackCommand() {
  return std::make_unique<ImportPackCommand>();
}

}  // namespace loadout::cli
