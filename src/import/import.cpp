#include "import/import.h"

#include <algorithm>
#include <map>

#include "import/import_plan.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "library/slot_table.h"
#include "library/variant_build.h"
#include "library/variant_name.h"
#include "library/variants.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Builds the slot's variant beside `final` and moves it into place; false with the failures.
// `prints` gains the fingerprint of each file copied.
bool BuildVariant(platform::Files& files, const std::string& libraryRoot, const std::string& final,
                  const SlotPlan& plan, bool replace, Prints& prints,
                  std::vector<WriteFailure>& failures) {
  VariantBuild build(files, libraryRoot, final, failures);
  for (const Planned& file : plan.files) {
    build.Copy(InMod(file.modTail), file.source, &prints[file.key]);
  }
  if (!plan.stats.empty()) {
    std::string text;
    for (const std::string& value : plan.stats) platform::AppendLine(text, value);
    build.Make(kVariantStatsFile, text);
  }
  if (plan.hasName) {
    std::string text;
    platform::AppendLine(text, plan.name);
    build.Make(kVariantNameFile, text);
  }
  if (!plan.picture.empty()) build.Copy(InMod(plan.files.front().modTail), plan.picture);
  return build.Finish(replace);
}

// Makes the slot's variant, unless the variant of a slot that shares its folder serves it or its
// name is taken; `prints` gains the fingerprints of the files it reads or copies.
void ImportSlot(platform::Files& files, const ImportRequest& request, int slot,
                const SlotPlan& plan, std::map<std::string_view, std::pair<int, Prints>>& madeIn,
                Prints& prints, SlotImport& result, std::vector<WriteFailure>& failures) {
  const std::string_view folder = SlotAt(slot).folder;
  if (const auto shared = madeIn.find(folder); shared != madeIn.end()) {
    ReadPrints(files, plan, prints);
    const auto& made = shared->second.second;
    const bool same = std::all_of(prints.begin(), prints.end(), [&made](const auto& print) {
      const auto there = made.find(print.first);
      return there != made.end() && there->second == print.second;
    });
    if (same) {
      result.sharedWith = shared->second.first;
    } else {
      result.notMade = "its files differ from those of " + SlotWords(shared->second.first) +
                       ", which shares its folder: import it alone (--slots " +
                       std::to_string(slot) + ") under another name";
    }
    return;
  }
  const std::string final = VariantFilePath(request.libraryRoot, SlotAt(slot), request.variant, "");
  // A variant an import stopped part-way had set aside is back before the name is judged.
  const std::size_t failed = failures.size();
  if (!request.dryRun) SweepVariantBuildLeftovers(files, request.libraryRoot, final, failures);
  if (failures.size() != failed) {
    result.notMade = "what an import stopped part-way left could not be swept (see the failures)";
    return;
  }
  result.replaced = files.IsFolder(final);
  if (result.replaced && !request.replace) {
    result.replaced = false;
    // The slot's own spelling of the name, which may be in another letter case.
    const std::string there = MatchVariant(files, request.libraryRoot, slot, request.variant).name;
    result.notMade = "the slot has a variant \"" + (there.empty() ? request.variant : there) +
                     "\" already; nothing was taken (--replace replaces it whole)";
    return;
  }
  result.made = request.dryRun || BuildVariant(files, request.libraryRoot, final, plan,
                                               request.replace, prints, failures);
  if (!result.made) result.notMade = "it could not be written (see the failures)";
  // Another slot reads the same folder (the two teams): it is compared with what was taken.
  const bool shares = std::count_if(SlotTable.begin(), SlotTable.end(),
                                    [folder](const auto& s) { return s.folder == folder; }) > 1;
  if (shares) {
    ReadPrints(files, plan, prints);
    madeIn[folder] = {slot, prints};
  }
}

// The lock an Apply takes beside a mod folder in a game's mods folder, which is the only place an
// Apply writes a mod; empty for a folder elsewhere, which no Apply writes.
std::string ApplyLockBeside(const std::string& modFolder) {
  std::string folder = modFolder;
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::size_t name = folder.find_last_of("/\\");
  if (name == std::string::npos || name == 0) return {};
  const std::size_t parent = folder.find_last_of("/\\", name - 1);
  const std::string parentName =
      folder.substr(parent == std::string::npos ? 0 : parent + 1, name - (parent + 1));
  if (!platform::EqualIgnoringAsciiCase(parentName, kModsFolder)) return {};
  return folder + std::string(kLockSuffix);
}

// Whether `path` is `folder` or lies below it, both absolute, either separator taken for the
// other; without regard to case, which may refuse a folder that is not below on a file system that
// minds case but never misses one.
bool Below(const std::string& path, const std::string& folder) {
  const auto same = [](char a, char b) {
    const auto fold = [](char c) {
      return c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return fold(a) == fold(b);
  };
  if (folder.empty() || path.size() < folder.size() ||
      !std::equal(folder.begin(), folder.end(), path.begin(), same)) {
    return false;
  }
  return path.size() == folder.size() || same(path[folder.size()], '/') || same(folder.back(), '/');
}

}  // namespace

ImportReport ImportMod(platform::Files& files, const ImportRequest& request) {
  ImportReport report;
  report.refusal = VariantNameRefusal(request.variant);
  if (report.refusal.empty() && !files.IsFolder(".")) {
    report.refusal = "the mod folder " + files.WorkingFolder() + " does not exist";
  }
  if (report.Refused()) return report;
  // A variant of the library taken in again would be read while it is replaced.
  if (Below(files.WorkingFolder(), request.libraryRoot)) {
    report.refusal = "the mod folder lies in the library; import a mod folder from outside it";
    return report;
  }
  // Read under the lock an Apply of the mod takes, so that no file is read half-way through one.
  platform::FileLock lock;
  if (const std::string path = ApplyLockBeside(files.WorkingFolder()); !path.empty()) {
    const platform::Result locked = files.TryLock(path, lock);
    if (locked.reason == platform::kLockBusy) {
      report.refusal = "an Apply is writing this mod now; try again when it has finished";
      report.busy = true;
      return report;
    }
  }
  bool all = true;
  for (int slot = 1; slot <= kSlotCount; ++slot) all = all && !request.slotsAsked[slot];

  const ModList stats = ReadModList(files, kWeaponStatsTail, "the mod has no weapons.ini");
  const ModList names = ReadModList(files, kWeaponNamesTail, "the mod has no weapon names list");
  ModFiles found;
  Walk(files, "", found);

  // The files each folder's variant was made from, for slots that share a folder.
  std::map<std::string_view, std::pair<int, Prints>> madeIn;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (!all && !request.slotsAsked[slot]) continue;
    SlotImport& result = report.bySlot[slot];
    SlotPlan plan = PlanSlot(files, found, slot, result);
    if (plan.files.empty()) {
      if (!all) result.notMade = "the mod holds none of its files";
      result.missing.clear();
      continue;
    }
    PlanLists(stats, names, slot, plan, result);
    Prints prints;
    ImportSlot(files, request, slot, plan, madeIn, prints, result, report.failures);
    CheckTwins(files, plan, prints, result);
  }

  report.unclaimed = std::move(found.unclaimed);
  std::sort(report.unclaimed.begin(), report.unclaimed.end());
  return report;
}

}  // namespace loadout
