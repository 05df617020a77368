// loadout-cli: the window's work from the command line, on the same core; its commands are listed
// in registry.h.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"

namespace loadout::cli {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a write failed, or (check) a variant lacks files
inline constexpr int kExitUsage = 2;   // a usage error or a refused mod name
// apply: all was written, but the game rejects a statistic, and with it the whole weapon
// statistics file.
inline constexpr int kExitRejected = 3;
// apply: refused, nothing written, for the game would hang or stop on a file of the chosen
// variants.
inline constexpr int kExitStopsGame = 4;

// Makes the file services the commands read and write through; tests inject faults here.
using FilesFactory = platform::FilesFactory;

// Runs one command line (without the program name). `executablePath` places the default library.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& executablePath, const FilesFactory& makeFiles = {});

}  // namespace loadout::cli
