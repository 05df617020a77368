// list: the variants each slot offers.
#include "cli/command.h"
#include "cli/output.h"
#include "library/variants.h"

namespace loadout::cli {

namespace {

// Names that differ in letter case alone, in one slot.
struct CaseClash {
  int slot;
  std::vector<std::string> names;
};

// Reads the library once with ListVariants and prints from that one result. Names that clash are a
// warning, not a failure: Run ends with kExitOk either way.
class ListCommand : public Command {
 public:
  const char* Name() const override { return "list"; }
  const char* Description() const override {
    return "One line per offered variant: SLOT<tab>NAME, slots 1 to 16 (--long: "
           "SLOT<tab>WEAPON<tab>NAME)";
  }
  void AddOptions(CLI::App& app) override {
    app.add_flag("--long", longForm_, "Name the slot's weapon or team in a column of its own");
    AddJsonFlag(app, json_,
                "Print it as one JSON document, with the names that differ in letter case alone");
  }

  int Run(const Context& context) override {
    const std::unique_ptr<platform::Files> filesMade = context.FilesIn();
    platform::Files& files = *filesMade;
    const VariantLists lists = ListVariants(files, context.library);
    // Names that one folder on Windows cannot hold apart: said, not guessed between.
    std::vector<CaseClash> clashes;
    for (const auto [slot, names] : lists) {
      // Where slots 15 and 16 share one folder they would tell of the same clash twice, so it is
      // kept under 15 alone.
      if (slot == 16 && SlotAt(15).folder == SlotAt(16).folder) continue;
      for (std::vector<std::string>& clash : CaseClashes(names)) {
        clashes.push_back({slot, std::move(clash)});
      }
    }
    if (json_) {
      PrintListJson(context.out, lists, clashes);
    } else {
      PrintList(context.out, lists);
    }
    // Goes to err in both forms, so the rows or the document on out can still be parsed; the JSON
    // form holds the clashes as well.
    for (const CaseClash& clash : clashes) {
      context.err << "loadout-cli: " << CaseClashText(clash.slot, clash.names) << "\n";
    }
    return kExitOk;
  }

 private:
  // A slot in lists that has no names prints no row here, as the rows come from the names;
  // PrintListJson still gives it an entry with an empty array.
  void PrintList(std::ostream& out, const VariantLists& lists) const {
    for (const auto [slot, names] : lists) {
      for (const std::string& name : names) {
        out << slot << "\t";
        // The weapon goes between slot and name, so the name is the last column with and without
        // --long.
        if (longForm_) out << SlotAt(slot).weapon << "\t";
        out << name << "\n";
      }
    }
  }

  static void PrintListJson(std::ostream& out, const VariantLists& lists,
                            const std::vector<CaseClash>& clashes) {
    json slots = json::array();
    for (const auto [slot, names] : lists) {
      slots.push_back({{"slot", slot}, {"weapon", SlotAt(slot).weapon}, {"variants", names}});
    }
    json clashing = json::array();
    for (const CaseClash& clash : clashes) {
      clashing.push_back({{"slot", clash.slot}, {"names", clash.names}});
    }
    PrintJson(out, {{"slots", slots}, {"caseClashes", clashing}});
  }

  bool longForm_ = false;
  bool json_ = false;
};

}  // namespace

std::unique_ptr<Command> NewListCommand() {
  return std::make_unique<ListCommand>();
}

}  // namespace loadout::cli
