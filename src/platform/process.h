// The running program and the desktop around it: where the program lies, its arguments, paths as
// the shell that typed them meant them, and the desktop's "open" of a launch script.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace loadout::platform {

// `path` made absolute against the process's working folder, as the shell that typed it meant it,
// without trailing separators.
std::string AbsolutePath(const std::string& path);

// The program's arguments after its name, paths in the core's encoding; on Windows taken from the
// wide command line, which holds every character, and the console then prints UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Full path of the running executable as the OS reports it.
std::string ExecutablePath();

// Asks the desktop to run a launch script in the working directory, minimised, without waiting.
// `owner` is the window that asks, or null.
Result OpenScript(const std::string& path, void* owner);

// Keeps memory the program frees for its next use rather than handing it back to the OS at once.
// Each entry of an archive makes and frees the compressor's state, a few hundred kilobytes, and
// glibc maps and unmaps such blocks each time: packing the sample took four times as long.
void KeepFreedMemory();

// True in the Windows build.
bool IsWindows();

// True where the Windows build runs under Wine, whose fonts and dialogs differ from Windows'.
bool UnderWine();

}  // namespace loadout::platform
