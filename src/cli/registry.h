// Every command of loadout-cli, in one list: Run and the usage are made from it, and the tests ask
// it which commands take which options.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"

namespace loadout::cli {

// A new instance of each command, in the order --help lists them.
std::vector<std::unique_ptr<Command>> MakeCommands();

// The names of the commands that take `option` ("--game").
std::vector<std::string> CommandsTaking(const std::string& option);

}  // namespace loadout::cli
