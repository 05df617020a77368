// A pack: one zip archive that carries a selection and its variants from one library to another.
// At its root a manifest ("loadout-pack.txt"), the selection in the selection file's own format
// ("selection.txt"), and each variant folder whole below "variants/<slot folder>/<variant>/".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "archive/zip_archive.h"
#include "platform/files.h"

namespace loadout {

inline constexpr std::string_view kPackManifestName = "loadout-pack.txt";
inline constexpr std::string_view kPackSelectionName = "selection.txt";
// The manifest's first line: what the file is, and the form of what follows.
inline constexpr std::string_view kPackFormatLine = "loadout pack 1";

// A chosen variant as the manifest names it.
struct PackVariant {
  int slot = 0;
  std::string name;
  platform::FileFingerprint fingerprint;  // of its files, as VariantFingerprint gives it
};

// "variants/<slot folder>/<variant>/": where the variant's files lie in the pack.
std::string PackVariantFolder(int slot, const std::string& variant);

// One fingerprint of a variant's files, each named by its path below the variant folder with
// "/": the same files under the same names give the same one, in whatever order they come.
platform::FileFingerprint VariantFingerprint(std::vector<archive::ZipEntry> files);

// "<size>-<hash in hex>".
std::string FingerprintWords(const platform::FileFingerprint& fingerprint);

// The manifest: the format line, "loadout <version>", "modified-weapons 0|1", then
// "variant<tab>SLOT<tab>FINGERPRINT<tab>NAME" per chosen variant; CRLF after each line.
std::string PackManifestText(const std::string& version, bool modifiedWeapons,
                             const std::vector<PackVariant>& variants);

}  // namespace loadout
