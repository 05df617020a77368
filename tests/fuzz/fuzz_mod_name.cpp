// "mod.ini" on any bytes: the name the check accepts is always a plain folder name.
#include <cstdint>
#include <fstream>
#include <string_view>

#include "fuzz_support.h"
#include "library/install_layout.h"
#include "library/mod_name.h"
#include "platform/os_files.h"

using loadout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string root = (loadout::fuzz::Scratch() / "loadout").string();
  std::filesystem::create_directories(root);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the reader opens it; truncating drops the tail of a longer earlier input.
  std::ofstream(root + "/mod.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  loadout::platform::OsFiles files;
  const loadout::ModDescription description = loadout::ReadModDescription(files, root);
  const std::string& name = description.ModName.Text();
  if (!description.ModName.Usable()) return 0;
  Check(!name.empty() && name != "." && name != "..");
  for (const char c : name) {
    // Where char is signed, a byte such as 0xC3 would be negative and fail the control-character
    // check; as unsigned it is 195 and passes.
    const auto byte = static_cast<unsigned char>(c);
    Check(byte >= 0x20 && byte != 0x7f);
    Check(std::string_view("\\/:*?\"<>|&^%!").find(c) == std::string_view::npos);
  }
  return 0;
}
