// Play for the open-source game line, whose game runs only by joining a server: a local game is
// the line's server with the mod, started unless one already holds its port, and then the game
// joining it once the server has taken its port.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/mod_name.h"
#include "platform/files.h"
#include "platform/program_start.h"

namespace loadout {

// The two programs, relative to the game folder, as the build's OS names them.
std::string OpenLineGameProgram();    // "opensoldat" or "opensoldat.exe"
std::string OpenLineServerProgram();  // "opensoldatserver" or "opensoldatserver.exe"

// How programs are started and a server is watched: the system's (SystemStarter) or a test's.
struct OpenLineStarter {
  using Arguments = std::vector<std::string>;
  // Starts the game, a program of the game folder given relative to it, apart from loadout.
  std::function<platform::Result(const std::string& program, const Arguments& arguments)> start;
  // Starts the server the same way but watched: its process id in `id`.
  std::function<platform::Result(const std::string& program, const Arguments& arguments,
                                 unsigned long* id)>
      startServer;
  // What holds a UDP port.
  std::function<std::vector<platform::PortHolder>(int port)> portHolders;
  // Whether some process runs a program of this name.
  std::function<bool(const std::string& program)> programRuns;
  // Empty while the started server runs; its exit code once it ended.
  std::function<std::optional<int>(unsigned long id)> exitCode;
  // Ends the started server; fails with why it could not.
  std::function<platform::Result(unsigned long id)> end;
  // Waits a little for the server, telling the user `waiting`; false when the user cancels.
  std::function<bool(const std::string& waiting)> pause;
  int waits = 1200;
  int pauseMilliseconds = 100;  // how long a pause waits, for the words
  bool asRoot = false;          // loadout runs as root, which the server refuses
};

// Starts the programs of the game folder of `files`; waits 100 ms a pause, two minutes in all.
OpenLineStarter SystemStarter(platform::Files& files);

// Refuses a mod name that is no plain name and a game folder that lacks either program; absent
// when the mod's archive is not there. Otherwise joins the game's server that holds the port (a
// holder the system does not name is taken for it while a server of the game runs), or refuses
// when another program holds it; else starts the server with the mod and waits while it
// runs and has not taken its port, then starts the game joining it. A server Play started that
// does not take its port in time, or whose wait the user cancels, is ended, and the failure says
// so; one that ended on its own is named with its exit code. Done with a `reason` when the game
// joined a server that already ran: that server's mod is the one played, and the reason says so.
platform::Result PlayOpenLine(platform::Files& files, const CheckedModName& modName,
                              const OpenLineStarter& starter);

// Asked when Play finds no mod archive (`reason`: what Play said): the game would not start.
std::string NoModArchiveQuestion(const std::string& reason);

}  // namespace loadout
