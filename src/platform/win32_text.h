// Paths are UTF-8 in the core and UTF-16 at the Windows API, so that every name the file
// system holds, in any script, survives the trip.
#pragma once

#include <string>

namespace loadout::platform {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const wchar_t* wide, int length = -1);

}  // namespace loadout::platform
