#include "check/library_check.h"

#include <cctype>
#include <set>

#include "library/copy_lists.h"
#include "library/install_layout.h"
#include "library/picture_format.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "library/variant_text.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Team looks keep their preview at their top; the window reads it, Apply does not copy it.
constexpr std::string_view kTeamPreview = "\\pic.bmp";

bool EndsWithBmp(std::string_view tail) {
  return tail.size() > 4 && platform::EqualIgnoringAsciiCase(tail.substr(tail.size() - 4), ".bmp");
}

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

std::string StatKeys() {
  std::string keys;
  for (const StatRule& rule : kStatRules)
    keys += (keys.empty() ? "" : ", ") + std::string(rule.key);
  return keys;
}

// A line such as "Damage=97": the form of the mod's statistics file, not of a variant's.
bool IsKeyValueLine(const std::string& line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  for (std::size_t i = 0; i < equals; ++i) {
    const char c = line[i];
    if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '\t') return false;
  }
  return true;
}

bool HasLoneCarriageReturn(const std::string& bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1)) {
    if (at + 1 == bytes.size() || bytes[at + 1] != '\n') return true;
  }
  return false;
}

class Checker {
 public:
  Checker(platform::Files& files, std::string root) : files_(files), root_(std::move(root)) {}

  void Library() {
    const std::string modIni = ModDescriptionPath(root_);
    if (!files_.IsFile(modIni)) {
      Add(0, {}, {}, "mod.ini", true, "missing",
          "make it with two lines: the mod's title, then its folder name below \"mods\"");
    } else if (const ModDescription description = ReadModDescription(files_, root_);
               !description.ModName.Usable()) {
      Add(0, {}, {}, "mod.ini", true, description.ModName.Refusal(),
          "give a plain folder name on its second line");
    }
    Picture(0, {}, {}, IconPath(root_), "icon.ico", true);
    OtherFolders();
  }

  void Slot(int slot) {
    const WeaponSlot& table = SlotAt(slot);
    for (int earlier = 1; earlier < slot; ++earlier) {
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
      Variant(slot, variant);
    }
  }

  LibraryCheckReport Take() { return std::move(report_); }

 private:
  void Add(int slot, std::string folder, std::string variant, std::string file, bool error,
           std::string what, std::string todo) {
    report_.findings.push_back({slot, std::move(folder), std::move(variant), std::move(file), error,
                                std::move(what), std::move(todo)});
  }

  void OtherFolders() {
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

  // The variant's files: the slot's copy rows (both teams' for the shared folder), then for a
  // weapon its text files, for a team its preview.
  void Variant(int slot, const std::string& variant) {
    const WeaponSlot& table = SlotAt(slot);
    std::vector<std::string> tails;
    std::set<std::string> seen;
    for (int other = slot; other <= kSlotCount; ++other) {
      if (SlotAt(other).folder != table.folder) continue;
      for (const CopyRow& row : CopyListFor(other)) {
        if (seen.insert(platform::AsciiLower(row.source)).second) tails.emplace_back(row.source);
      }
    }
    if (!IsWeaponSlot(slot)) tails.emplace_back(kTeamPreview);
    std::vector<std::string> lacking;
    for (const std::string& tail : tails) {
      const std::string path = VariantFilePath(root_, table, variant, tail);
      if (!files_.IsFile(path)) {
        lacking.push_back(tail);
      } else if (EndsWithBmp(tail)) {
        Picture(slot, std::string(table.folder), variant, path, tail.substr(1), false);
      }
    }
    if (IsWeaponSlot(slot)) {
      for (std::string_view text : {kVariantNameFile, kVariantStatsFile}) {
        if (!files_.IsFile(VariantFilePath(root_, table, variant, text)))
          lacking.emplace_back(text);
      }
    }
    if (lacking.size() == tails.size() + (IsWeaponSlot(slot) ? 2 : 0) &&
        OneLevelDown(slot, variant)) {
      return;
    }
    for (const std::string& tail : lacking) {
      Add(slot, std::string(table.folder), variant, tail.substr(1), true, "missing",
          "put the file in; Apply leaves the mod's own in its place");
    }
    if (IsWeaponSlot(slot)) TextFiles(slot, variant);
  }

  // A variant folder that holds one folder and nothing else: the files were put one level down.
  bool OneLevelDown(int slot, const std::string& variant) {
    const std::string folder = root_ + SlotFolderPiece(SlotAt(slot)) + variant;
    std::vector<std::string> inside;
    for (const platform::DirEntry& entry : files_.List(folder).entries) {
      if (!entry.isFolder) return false;
      inside.push_back(entry.name);
    }
    if (inside.size() != 1) return false;
    Add(slot, std::string(SlotAt(slot).folder), variant, {}, true,
        "none of the slot's files is here; the files may be one level down, in \"" +
            inside.front() + "\"",
        "move the contents of \"" + inside.front() + "\" up into \"" + variant + "\"");
    return true;
  }

  void Picture(int slot, std::string folder, const std::string& variant, const std::string& path,
               std::string shown, bool icon) {
    std::string bytes;
    const platform::Result read = files_.ReadBytes(path, bytes, kMaxPictureFileBytes);
    if (read.Absent() && icon) {
      Add(slot, folder, variant, shown, true, "missing; the window shows an error at every start",
          "put the window's icon there, a Windows icon file");
      return;
    }
    if (!read.Done()) {
      Add(slot, folder, variant, shown, true, "cannot be read: " + read.reason,
          "check that it is a file you may read");
      return;
    }
    const PictureCheck check = icon ? CheckIcon(bytes) : CheckBitmap(bytes);
    if (check.tooLarge) {
      Add(slot, folder, variant, shown, false, check.problem,
          "make it smaller; the game may still draw it, the window does not");
    } else if (!check.Ok()) {
      Add(slot, folder, variant, shown, true,
          std::string(icon ? "no icon the window can show: "
                           : "no bitmap the window and the game can draw: ") +
              check.problem,
          std::string("save it again as a Windows ") + (icon ? "icon (.ico)" : "bitmap (BMP)"));
    }
  }

  // "name.txt" and "stats.ini", read by the reader Apply reads them with.
  void TextFiles(int slot, const std::string& variant) {
    const std::string folder(SlotAt(slot).folder);
    const VariantLines name = ReadVariantLines(files_, root_, slot, variant, kVariantNameFile, 1);
    if (name.present && !name.problem.empty()) {
      Add(slot, folder, variant, "name.txt", true, "cannot be read as text: " + name.problem,
          "write the weapon's name on its first line");
    }
    const std::string statsPath = VariantFilePath(root_, SlotAt(slot), variant, kVariantStatsFile);
    platform::TextReader reader = files_.OpenText(statsPath);
    if (!reader.IsOpen()) return;
    std::vector<std::string> lines;
    while (!reader.AtEnd() && reader.Problem().empty()) lines.push_back(reader.NextLine());
    if (!reader.Problem().empty()) {
      Add(slot, folder, variant, "stats.ini", true, "cannot be read as text: " + reader.Problem(),
          "write the nine values, one per line");
      return;
    }
    std::string bytes;
    if (files_.ReadBytes(statsPath, bytes, platform::kMaxLineLength * 16).Done() &&
        HasLoneCarriageReturn(bytes)) {
      Add(slot, folder, variant, "stats.ini", true,
          "its lines end in a carriage return alone, so it reads as one line and Apply would write "
          "the values run together",
          "save it with Windows (CR LF) or Unix (LF) line ends");
      return;
    }
    std::size_t keyed = 0;
    for (std::size_t line = 0; line < lines.size() && line < kStatRules.size(); ++line) {
      if (IsKeyValueLine(lines[line])) ++keyed;
    }
    if (keyed > 0) {
      Add(slot, folder, variant, "stats.ini", true,
          std::to_string(keyed) + " line(s) such as \"" + platform::Abridged(lines.front(), 40) +
              "\" name their key; the file holds values only",
          "write the values alone, one per line, in this order: " + StatKeys());
      return;
    }
    if (lines.size() != kStatRules.size()) {
      Add(slot, folder, variant, "stats.ini", false,
          std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") + ", not nine" +
              (lines.size() < kStatRules.size() ? "; the values missing keep the game's defaults"
                                                : "; the lines after the ninth are not read"),
          "write nine values, one per line, in this order: " + StatKeys());
    }
    lines.resize(kStatRules.size());
    for (const StatFinding& finding : CheckStats(lines)) {
      Add(slot, folder, variant, "stats.ini", finding.error,
          "line " + std::to_string(finding.line + 1) + " (" +
              std::string(kStatRules[finding.line].key) + "): " + finding.message,
          finding.error ? "write a value the game reads" : "check that this is the value meant");
    }
  }

  platform::Files& files_;
  std::string root_;
  LibraryCheckReport report_;
};

}  // namespace

int LibraryCheckReport::Count(bool errors) const {
  int count = 0;
  for (const LibraryFinding& finding : findings) count += finding.error == errors ? 1 : 0;
  return count;
}

LibraryCheckReport CheckLibrary(platform::Files& files, const std::string& libraryRoot) {
  Checker checker(files, libraryRoot);
  checker.Library();
  for (int slot = 1; slot <= kSlotCount; ++slot) checker.Slot(slot);
  return checker.Take();
}

std::string FindingLine(const LibraryFinding& finding) {
  std::string where;
  if (finding.slot != 0) {
    where = SlotWords(finding.slot);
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
