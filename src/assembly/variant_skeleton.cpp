/*
 * Makes the folder of a new variant with a list of the files that belong in it and, for a weapon
 * slot, a name file and a statistics file. MakeVariantSkeleton first has the name checked, then
 * makes the folders, then writes the texts, and takes everything back if a step fails. Both the
 * folders and the list come from the slot's copy list, so they match what Apply will look for.
 * StatsOfWeapon gets starting values out of an existing statistics text, in the order the skeleton
 * writes them.
 */
#include "assembly/variant_skeleton.h"

#include <array>
#include <set>

#include "assembly/copy_lists.h"
#include "library/install_layout.h"
#include "library/mod_name.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::size_t kLongestVariantName = 64;
constexpr std::string_view kFilesList = "\\FILES.txt";

// Names Windows keeps for devices, with or without an extension.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

// What a file is, by how its name ends; the first rule that fits.
struct RoleRule {
  std::string_view ending;
  std::string_view role;
};
// Longer endings stand before the shorter ones they contain: "x-clip2.bmp" also ends in "2.bmp"
// and ".bmp", and would lose its role if either came first.
constexpr std::array<RoleRule, 11> kRoleRules = {{
    {"-fire.wav", "the sound of a shot"},
    {"-reload.wav", "the sound of reloading"},
    {".wav", "a sound"},
    {"-fire.bmp", "the muzzle flash"},
    {"-bullet.bmp", "the bullet in flight"},
    {"-shell.bmp", "the spent shell"},
    {"-clip.bmp", "the magazine"},
    {"-clip2.bmp", "the magazine, second picture"},
    {"-2.bmp", "the weapon, second picture"},
    {"2.bmp", "second picture"},
    {".bmp", "picture"},
}};

// The size is tested first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         platform::EqualIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

// Keeps the leading backslash and drops the last one: "\a\b.bmp" gives "\a". A file directly in
// the variant's folder, such as "\b.bmp", gives an empty view.
std::string_view FolderOf(std::string_view tail) {
  const std::size_t cut = tail.find_last_of('\\');
  return cut == std::string_view::npos || cut == 0 ? std::string_view() : tail.substr(0, cut);
}

}  // namespace

// Returns the first reason against the name, or an empty string when it will do. The test for an
// empty name has to come before the look at the last character, which an empty string does not
// have.
std::string VariantNameRefusal(const std::string& name) {
  const std::string quoted = "\"" + platform::Abridged(name) + "\"";
  if (name.empty()) return "a variant needs a name";
  if (name == "." || name == "..") return quoted + " is not a folder name";
  if (name.size() > kLongestVariantName) {
    return quoted + " is " + std::to_string(name.size()) +
           " characters long; a variant name may have " + std::to_string(kLongestVariantName);
  }
  for (const char c : name) {
    // A plain char may be signed; without the cast the bytes of UTF-8 letters would be negative
    // and count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return quoted + " holds a control character";
    if (kForbiddenNameCharacters.find(c) != std::string_view::npos) {
      return quoted + " holds \"" + std::string(1, c) + "\", which cannot stand in a folder name";
    }
  }
  if (name.back() == ' ' || name.back() == '.') {
    return quoted + " ends in \"" + std::string(1, name.back()) + "\", which Windows drops";
  }
  // Cuts at the first dot, so "nul.old.txt" is refused as "nul". Without a dot the whole name is
  // compared, so "COM10" passes.
  const std::string stem = name.substr(0, name.find('.'));
  for (const std::string_view device : kDeviceNames) {
    if (platform::EqualIgnoringAsciiCase(stem, device)) {
      return quoted + " is the name of a device on Windows";
    }
  }
  return {};
}

std::string FileRole(std::string_view sourceTail) {
  // A picture directly in the variant's folder is the icon, whatever its name ends in, so this
  // comes before the rules.
  if (FolderOf(sourceTail).empty() && EndsWith(sourceTail, ".bmp")) {
    return "the gun's icon in the weapon menu";
  }
  const bool soldier = platform::EqualIgnoringAsciiCase(sourceTail.substr(0, 12), "\\Gostek-gfx\\");
  for (const RoleRule& rule : kRoleRules) {
    if (!EndsWith(sourceTail, rule.ending)) continue;
    if (soldier) return std::string("a part of the soldier: ") + std::string(rule.role);
    // The two broadest rules say only "picture", which suits a part of the soldier; elsewhere such
    // a picture shows the weapon itself.
    if (rule.ending == ".bmp" || rule.ending == "2.bmp") {
      return "the weapon" + std::string(rule.ending == ".bmp" ? "" : ", second picture");
    }
    return std::string(rule.role);
  }
  return "a file of the slot";
}

std::string VariantFilesText(int slot) {
  std::string text;
  platform::AppendLine(text, "The files " + SlotWords(slot) +
                                 " reads from this folder, and what each is. Apply copies each "
                                 "one that is here; for one that is not, the mod keeps what it "
                                 "had.");
  platform::AppendLine(text, "");
  std::set<std::string_view> listed;  // a file that two rows read is listed once
  for (const CopyRow& row : CopyListFor(slot)) {
    if (!listed.insert(row.source).second) continue;
    // The sources start with a backslash, which is dropped to give a path relative to the
    // variant's folder.
    platform::AppendLine(text, std::string(row.source.substr(1)) + "\t" + FileRole(row.source));
  }
  if (IsWeaponSlot(slot)) {
    platform::AppendLine(text, std::string(kVariantNameFile.substr(1)) +
                                   "\tthe weapon's name in the game, one line");
    platform::AppendLine(text, std::string(kVariantStatsFile.substr(1)) +
                                   "\tthe nine statistics, one value per line, in this order:");
    for (const StatRule& rule : kStatRules)
      platform::AppendLine(text, "\t" + std::string(rule.key));
  }
  return text;
}

// Walks the text line by line and collects the values of one weapon's section, one per statistic
// in the order of kStatRules. A key that is not found stays empty, and of a key given twice the
// last value counts.
std::vector<std::string> StatsOfWeapon(const std::string& statsText, int slot) {
  std::vector<std::string> values(kStatRules.size());
  const std::string_view section = SlotAt(slot).section;
  bool inside = false;
  const std::string_view text = statsText;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // A carriage return left on the line would keep a section heading from matching and end up in
    // the values.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      // The whole line, brackets included, must equal the section; any other heading ends the
      // weapon's part.
      inside = line == section;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inside || equals == std::string::npos) continue;
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      if (line.compare(0, equals, kStatRules[k].key) == 0 && equals == kStatRules[k].key.size()) {
        // The cut is at the first "=", so later ones stay in the value.
        values[k] = std::string(line.substr(equals + 1));
      }
    }
  }
  return values;
}

SkeletonReport MakeVariantSkeleton(platform::Files& files, const std::string& libraryRoot, int slot,
                                   const std::string& name, const std::vector<std::string>& stats) {
  SkeletonReport report;
  report.folder = VariantFilePath(libraryRoot, SlotAt(slot), name, "");
  report.refusal = VariantNameRefusal(name);
  // Only a name that passed the check is looked up. Refusing a folder that exists also matters for
  // the clean-up at the end, which removes what it finds in `made` and must not touch an older
  // variant.
  if (report.refusal.empty() && files.IsFolder(report.folder)) {
    report.refusal = SlotWords(slot) + " has a variant \"" + name + "\" already";
  }
  if (!report.refusal.empty()) return report;

  // Folders first, the variant's own and those its files lie in, shallow ones before deep ones.
  std::vector<std::string> made;
  // The empty entry is the variant's own folder. The set sorts a path before the longer ones that
  // begin with it, so parents are made before what lies in them.
  std::set<std::string> folders = {""};
  for (const CopyRow& row : CopyListFor(slot)) {
    const std::string_view folder = FolderOf(row.source);
    // Adds each level of the path: for "\a\b" the first cut gives "\a", then no further backslash
    // is found and the whole "\a\b" goes in.
    for (std::size_t cut = folder.find('\\', 1); !folder.empty();
         cut = folder.find('\\', cut + 1)) {
      folders.insert(std::string(folder.substr(0, cut)));
      if (cut == std::string_view::npos) break;
    }
  }
  const auto fail = [&](const std::string& path, const std::string& reason) {
    report.failures.push_back({path, reason});
  };
  // The slot's folder may be new in a new library; it stays, empty or not.
  files.MakeFolder(VariantFilePath(libraryRoot, SlotAt(slot), "", ""));
  for (const std::string& folder : folders) {
    const std::string path = VariantFilePath(libraryRoot, SlotAt(slot), name, folder);
    const platform::Result result = files.MakeFolder(path);
    if (!result.Done()) fail(path, result.reason);
    // Noted even when making it failed, so that the clean-up tries it as well.
    made.push_back(path);
  }
  std::vector<std::pair<std::string_view, std::string>> texts = {
      {kFilesList, VariantFilesText(slot)}};
  if (IsWeaponSlot(slot)) {
    std::string statsText;
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      // Values that are not given become empty lines, because a statistic is known by its line
      // number alone; values past the last rule are dropped.
      platform::AppendLine(statsText, k < stats.size() ? stats[k] : std::string());
    }
    std::string nameText;
    platform::AppendLine(nameText, SlotAt(slot).weapon);
    texts.push_back({kVariantNameFile, nameText});
    texts.push_back({kVariantStatsFile, statsText});
  }
  for (const auto& [tail, text] : texts) {
    // No text is written unless all folders were made, and the first text that fails stops the
    // rest.
    if (!report.failures.empty()) break;
    const std::string path = VariantFilePath(libraryRoot, SlotAt(slot), name, tail);
    const platform::Result result = files.Replace(path, text);
    if (!result.Done()) fail(path, result.reason);
    made.push_back(path);
  }
  if (report.failures.empty()) return report;
  // Nothing half-made stays: what was made goes again, deepest first.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    // `made` does not tell files from folders, so each path is first removed as a file and, when
    // that is not done, as a folder.
    if (!files.Remove(*it).Done()) files.RemoveFolder(*it);
  }
  return report;
}

}  // namespace loadout
