/*
 * Checks a whole library and words the findings for people. CheckLibrary runs one Checker, first
 * over the files and folders at the top of the library, then over the slots in order, and takes
 * the report out at the end. Everything found goes into that one report, as an error or a warning
 * with advice on what to do. The text functions work from the finished report alone.
 */
#include "check/library_check.h"

#include <cctype>
#include <set>

#include "check/variant_check.h"
#include "library/install_layout.h"
#include "library/picture_format.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "library/variant_text.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Names each folder once, in table order, though several slots may share one.
std::string SlotList() {
  std::string list;
  std::set<std::string_view> seen;
  for (const WeaponSlot& slot : SlotTable) {
    if (!seen.insert(slot.folder).second) continue;
    if (!list.empty()) list += ", ";
    list += slot.folder;
  }
  return list;
}

class Checker {
 public:
  Checker(platform::Files& files, std::string root, GameLine line)
      : files_(files), root_(std::move(root)), line_(line) {}

  void Library() {
    const std::string modIni = ModDescriptionPath(root_);
    if (!files_.IsFile(modIni)) {
      // The two findings about this file exclude each other: the description is read only when the
      // file exists.
      Add(0, {}, {}, "mod.ini", true, "missing",
          "make it with two lines: the mod's title, then its folder name below \"mods\"");
    } else if (const ModDescription description = ReadModDescription(files_, root_);
               !description.ModName.Usable()) {
      Add(0, {}, {}, "mod.ini", true, description.ModName.Refusal(),
          "give a plain folder name on its second line");
    }
    LibraryFinding icon;
    icon.file = "icon.ico";
    CheckPictureFile(files_, IconPath(root_), icon, true, report_.findings);
    OtherFolders();
  }

  void Slot(int slot) {
    const WeaponSlot& table = SlotAt(slot);
    for (int earlier = 1; earlier < slot; ++earlier) {
      // Slots that share a folder offer the same variants; going on would count them and report
      // their findings twice.
      if (SlotAt(earlier).folder == table.folder) return;  // checked with the earlier slot
    }
    const std::string folder(table.folder);
    if (!files_.IsFolder(root_ + SlotFolderPiece(table))) {
      Add(slot, folder, {}, {}, false, "the slot's folder is missing, so it offers no variants",
          "make the folder \"" + folder + "\" and put the variants in it");
      return;
    }
    for (const std::string& variant : ListSlotVariants(files_, root_, table)) {
      ++report_.variants;
      CheckVariant(files_, root_, slot, variant, report_.findings, line_);
    }
  }

  // Moves the report out, so it must be the last call on a Checker.
  LibraryCheckReport Take() { return std::move(report_); }

 private:
  void Add(int slot, std::string folder, std::string variant, std::string file, bool error,
           std::string what, std::string todo) {
    report_.findings.push_back({slot, std::move(folder), std::move(variant), std::move(file), error,
                                std::move(what), std::move(todo)});
  }

  void OtherFolders() {
    // Looks at the folders directly below the root; loose files are passed over. Case is ignored,
    // so a folder "AK-74" counts as the slot folder "Ak-74".
    for (const platform::DirEntry& entry : files_.List(root_).entries) {
      if (!entry.isFolder) continue;
      bool slot = false;
      for (const WeaponSlot& table : SlotTable)
        slot = slot || platform::EqualIgnoringAsciiCase(entry.name, table.folder);
      if (!slot) {
        Add(0, entry.name, {}, {}, false, "not a slot folder; the slots are " + SlotList(),
            "move its variants into the folder of their slot, or remove it");
      }
    }
  }

  platform::Files& files_;
  std::string root_;
  GameLine line_;
  LibraryCheckReport report_;
};

}  // namespace

int LibraryCheckReport::Count(bool errors) const {
  int count = 0;
  // Count(true) gives the errors and Count(false) the warnings; together they make up all
  // findings.
  for (const LibraryFinding& finding : findings) count += finding.error == errors ? 1 : 0;
  return count;
}

LibraryCheckReport CheckLibrary(platform::Files& files, const std::string& libraryRoot,
                                GameLine line) {
  Checker checker(files, libraryRoot, line);
  checker.Library();
  for (int slot = 1; slot <= kSlotCount; ++slot) checker.Slot(slot);
  return checker.Take();
}

// Puts the place together from the widest part to the narrowest: slot or folder, then variant,
// then file, leaving out what is empty. A stray folder "Old" has slot 0 and gives "warning: folder
// "Old": not a slot folder; ...".
std::string FindingLine(const LibraryFinding& finding) {
  std::string where;
  if (finding.slot != 0) {
    where = SlotWords(finding.slot);
    // Slots that are not weapon slots are named by their folder instead.
    if (!IsWeaponSlot(finding.slot)) where = "the teams' folder \"" + finding.folder + "\"";
  } else if (!finding.folder.empty()) {
    where = "folder \"" + finding.folder + "\"";
  } else {
    where = "the library";
  }
  if (!finding.variant.empty()) where += ", \"" + finding.variant + "\"";
  if (!finding.file.empty()) where += ", " + platform::ShownPath(finding.file);
  return std::string(finding.error ? "error: " : "warning: ") + where + ": " + finding.what +
         " — " + finding.todo;
}

std::string LibraryCheckText(const LibraryCheckReport& report) {
  std::string text;
  for (const LibraryFinding& finding : report.findings) text += FindingLine(finding) + "\n";
  // Adds a plain "s" for any number but 1, so one error and no warnings in 5 variants reads "1
  // error and 0 warnings in 5 variants checked."
  const auto count = [](int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
  };
  const std::string variants = count(report.variants, "variant");
  if (report.findings.empty()) {
    text += "The library is in order: " + variants + " checked.\n";
  } else {
    text += count(report.Count(true), "error") + " and " + count(report.Count(false), "warning") +
            " in " + variants + " checked.\n";
  }
  return text;
}

}  // namespace loadout
