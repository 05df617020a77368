/*
 * Writes the parts of a pack that export and import must agree on to the byte: folder names,
 * fingerprints and the manifest. The manifest prints each fingerprint through FingerprintWords,
 * and VariantFingerprint hashes a text built from the same words, so a change to that form changes
 * the fingerprints too.
 */
#include "pack/pack_format.h"

#include <algorithm>
#include <cstdio>

#include "library/slot_table.h"
#include "platform/text.h"

namespace loadout {

std::string PackVariantFolder(int slot, const std::string& variant) {
  return "variants/" + std::string(SlotAt(slot).folder) + "/" + variant + "/";
}

platform::FileFingerprint VariantFingerprint(std::vector<archive::ZipEntry> files) {
  // Sorts its own copy, so the caller's order stays. A file "a.wav" then adds the line
  // "5:a.wav:<size>-<hash>".
  std::sort(files.begin(), files.end(),
            [](const archive::ZipEntry& a, const archive::ZipEntry& b) { return a.name < b.name; });
  std::string described;
  for (const archive::ZipEntry& file : files) {
    // The name's length first, so that no name and content run into the next.
    described += std::to_string(file.name.size()) + ":" + file.name + ":" +
                 FingerprintWords(platform::FingerprintOf(file.bytes)) + "\n";
  }
  return platform::FingerprintOf(described);
}

std::string FingerprintWords(const platform::FileFingerprint& fingerprint) {
  // Sixteen digits and the terminator. The zero padding matters: ParseFingerprint takes exactly
  // sixteen.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fingerprint.hash));
  return std::to_string(fingerprint.size) + "-" + hash;
}

std::string PackManifestText(const std::string& version, bool modifiedWeapons,
                             const std::vector<PackVariant>& variants) {
  std::string text;
  platform::AppendLine(text, std::string(kPackFormatLine));
  platform::AppendLine(text, "loadout " + version);
  platform::AppendLine(text, std::string("modified-weapons ") + (modifiedWeapons ? "1" : "0"));
  for (const PackVariant& variant : variants) {
    // The name comes last, so the reader can take the rest of the line as it stands.
    platform::AppendLine(text, "variant\t" + std::to_string(variant.slot) + "\t" +
                                   FingerprintWords(variant.fingerprint) + "\t" + variant.name);
  }
  return text;
}

}  // namespace loadout
