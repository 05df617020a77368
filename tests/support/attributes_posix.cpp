#include "support/attributes.h"

namespace loadout::test {

bool SetHiddenAttribute(const std::filesystem::path&) {
  return false;
}
bool SetSystemAttribute(const std::filesystem::path&) {
  return false;
}

}  // namespace loadout::test
