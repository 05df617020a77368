// loadout-cli: list, show, apply and check from the command line, on the same core as the window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace loadout::cli {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a write failed, or (check) a variant lacks files
inline constexpr int kExitUsage = 2;   // a usage error or a refused mod name

// Runs one command line (without the program name). `executablePath` places the default library.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const std::string& executablePath);

}  // namespace loadout::cli
