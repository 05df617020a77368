/*
 * Turns a selection into the bytes of one zip pack. ExportPack goes through the slots in order,
 * has CollectVariantFiles read each chosen variant's folder into memory, fingerprints what came
 * back and files it under the variant's folder in the pack. The manifest and the selection text
 * are written last, as the manifest needs those fingerprints. The first step that fails ends the
 * work and leaves its reason in `failure`.
 */
#include "pack/pack_export.h"

#include <algorithm>
#include <map>

#include "library/install_layout.h"
#include "library/slot_table.h"
#include "pack/pack_reader.h"
#include "platform/text.h"

namespace loadout {

std::string CollectVariantFiles(platform::Files& files, const std::string& folder,
                                const std::string& below, std::vector<archive::ZipEntry>& collected,
                                std::vector<std::string>& leftOut) {
  platform::Listing listing = files.List(folder);
  if (!listing.result.Done()) return platform::ShownPath(folder) + ": " + listing.result.reason;
  // The same folder gives the same pack, whatever order the OS lists it in.
  std::sort(
      listing.entries.begin(), listing.entries.end(),
      [](const platform::DirEntry& a, const platform::DirEntry& b) { return a.name < b.name; });
  for (const platform::DirEntry& entry : listing.entries) {
    const std::string path = folder + "\\" + entry.name;
    // The link test comes before the folder test, so a linked folder is listed as left out and not
    // entered; a link back to a parent would otherwise recurse without end.
    if (files.IsLink(path) || (!entry.isFolder && !files.IsFile(path))) {
      leftOut.push_back(path);
    } else if (entry.isFolder) {
      // The path on disk grows with a backslash and the name in the pack with "/": "sub\a.wav" is
      // collected as "sub/a.wav". A folder without files leaves no trace in `collected`.
      const std::string failure =
          CollectVariantFiles(files, path, below + entry.name + "/", collected, leftOut);
      if (!failure.empty()) return failure;
    } else {
      archive::ZipEntry file{below + entry.name, {}};
      const platform::Result read = files.ReadBytes(path, file.bytes, platform::kMaxCopySize);
      if (!read.Done()) return platform::ShownPath(path) + ": " + read.reason;
      collected.push_back(std::move(file));
    }
  }
  return {};
}

PackExport ExportPack(platform::Files& files, const std::string& libraryRoot,
                      const ModSelection& selection, const std::string& version) {
  PackExport pack;
  // The first two places are held for the manifest and the selection, so that they lead the
  // archive although their text is set after the loop.
  std::vector<archive::ZipEntry> entries(2);
  // The teams share a folder: a variant both wear is packed once.
  std::map<std::string, platform::FileFingerprint> packed;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string& variant = selection.Variant(slot);
    if (variant.empty()) continue;
    const std::string inPack = PackVariantFolder(slot, variant);
    if (const auto done = packed.find(inPack); done != packed.end()) {
      // The second slot still gets its own manifest line, with the fingerprint already taken; its
      // files are neither added nor counted again.
      pack.variants.push_back({slot, variant, done->second});
      continue;
    }
    const std::string folder = VariantFilePath(libraryRoot, SlotAt(slot), variant, "");
    // An empty variant folder passes here. The read-back below refuses it, since the manifest
    // would name a variant without a file.
    if (!files.IsFolder(folder)) {
      pack.failure = SlotWords(slot) + ": the library has no variant \"" + variant + "\"";
      return pack;
    }
    std::vector<archive::ZipEntry> variantFiles;
    pack.failure = CollectVariantFiles(files, folder, {}, variantFiles, pack.leftOut);
    if (!pack.Done()) return pack;
    // Taken before the loop below moves the bytes out of `variantFiles`.
    const platform::FileFingerprint fingerprint = VariantFingerprint(variantFiles);
    packed.emplace(inPack, fingerprint);
    pack.variants.push_back({slot, variant, fingerprint});
    pack.files += variantFiles.size();
    for (archive::ZipEntry& file : variantFiles) {
      entries.push_back({inPack + file.name, std::move(file.bytes)});
    }
  }
  entries[0] = {std::string(kPackManifestName),
                PackManifestText(version, selection.useModifiedWeapons, pack.variants)};
  entries[1] = {std::string(kPackSelectionName), SelectionFileText(selection)};
  archive::ZipPacked zip = archive::PackZip(entries);
  pack.failure = zip.failure;
  pack.bytes = std::move(zip.bytes);
  // A pack is taken whole or not at all: one that import would refuse, by its limits or its
  // names, is not made. Reading it back holds both to the same rules and words.
  if (pack.Done()) {
    if (const PackContents read = ReadPack(pack.bytes); !read.Taken()) {
      pack.failure = "import-pack would refuse this pack: " + read.refusal;
      pack.bytes.clear();
    }
  }
  return pack;
}

}  // namespace loadout
