/*
 * Reads the bytes of a pack and either takes it whole or refuses it with one reason. ReadPack
 * unpacks the zip within limits, then NamesRefusal checks every entry name and finds the manifest
 * and the selection. ReadManifest fills the pack's variants and selection from the manifest, and
 * PlaceVariantFiles moves the remaining entries into those variants and checks their fingerprints.
 * The order matters, since each step relies on what the one before has checked or filled in.
 * Everything happens in memory; nothing is written to disk.
 */
#include "pack/pack_reader.h"

#include <cstdlib>

#include "library/mod_name.h"
#include "library/slot_table.h"
#include "library/variant_name.h"
#include "platform/text.h"

namespace loadout {

namespace {

// Splits at "\n" and drops one "\r" before it. "a\r\n\r\nb\r\n" gives "a", "" and "b": empty lines
// in between are kept, while the final line break adds none.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Why a part of an entry's name cannot name a file or folder on every platform; empty when it can.
std::string PartRefusal(std::string_view part) {
  for (const char c : part) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return "holds a control character";
    if (std::string_view("\\:*?\"<>|").find(c) != std::string_view::npos) {
      return "holds \"" + std::string(1, c) + "\", which Windows keeps out of names";
    }
  }
  // This also refuses "." and "..", so no entry name can climb out of its folder.
  if (part.back() == ' ' || part.back() == '.') return "has a name that ends in a space or \".\"";
  if (IsDeviceName(part)) return "has the name of a device on Windows";
  return {};
}

bool ParseFingerprint(std::string_view words, platform::FileFingerprint& fingerprint) {
  const std::size_t dash = words.find('-');
  // At least one digit before the dash and exactly sixteen after it, as FingerprintWords writes
  // them.
  if (dash == 0 || dash == std::string_view::npos || words.size() - dash - 1 != 16) return false;
  const std::string size(words.substr(0, dash));
  const std::string hash(words.substr(dash + 1));
  // Capital hex digits are refused too. Nineteen decimal digits are at most 9999999999999999999,
  // which fits in 64 bits, so the conversion below cannot overflow.
  if (size.find_first_not_of("0123456789") != std::string::npos ||
      hash.find_first_not_of("0123456789abcdef") != std::string::npos || size.size() > 19) {
    return false;
  }
  fingerprint.size = std::strtoull(size.c_str(), nullptr, 10);
  fingerprint.hash = std::strtoull(hash.c_str(), nullptr, 16);
  return true;
}

// The manifest's lines into `pack`; why they are refused, or empty.
std::string ReadManifest(const std::string& text, PackContents& pack) {
  const std::vector<std::string> lines = Lines(text);
  const std::string unknown = "its manifest is not one this loadout reads";
  // The size is tested first, since the other tests index the first three lines. rfind from
  // position 0 asks only whether the line starts with "loadout ", whose eight characters are cut
  // off below to leave the version.
  if (lines.size() < 3 || lines[0] != kPackFormatLine || lines[1].rfind("loadout ", 0) != 0 ||
      (lines[2] != "modified-weapons 0" && lines[2] != "modified-weapons 1")) {
    return unknown;
  }
  pack.version = lines[1].substr(8);
  pack.selection.useModifiedWeapons = lines[2].back() == '1';
  for (std::size_t at = 3; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line.empty()) continue;
    // Finds the three tabs; once one is not found, npos carries through to `c`, so testing `c`
    // covers them all. In "variant<tab>3<tab>120-<16 digits><tab>Classic" they stand at 7, 9 and
    // 30. A further tab would belong to the name.
    const std::size_t a = line.find('\t');
    const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    const std::size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
    if (c == std::string::npos || line.substr(0, a) != "variant") return unknown + ": " + line;
    const std::string number = line.substr(a + 1, b - a - 1);
    // At most two digits reach atoi, so it cannot overflow. Anything else becomes 0, which the
    // range test below refuses along with numbers past kSlotCount.
    const int slot = number.size() <= 2 &&
                             number.find_first_not_of("0123456789") == std::string::npos &&
                             !number.empty()
                         ? std::atoi(number.c_str())
                         : 0;
    PackVariant variant{slot, line.substr(c + 1), {}};
    if (slot < 1 || slot > kSlotCount ||
        !ParseFingerprint(line.substr(b + 1, c - b - 1), variant.fingerprint)) {
      return unknown + ": " + line;
    }
    if (const std::string refusal = VariantNameRefusal(variant.name); !refusal.empty()) {
      return "its manifest names a variant no library can hold: " + refusal;
    }
    // A name already set here means an earlier line gave this slot its variant.
    if (!pack.selection.Variant(slot).empty()) {
      return "its manifest names slot " + number + " twice";
    }
    pack.selection.Variant(slot) = variant.name;
    const std::string folder = PackVariantFolder(slot, variant.name);
    bool shared = false;  // the teams' one folder
    // Slots that name the same variant of the same folder share one entry and one set of files, so
    // their fingerprints must agree. The entry keeps the first slot in `variant.slot` and gathers
    // them all in `slots`.
    for (PackVariantFiles& known : pack.variants) {
      if (PackVariantFolder(known.variant.slot, known.variant.name) != folder) continue;
      if (known.variant.fingerprint != variant.fingerprint) {
        return "its manifest gives \"" + variant.name + "\" two fingerprints";
      }
      known.slots.push_back(slot);
      shared = true;
    }
    if (!shared) pack.variants.push_back({variant, {slot}, {}});
  }
  return {};
}

// Why the entries' names cannot all be written as they stand: a part Windows or the library
// refuses, two names the file system takes for one, a name both a file and a folder. `manifest`
// and `selection` are set to the two entries of those names.
std::string NamesRefusal(const std::vector<archive::ZipEntry>& entries,
                         const archive::ZipEntry*& manifest, const archive::ZipEntry*& selection) {
  // Both maps go from the case-folded path to the spelling first seen, which the refusals quote:
  // `byKey` holds whole entry names, `folders` each folder on the way to them.
  std::map<std::string, std::string> byKey;
  std::map<std::string, std::string> folders;
  for (const archive::ZipEntry& entry : entries) {
    // Walks the name part by part. "variants/a/b.wav" has "variants", "a" and "b.wav" checked, and
    // records "variants" and "variants/a" as folders.
    for (std::size_t start = 0; start <= entry.name.size();) {
      const std::size_t end = std::min(entry.name.find('/', start), entry.name.size());
      const std::string refusal =
          PartRefusal(std::string_view(entry.name).substr(start, end - start));
      if (!refusal.empty()) return "\"" + platform::Abridged(entry.name) + "\" " + refusal;
      if (end < entry.name.size()) {
        const std::string folder = entry.name.substr(0, end);
        folders.emplace(platform::NameCaseKey(folder), folder);
      }
      start = end + 1;
    }
    const auto [known, added] = byKey.emplace(platform::NameCaseKey(entry.name), entry.name);
    if (!added) {
      return "\"" + platform::Abridged(known->second) + "\" and \"" +
             platform::Abridged(entry.name) +
             "\" differ in letter case alone: one would replace the other on Windows";
    }
    // These point into `entries`, so the caller must not add, remove or reorder entries while it
    // uses them. The two names must match in letter case as well.
    if (entry.name == kPackManifestName) manifest = &entry;
    if (entry.name == kPackSelectionName) selection = &entry;
  }
  // Runs after all entries are seen, because a file "x" may come before the "x/y" that makes "x" a
  // folder.
  for (const auto& [key, name] : byKey) {
    if (const auto folder = folders.find(key); folder != folders.end()) {
      return "\"" + platform::Abridged(name) + "\" is a file, and \"" +
             platform::Abridged(folder->second) + "\" a folder of files: one name cannot be both";
    }
  }
  return {};
}

// Gives each entry but the two of the pack's own to the variant its manifest names, whose files
// must then be those the manifest's fingerprint was taken of; why not, where they cannot be.
std::string PlaceVariantFiles(std::vector<archive::ZipEntry>& entries,
                              const archive::ZipEntry* manifest, const archive::ZipEntry* selection,
                              PackContents& pack) {
  for (archive::ZipEntry& entry : entries) {
    // Told apart by address, so both pointers must point into this same vector.
    if (&entry == manifest || &entry == selection) continue;
    bool placed = false;
    for (PackVariantFiles& variant : pack.variants) {
      const std::string folder = PackVariantFolder(variant.variant.slot, variant.variant.name);
      // The folder ends in "/", so "Classic/" does not claim the files of "Classic 2/". The name
      // must be longer than the folder, so that a file name is left once the folder is cut off.
      if (entry.name.size() > folder.size() && entry.name.rfind(folder, 0) == 0) {
        // Only the bytes are moved out; the entry's name stays whole.
        variant.files.push_back({entry.name.substr(folder.size()), std::move(entry.bytes)});
        placed = true;
        break;
      }
    }
    if (!placed) {
      return "\"" + platform::Abridged(entry.name) +
             "\" is no file of a variant its manifest names";
    }
  }
  for (const PackVariantFiles& variant : pack.variants) {
    if (variant.files.empty()) {
      return "its manifest names \"" + variant.variant.name + "\" (" +
             SlotWords(variant.variant.slot) + "), but the pack holds no file of it";
    }
    // Taken over names below the variant folder, as export takes it, so an added, changed or
    // renamed file shows here. The function works on a copy, and the pack keeps its files.
    if (VariantFingerprint(variant.files) != variant.variant.fingerprint) {
      return "its manifest does not match the files of \"" + variant.variant.name + "\" (" +
             SlotWords(variant.variant.slot) + ")";
    }
  }
  return {};
}

}  // namespace

PackContents ReadPack(const std::string& bytes) {
  PackContents pack;
  // Starts from an empty PackContents, so a refusal carries nothing of a pack that was read in
  // part.
  const auto refuse = [](std::string why) {
    PackContents refused;
    refused.refusal = std::move(why);
    return refused;
  };
  // Handed to the unpacker itself, so that the limits on entry count, entry size and total size
  // apply while it unpacks.
  archive::UnpackLimits limits;
  limits.maxEntries = kPackMaxEntries;
  limits.maxEntryBytes = kPackMaxEntryBytes;
  limits.maxTotalBytes = kPackMaxBytes;
  archive::ZipUnpacked unpacked = archive::UnpackZip(bytes, limits);
  if (!unpacked.Done()) return refuse("not a pack that can be read: " + unpacked.failure);

  const archive::ZipEntry* manifest = nullptr;
  const archive::ZipEntry* selection = nullptr;
  if (std::string refusal = NamesRefusal(unpacked.entries, manifest, selection); !refusal.empty()) {
    return refuse(std::move(refusal));
  }
  if (manifest == nullptr) return refuse("no manifest (loadout-pack.txt): not a pack of loadout's");
  if (const std::string refusal = ReadManifest(manifest->bytes, pack); !refusal.empty()) {
    return refuse(refusal);
  }
  // The selection is not parsed. Its text is made anew from what the manifest says and must match
  // byte for byte, so the two cannot name different variants.
  if (selection == nullptr || selection->bytes != SelectionFileText(pack.selection)) {
    return refuse("its selection does not match its manifest");
  }
  if (std::string refusal = PlaceVariantFiles(unpacked.entries, manifest, selection, pack);
      !refusal.empty()) {
    return refuse(std::move(refusal));
  }
  return pack;
}

}  // namespace loadout
