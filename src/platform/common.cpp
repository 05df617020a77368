/*
 * Words the reasons given when a path or a file is over its limit, and trims the end of a reason.
 */
#include "platform/common.h"

namespace loadout::platform {

Result TooLongResult(const std::string& path) {
  return Result::Fail("the path is " + std::to_string(path.size()) +
                      " characters long; the limit is " + std::to_string(kMaxPathLength - 1));
}

std::string TooLarge(std::size_t size, std::size_t limit) {
  return "the file holds " + std::to_string(size) + " bytes, more than the " +
         std::to_string(limit) + " this tool reads";
}

// "Access is denied.\r\n" comes back as "Access is denied"; a text of nothing but such characters
// comes back empty.
std::string TrimReason(std::string text) {
  while (!text.empty()) {
    const char c = text.back();
    if (c != ' ' && c != '.' && c != '\r' && c != '\n' && c != '\t') break;
    text.pop_back();
  }
  return text;
}

}  // namespace loadout::platform
