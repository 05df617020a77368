#include "library/variant_name.h"

#include <array>
#include <string_view>

#include "library/mod_name.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::size_t kLongestVariantName = 64;

// Names Windows keeps for devices, with or without an extension.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

}  // namespace

std::string VariantNameRefusal(const std::string& name) {
  const std::string quoted = "\"" + platform::Abridged(name) + "\"";
  if (name.empty()) return "a variant needs a name";
  if (name == "." || name == "..") return quoted + " is not a folder name";
  if (name.size() > kLongestVariantName) {
    return quoted + " is " + std::to_string(name.size()) +
           " characters long; a variant name may have " + std::to_string(kLongestVariantName);
  }
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) return quoted + " holds a control character";
    if (kForbiddenNameCharacters.find(c) != std::string_view::npos) {
      return quoted + " holds \"" + std::string(1, c) + "\", which cannot stand in a folder name";
    }
  }
  if (name.back() == ' ' || name.back() == '.') {
    return quoted + " ends in \"" + std::string(1, name.back()) + "\", which Windows drops";
  }
  const std::string stem = name.substr(0, name.find('.'));
  for (const std::string_view device : kDeviceNames) {
    if (platform::EqualIgnoringAsciiCase(stem, device)) {
      return quoted + " is the name of a device on Windows";
    }
  }
  return {};
}

}  // namespace loadout
