#include "pack/pack_import.h"

#include "library/install_layout.h"
#include "library/mod_name.h"
#include "library/slot_table.h"
#include "library/variant_build.h"
#include "library/variant_name.h"
#include "pack/pack_export.h"
#include "pack/pack_reader.h"
#include "platform/text.h"

namespace loadout {

namespace {

// The variant of the slot's folder whose name matches `name` without regard to letter case, as
// it matches on Windows; empty when there is none.
std::string TakenName(platform::Files& files, const std::string& slotFolder,
                      const std::string& name) {
  for (const platform::DirEntry& entry : files.List(slotFolder).entries) {
    if (platform::EqualIgnoringAsciiCase(entry.name, name)) return entry.name;
  }
  return {};
}

// The name for a variant whose own name holds other files: "<name> (from <origin>)", then
// "(from <origin> 2)" and on with `n`, within what a variant name may hold.
std::string NameFrom(const std::string& name, const std::string& origin, int n) {
  std::string from;
  for (const char c : platform::WholeCharacters(origin, 24)) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain =
        byte >= 0x20 && byte != 0x7f && kForbiddenNameCharacters.find(c) == std::string_view::npos;
    from += plain ? c : '_';
  }
  if (from.empty()) from = "a pack";
  const std::string tail = " (from " + from + (n > 1 ? " " + std::to_string(n) : "") + ")";
  return std::string(platform::WholeCharacters(name, 64 - tail.size())) + tail;
}

// Whether the library's variant `name` holds exactly the files the fingerprint stands for.
bool HoldsTheSameFiles(platform::Files& files, const std::string& libraryRoot,
                       const WeaponSlot& slot, const std::string& name,
                       const platform::FileFingerprint& fingerprint) {
  std::vector<archive::ZipEntry> own;
  std::vector<std::string> leftOut;
  return CollectVariantFiles(files, VariantFilePath(libraryRoot, slot, name, ""), {}, own, leftOut)
             .empty() &&
         leftOut.empty() && VariantFingerprint(own) == fingerprint;
}

// How the variant goes into the library: under which name, and whether it is there already. A
// name an earlier import of the same pack gave it may hold it already; empty when no name is free.
PlacedVariant Place(platform::Files& files, const std::string& libraryRoot,
                    const PackVariantFiles& variant, const std::string& origin) {
  PlacedVariant placed{variant.slots, variant.variant.name, variant.variant.name, PlacedAs::kAdded,
                       false};
  const WeaponSlot& slot = SlotAt(variant.variant.slot);
  const std::string slotFolder = libraryRoot + SlotFolderPiece(slot);
  for (int n = 0; n < 1000; ++n) {
    const std::string candidate =
        n == 0 ? variant.variant.name : NameFrom(placed.packName, origin, n);
    if (!VariantNameRefusal(candidate).empty()) continue;
    const std::string taken = TakenName(files, slotFolder, candidate);
    if (taken.empty()) {
      placed.name = candidate;
      placed.how = n == 0 ? PlacedAs::kAdded : PlacedAs::kRenamed;
      return placed;
    }
    if (HoldsTheSameFiles(files, libraryRoot, slot, taken, variant.variant.fingerprint)) {
      placed.name = taken;
      placed.how = PlacedAs::kReused;
      return placed;
    }
  }
  placed.name.clear();
  return placed;
}

}  // namespace

PackImportReport ImportPack(platform::Files& files, const std::string& libraryRoot,
                            const std::string& bytes, const std::string& origin, bool dryRun) {
  PackImportReport report;
  report.refusal = LibraryRefusal(files, libraryRoot);
  if (!report.refusal.empty()) return report;
  const PackContents pack = ReadPack(bytes);
  if (!pack.Taken()) {
    report.refusal = "the pack is refused: " + pack.refusal;
    return report;
  }
  report.selection = pack.selection;
  for (const PackVariantFiles& variant : pack.variants) {
    PlacedVariant placed = Place(files, libraryRoot, variant, origin);
    if (placed.name.empty()) {
      report.failures.push_back(
          {VariantFilePath(libraryRoot, SlotAt(variant.variant.slot), variant.variant.name, ""),
           "no free name for the pack's variant of that name"});
      continue;
    }
    for (const int slot : placed.slots) report.selection.Variant(slot) = placed.name;
    if (placed.how != PlacedAs::kReused && !dryRun) {
      VariantBuild build(
          files, libraryRoot,
          VariantFilePath(libraryRoot, SlotAt(variant.variant.slot), placed.name, ""),
          report.failures);
      for (const archive::ZipEntry& file : variant.files) {
        std::string tail = "\\" + file.name;
        for (char& c : tail) c = c == '/' ? '\\' : c;
        build.Make(tail, file.bytes);
      }
      placed.made = build.Finish(false);
    }
    report.placed.push_back(std::move(placed));
  }
  return report;
}

}  // namespace loadout
