// Starting the open-source game line's programs: each detached from loadout, which neither waits
// for them nor ends them, and the one sign of a game server that loadout can see on this computer,
// the UDP port it holds.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace loadout::platform {

// Starts the program at the OS path `program` with `arguments`, each passed as one argument, in
// `folder`, with no console and its output discarded. Fails with the OS's reason when it could not
// be started (no such program, not a program).
Result StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder);

// Whether a program on this computer holds the UDP port: loadout could not take it itself.
bool UdpPortTaken(int port);

}  // namespace loadout::platform
