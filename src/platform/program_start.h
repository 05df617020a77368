// Starting the open-source game line's programs apart from loadout, and what can be seen of a
// game server on this computer: the process that holds its UDP port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace loadout::platform {

// Starts the program at the OS path `program` with `arguments`, each passed as one argument, in
// `folder`, with no console and its output discarded; loadout neither waits for it nor ends it.
// Fails with the OS's reason when it could not be started (no such program, not a program).
Result StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder);

// A program started apart from loadout that loadout watches until it lets it go (when this is
// destroyed): whether it still runs, how it ended, and ending it. It runs on after loadout exits.
class WatchedProgram {
 public:
  WatchedProgram() = default;
  WatchedProgram(WatchedProgram&& other) noexcept;
  WatchedProgram& operator=(WatchedProgram&& other) noexcept;
  WatchedProgram(const WatchedProgram&) = delete;
  WatchedProgram& operator=(const WatchedProgram&) = delete;
  ~WatchedProgram();

  // Starts it as StartDetached does, keeping hold of it.
  static Result Start(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, WatchedProgram* started);

  unsigned long Id() const { return id_; }
  // Empty while it runs; once it ended, its exit code (128 + the signal that ended it).
  std::optional<int> ExitCode();
  // Ends it, and on POSIX what it started, within a second or two; fails with the OS's reason.
  Result End();

 private:
  void LetGo();

  unsigned long id_ = 0;
  std::uintptr_t handle_ = 0;  // the OS's hold on the process, where it needs one
  std::optional<int> exitCode_;
};

// A process that holds a UDP port; `id` 0 when the system does not name it to loadout (another
// user's on POSIX; any under Wine, whose tables name no process).
struct PortHolder {
  unsigned long id = 0;
  std::string program;  // its program's file name, when loadout may read it
};

// Every process that holds the UDP port on any address of this computer; empty when none does.
// Read from the system's socket tables: a port loadout may not bind is not thereby held.
std::vector<PortHolder> UdpPortHolders(int port);

// Whether a process on this computer, of any user, runs a program of the file name `program`
// (compared without regard to ASCII case).
bool ProgramRuns(const std::string& program);

// True where loadout runs with the system administrator's user id (root), which the open-source
// line's server refuses to run as.
bool RunsAsRoot();

}  // namespace loadout::platform
