#include "check/variant_skeleton.h"

#include <array>
#include <set>

#include "library/copy_lists.h"
#include "library/install_layout.h"
#include "library/mod_name.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "library/variant_name.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::string_view kFilesList = "\\FILES.txt";

// What a file is, by how its name ends; the first rule that fits.
struct RoleRule {
  std::string_view ending;
  std::string_view role;
};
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

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         platform::EqualIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

std::string_view FolderOf(std::string_view tail) {
  const std::size_t cut = tail.find_last_of('\\');
  return cut == std::string_view::npos || cut == 0 ? std::string_view() : tail.substr(0, cut);
}

}  // namespace

std::string FileRole(std::string_view sourceTail) {
  if (FolderOf(sourceTail).empty() && EndsWith(sourceTail, ".bmp")) {
    return "the gun's icon in the weapon menu";
  }
  const bool soldier = platform::EqualIgnoringAsciiCase(sourceTail.substr(0, 12), "\\Gostek-gfx\\");
  for (const RoleRule& rule : kRoleRules) {
    if (!EndsWith(sourceTail, rule.ending)) continue;
    if (soldier) return std::string("a part of the soldier: ") + std::string(rule.role);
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

SkeletonReport MakeVariantSkeleton(platform::Files& files, const std::string& libraryRoot, int slot,
                                   const std::string& name, const std::vector<std::string>& stats) {
  SkeletonReport report;
  report.folder = VariantFilePath(libraryRoot, SlotAt(slot), name, "");
  report.refusal = VariantNameRefusal(name);
  if (report.refusal.empty() && files.IsFolder(report.folder)) {
    report.refusal = SlotWords(slot) + " has a variant \"" + name + "\" already";
  }
  if (!report.refusal.empty()) return report;

  // Folders first, the variant's own and those its files lie in, shallow ones before deep ones.
  std::vector<std::string> made;
  std::set<std::string> folders = {""};
  for (const CopyRow& row : CopyListFor(slot)) {
    const std::string_view folder = FolderOf(row.source);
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
    made.push_back(path);
  }
  std::vector<std::pair<std::string_view, std::string>> texts = {
      {kFilesList, VariantFilesText(slot)}};
  if (IsWeaponSlot(slot)) {
    std::string statsText;
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      platform::AppendLine(statsText, k < stats.size() ? stats[k] : std::string());
    }
    std::string nameText;
    platform::AppendLine(nameText, SlotAt(slot).weapon);
    texts.push_back({kVariantNameFile, nameText});
    texts.push_back({kVariantStatsFile, statsText});
  }
  for (const auto& [tail, text] : texts) {
    if (!report.failures.empty()) break;
    const std::string path = VariantFilePath(libraryRoot, SlotAt(slot), name, tail);
    const platform::Result result = files.Replace(path, text);
    if (!result.Done()) fail(path, result.reason);
    made.push_back(path);
  }
  if (report.failures.empty()) return report;
  // Nothing half-made stays: what was made goes again, deepest first.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    if (!files.Remove(*it).Done()) files.RemoveFolder(*it);
  }
  return report;
}

}  // namespace loadout
