// The Windows build's words for a system error code, shared by its OS files.
#pragma once

#include <string>

namespace loadout::platform {

// The system's description of `error` (a GetLastError code), trimmed.
std::string Reason(unsigned long error);

}  // namespace loadout::platform
