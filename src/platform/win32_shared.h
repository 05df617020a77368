// What the Windows files of the platform layer share: paths are UTF-8 in the core and UTF-16 at
// the Windows API, so that every name the file system holds, in any script, survives the trip;
// the system's words for its error codes; and how links are told.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/files.h"

namespace loadout::platform {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const wchar_t* wide, int length = -1);

// The system's description of `error` (a GetLastError code), trimmed.
std::string Reason(unsigned long error);

DWORD Attributes(const std::string& path);
bool IsAbsolute(const std::string& path);

// The first folder of a path relative to `workingFolder` that is a link (a symbolic link or a
// junction); empty when there is none. Absolute paths lead into the library and are not looked at.
std::string LinkedFolder(const std::string& workingFolder, const std::string& path);

// Whether the entry open as `entry` is another than the one `path` names. Under Wine a Unix link
// to a file shows as a plain file, with no reparse attribute, and deleting it deletes what it
// leads to; its handle's final path, which Wine takes from the file it leads to, then differs
// from its folder's final path and its own name.
bool OpenedElsewhere(HANDLE entry, const std::string& path);
// The same for the entry at `path`, opened here.
bool LeadsElsewhere(const std::string& path);

// Writes go nowhere through a linked folder: the failure that says so, or done.
Result RefuseLinks(const std::string& workingFolder, const std::string& path);

}  // namespace loadout::platform
