#include "support/attributes.h"

#include <sys/stat.h>

namespace loadout::test {

bool SetHiddenAttribute(const std::filesystem::path&) {
  return false;
}
bool SetSystemAttribute(const std::filesystem::path&) {
  return false;
}
bool MakeFifo(const std::filesystem::path& path) {
  return ::mkfifo(path.c_str(), 0666) == 0;
}

}  // namespace loadout::test
