/*
 * Makes a new variant folder for a slot, ready to be filled, with a list that tells what each file
 * in it is. MakeVariantSkeleton judges the name, makes the folders the copy rows need, writes the
 * texts and has them moved into place together. The list comes from VariantFilesText, which walks
 * the same copy rows and asks FileRole to describe each. FileRole goes by the path alone and opens
 * no file.
 */
#include "check/variant_skeleton.h"

#include <array>
#include <set>

#include "library/copy_lists.h"
#include "library/install_layout.h"
#include "library/mod_name.h"
#include "library/slot_table.h"
#include "library/stat_rules.h"
#include "library/variant_build.h"
#include "library/variant_name.h"
#include "platform/text.h"

namespace loadout {

namespace {

// variant_check.cpp passes over a file of this same name; if the two differ, each new variant gets
// a finding for its own list.
constexpr std::string_view kFilesList = "\\FILES.txt";

// What a file is, by how its name ends; the first rule that fits.
struct RoleRule {
  std::string_view ending;
  std::string_view role;
};
// Order counts: "gun-clip2.bmp" also ends in "2.bmp" and ".bmp", so the longer endings stand
// first. The size must match the rows, for a row left empty has an empty ending, which fits every
// name.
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

// Gives "\Gostek-gfx\ranny" for "\Gostek-gfx\ranny\klata2.bmp" and nothing for a file at the top
// of the variant, whose one backslash is at 0. The result points into the text of `tail` and is
// valid only as long as that is.
std::string_view FolderOf(std::string_view tail) {
  const std::size_t cut = tail.find_last_of('\\');
  return cut == std::string_view::npos || cut == 0 ? std::string_view() : tail.substr(0, cut);
}

// What the soldier's pictures show, by the stem of their name (the game's Polish names).
struct SoldierPart {
  std::string_view stem;
  std::string_view shows;
};
constexpr std::array<SoldierPart, 25> kSoldierParts = {{
    {"klata", "chest"},
    {"ramie", "upper arm"},
    {"reka", "forearm"},
    {"dlon", "hand"},
    {"kamizelka", "vest"},
    {"udo", "thigh"},
    {"noga", "lower leg"},
    {"biodro", "hip"},
    {"stopa", "foot"},
    {"lecistopa", "foot in the air"},
    {"morda", "face"},
    {"badge", "badge"},
    {"cygaro", "cigar"},
    {"hair1", "hair, first style"},
    {"hair2", "hair, second style"},
    {"hair3", "hair, third style"},
    {"hair4", "hair, fourth style"},
    {"kap", "cap"},
    {"helm", "helmet"},
    {"metal", "helmet's metal"},
    {"lancuch", "chain"},
    {"zlotylancuch", "gold chain"},
    {"zloto", "gold tooth"},
    {"walkie", "walkie-talkie"},
    {"beer", "beer"},
}};

// Compares exactly, so the stems in the table are in lower case and the caller lowers its own
// first.
std::string_view PartShown(std::string_view stem) {
  for (const SoldierPart& part : kSoldierParts) {
    if (part.stem == stem) return part.shows;
  }
  return {};
}

// "the soldier's chest, second picture, wounded" for "\Gostek-gfx\ranny\klata2.bmp".
std::string SoldierRole(std::string_view tail) {
  const bool wounded = platform::EqualIgnoringAsciiCase(FolderOf(tail), "\\Gostek-gfx\\ranny");
  std::string stem = platform::AsciiLower(tail.substr(tail.find_last_of('\\') + 1));
  stem.resize(stem.size() - 4);  // ".bmp"
  std::string_view shows = PartShown(stem);
  bool second = false;
  // The whole stem is tried first: "hair2" is a style of its own, while "klata2" is unknown and
  // becomes "klata", second picture. If the shortened stem is unknown too, no second picture is
  // claimed.
  if (shows.empty() && !stem.empty() && stem.back() == '2') {
    shows = PartShown(std::string_view(stem).substr(0, stem.size() - 1));
    second = !shows.empty();
  }
  return (shows.empty() ? std::string("a part of the soldier")
                        : "the soldier's " + std::string(shows)) +
         (second ? ", second picture" : "") + (wounded ? ", wounded" : "");
}

bool EndsWith(std::string_view text, std::string_view ending) {
  // The length is compared first, or the subtraction would wrap round for a text shorter than the
  // ending.
  return text.size() >= ending.size() &&
         platform::EqualIgnoringAsciiCase(text.substr(text.size() - ending.size()), ending);
}

}  // namespace

std::string FileRole(std::string_view sourceTail) {
  // Must come before the table, which would call a bitmap at the top the weapon itself.
  if (FolderOf(sourceTail).empty() && EndsWith(sourceTail, ".bmp")) {
    return "the gun's icon in the weapon menu";
  }
  // The prefix is 12 characters long; a shorter path is compared whole and does not match.
  if (platform::EqualIgnoringAsciiCase(sourceTail.substr(0, 12), "\\Gostek-gfx\\")) {
    return SoldierRole(sourceTail);
  }
  for (const RoleRule& rule : kRoleRules) {
    if (!EndsWith(sourceTail, rule.ending)) continue;
    // In a folder, "gun.bmp" gives "the weapon" and "gun2.bmp" gives "the weapon, second picture".
    if (rule.ending == ".bmp" || rule.ending == "2.bmp") {
      return "the weapon" + std::string(rule.ending == ".bmp" ? "" : ", second picture");
    }
    return std::string(rule.role);
  }
  return "a file of the slot";
}

// One line per file, path and description parted by a tab. Lists this slot's rows alone, even
// where another slot shares the folder.
std::string VariantFilesText(int slot) {
  std::string text;
  platform::AppendLine(text, "The files " + VariantSlotWords(slot) +
                                 " reads from this folder, and what each is. Apply copies each "
                                 "one that is here; for one that is not, the mod keeps what it "
                                 "had.");
  platform::AppendLine(text,
                       "Sounds are WAV files of PCM samples, 8- or 16-bit (or 32-bit float), "
                       "mono or stereo; pictures are Windows bitmaps (BMP), not PNG or JPEG files "
                       "renamed.");
  platform::AppendLine(text, "");
  if (!IsWeaponSlot(slot)) {
    platform::AppendLine(text, std::string(kTeamPreviewFile.substr(1)) +
                                   "\tthe team's picture that loadout's window shows (the game "
                                   "does not read it)");
  }
  std::set<std::string_view> listed;  // a file that two rows read is listed once
  for (const CopyRow& row : CopyListFor(slot)) {
    if (!listed.insert(row.source).second) continue;
    platform::AppendLine(
        text, platform::ShownPath(std::string(row.source.substr(1))) + "\t" + FileRole(row.source));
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

namespace {

// Why the slot's folder cannot take a new variant `name`: a variant of that name, in any letter
// case, or a file of it (the folder's own spelling is told); empty when the name is free.
std::string NameTaken(platform::Files& files, const std::string& libraryRoot, int slot,
                      const std::string& name) {
  const std::string folder = VariantFilePath(libraryRoot, SlotAt(slot), "", "");
  for (const platform::DirEntry& entry : files.List(folder).entries) {
    if (!platform::EqualIgnoringAsciiCase(entry.name, name)) continue;
    return entry.isFolder ? SlotWords(slot) + " has a variant \"" + entry.name + "\" already"
                          : SlotWords(slot) + "'s folder holds a file \"" + entry.name +
                                "\" of that name; a variant cannot take it";
  }
  return {};
}

// The folders the slot's files lie in, shallow ones before deep ones.
std::set<std::string> FoldersOfRows(int slot) {
  // Sorted, a folder comes before those inside it, because its path is the start of theirs; the
  // build makes them in this order.
  std::set<std::string> folders;
  for (const CopyRow& row : CopyListFor(slot)) {
    const std::string_view folder = FolderOf(row.source);
    // For "\a\b" the first round adds "\a" and the second, with no further backslash, the whole
    // path. The break has to come before the step, since npos + 1 is 0 and the search would begin
    // again. A file at the top adds nothing.
    for (std::size_t cut = folder.find('\\', 1); !folder.empty();
         cut = folder.find('\\', cut + 1)) {
      folders.insert(std::string(folder.substr(0, cut)));
      if (cut == std::string_view::npos) break;
    }
  }
  return folders;
}

}  // namespace

// A refusal returns before the build begins; write failures are gathered in `failures`, so Made()
// needs both to be empty.
SkeletonReport MakeVariantSkeleton(platform::Files& files, const std::string& libraryRoot, int slot,
                                   const std::string& name, const std::vector<std::string>& stats) {
  SkeletonReport report;
  report.folder = VariantFilePath(libraryRoot, SlotAt(slot), name, "");
  report.refusal = VariantNameRefusal(name);
  if (!report.refusal.empty()) return report;
  // A variant an import stopped part-way had set aside is back before the name is judged.
  SweepVariantBuildLeftovers(files, libraryRoot, report.folder, report.failures);
  report.refusal = NameTaken(files, libraryRoot, slot, name);
  if (!report.refusal.empty()) return report;
  // The slot's folder may be new in a new library; it stays, empty or not.
  files.MakeFolder(VariantFilePath(libraryRoot, SlotAt(slot), "", ""));
  // Built beside its place and moved in whole: nothing half-made is offered, and nothing that
  // was there is touched.
  VariantBuild build(files, libraryRoot, report.folder, report.failures);
  for (const std::string& folder : FoldersOfRows(slot)) build.MakeFolder(folder);
  build.Make(kFilesList, VariantFilesText(slot));
  if (IsWeaponSlot(slot)) {
    std::string statsText;
    // Writes one line per rule whatever `stats` holds: of nine lines, four values leave five
    // empty, and values past the last rule are dropped. The checker expects exactly this number of
    // lines.
    for (std::size_t k = 0; k < kStatRules.size(); ++k) {
      platform::AppendLine(statsText, k < stats.size() ? stats[k] : std::string());
    }
    std::string nameText;
    platform::AppendLine(nameText, SlotAt(slot).weapon);
    build.Make(kVariantNameFile, nameText);
    build.Make(kVariantStatsFile, statsText);
  }
  build.Finish(false);
  return report;
}

}  // namespace loadout
