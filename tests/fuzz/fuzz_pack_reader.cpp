// A pack on any bytes: what the reader takes is a pack whose every name is a plain path inside its
// variant's folder, with a variant name a library can hold, and files that match the manifest.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "library/variant_name.h"
#include "pack/pack_reader.h"

using loadout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const loadout::PackContents pack =
      loadout::ReadPack(std::string(reinterpret_cast<const char*>(data), size));
  if (!pack.Taken()) {
    Check(!pack.refusal.empty() && pack.variants.empty());
    return 0;
  }
  for (const loadout::PackVariantFiles& variant : pack.variants) {
    Check(loadout::VariantNameRefusal(variant.variant.name).empty());
    Check(loadout::VariantFingerprint(variant.files) == variant.variant.fingerprint);
    for (const int slot : variant.slots)
      Check(pack.selection.Variant(slot) == variant.variant.name);
    for (const loadout::archive::ZipEntry& file : variant.files) {
      const std::string wrapped = "/" + file.name + "/";
      Check(!file.name.empty() && file.name.front() != '/');
      Check(wrapped.find("/../") == std::string::npos && wrapped.find("//") == std::string::npos);
      Check(file.name.find('\\') == std::string::npos && file.name.find(':') == std::string::npos);
    }
  }
  return 0;
}
