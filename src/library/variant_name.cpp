/*
 * Decides whether a new variant may bear a name, and words the reason when it may not. The checks
 * run in order and the first that fails gives the answer, so a name with several faults reports
 * one. An empty result means the name can be used.
 */
#include "library/variant_name.h"

#include <array>
#include <string_view>

#include "library/mod_name.h"
#include "library/variant_build.h"
#include "platform/text.h"

namespace loadout {

namespace {

constexpr std::size_t kLongestVariantName = 64;

}  // namespace

std::string VariantNameRefusal(const std::string& name) {
  const std::string quoted = "\"" + platform::Abridged(name) + "\"";
  if (name.empty()) return "a variant needs a name";
  if (name == "." || name == "..") return quoted + " is not a folder name";
  // size() counts bytes, so a letter stored as two bytes in UTF-8 counts twice.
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
  // back() needs a name that is not empty, which the first check has seen to.
  if (name.back() == ' ' || name.back() == '.') {
    return quoted + " ends in \"" + std::string(1, name.back()) + "\", which Windows drops";
  }
  if (IsDeviceName(name)) return quoted + " is the name of a device on Windows";
  if (IsVariantBuildLeftover(name)) {
    return quoted + " ends as the folder of a variant being built, which is never offered";
  }
  return {};
}

}  // namespace loadout
