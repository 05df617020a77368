// Play for the open-source game line, whose game runs only by joining a server: a local game is
// the line's server with the mod, started unless one already holds its port, and then the game
// joining it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "library/mod_name.h"
#include "platform/files.h"

namespace loadout {

inline constexpr int kDefaultServerPort = 23073;

// The two programs, relative to the game folder, as the build's OS names them.
std::string OpenLineGameProgram();    // "opensoldat" or "opensoldat.exe"
std::string OpenLineServerProgram();  // "opensoldatserver" or "opensoldatserver.exe"

// The port of the server's settings, or the default where they name none that can be one.
int OpenLineServerPort(platform::Files& files);

// How programs are started and a server is seen: the system's (SystemStarter) or a test's.
struct OpenLineStarter {
  // Starts a program of the game folder, given relative to it, detached.
  std::function<platform::Result(const std::string& program,
                                 const std::vector<std::string>& arguments)>
      start;
  // Whether a server holds the port.
  std::function<bool(int port)> serverAnswers;
  // Waits a little, as often as `waits` says, for a server just started to take its port.
  std::function<void()> pause;
  int waits = 100;
};

// Starts the programs of the game folder of `files`; waits 100 ms a pause, 10 s in all.
OpenLineStarter SystemStarter(platform::Files& files);

// Refuses a mod name that is no plain name and a game folder that lacks either program; absent
// when the mod's archive is not there. Otherwise starts the server with the mod unless one holds
// the port, waits for it to take the port, and starts the game joining it. Nothing is started
// while something is missing, and the game is not started when the server never took its port.
platform::Result PlayOpenLine(platform::Files& files, const CheckedModName& modName,
                              const OpenLineStarter& starter);

// Asked when Play finds no mod archive (`reason`: what Play said): the game would not start.
std::string NoModArchiveQuestion(const std::string& reason);

}  // namespace loadout
