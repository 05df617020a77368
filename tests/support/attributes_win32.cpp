#include <windows.h>

#include "support/attributes.h"

namespace loadout::test {

namespace {
bool Add(const std::filesystem::path& path, DWORD attribute) {
  const DWORD old = GetFileAttributesA(path.string().c_str());
  return old != INVALID_FILE_ATTRIBUTES &&
         SetFileAttributesA(path.string().c_str(), old | attribute) != 0;
}
}  // namespace

bool SetHiddenAttribute(const std::filesystem::path& path) {
  return Add(path, FILE_ATTRIBUTE_HIDDEN);
}
bool SetSystemAttribute(const std::filesystem::path& path) {
  return Add(path, FILE_ATTRIBUTE_SYSTEM);
}

bool MakeFifo(const std::filesystem::path&) {
  return false;
}

bool RunAndKill(const std::function<void()>&, long) {
  return false;
}

}  // namespace loadout::test
