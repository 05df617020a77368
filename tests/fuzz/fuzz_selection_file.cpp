// The selection file reader on any bytes, then a write and a read back that must agree.
#include <cstdint>
#include <fstream>

#include "fuzz_support.h"
#include "library/selection.h"
#include "platform/os_files.h"

using loadout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = (loadout::fuzz::Scratch() / "loadout").string();
  // This statement's end closes the stream, which flushes the input before the first read.
  std::ofstream(root + ".ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  loadout::platform::OsFiles files;
  loadout::ModSelection read;
  loadout::ReadSelectionFile(files, root, read);
  for (const auto [slot, name] : read.variants) {
    // By the text-file rules a line feed or byte 26 would cut the name short when read back, and a
    // carriage return would vanish.
    Check(name.find_first_of("\r\n\x1a") == std::string::npos);
  }
  Check(loadout::WriteSelectionFile(files, root, read).Done());
  loadout::ModSelection again;
  loadout::ReadSelectionFile(files, root, again);
  // Compared with the first read, not the raw input, so bytes that reader passed over are no
  // mismatch.
  Check(again.variants == read.variants);
  Check(again.useModifiedWeapons == read.useModifiedWeapons);
  return 0;
}
