/*
 * Plays a mod in the open-source game by making sure a server holds the local UDP port, then
 * starting the game to join it at 127.0.0.1. PlayOpenLine checks the name, programs, archive and
 * port before anything starts, then joins a server already on the port or has StartServer start
 * one and wait for it. Processes, ports and pauses are reached only through the functions in
 * OpenLineStarter, which SystemStarter fills with the platform's own. Its functions share one map
 * of started servers, so exitCode and end work on ids that startServer gave out.
 */
#include "play/open_line_play.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "library/game_layout.h"
#include "library/server_settings.h"
#include "platform/process.h"
#include "platform/text.h"

namespace loadout {

namespace {

std::string Program(const char* name) {
  return std::string(name) + (platform::IsWindows() ? ".exe" : "");
}

std::string Process(unsigned long id) {
  return "process " + std::to_string(id);
}

const std::string kLog = ": its log in \"logs\" says why";

// What holds the port when it is not a server of the game: empty when one is, or none holds it.
// A holder the system does not name is taken for the server while one runs.
std::string OtherHolder(const std::vector<platform::PortHolder>& holders, const std::string& server,
                        bool serverRuns) {
  std::string others;
  for (const platform::PortHolder& holder : holders) {
    // One server among the holders settles it, even after others were collected: with other.exe
    // and then the server on the port, the result is empty and the game may join.
    if (holder.id != 0 && platform::EqualIgnoringAsciiCase(holder.program, server)) return {};
    if (holder.id == 0 && serverRuns) return {};
    if (!others.empty()) others += ", ";
    others += holder.id == 0
                  ? "a program the system does not name to loadout (another user's, "
                    "or any under Wine) while no " +
                        server + " runs"
                  : (holder.program.empty() ? std::string("a program") : holder.program) + " (" +
                        Process(holder.id) + ")";
  }
  return others;
}

// A server that already ran was started with a mod of its own choosing, which the game takes.
std::string JoinedRunningServerText(const std::vector<platform::PortHolder>& holders,
                                    const std::string& server, int port,
                                    const std::string& modName) {
  // front() needs at least one holder; PlayOpenLine calls this only when the list is not empty. Id
  // 0 is no real process to point the user to, so the text then leaves it out.
  const unsigned long id = holders.front().id;
  return "The game's server " + server + (id == 0 ? "" : " (" + Process(id) + ")") +
         " already held port " + std::to_string(port) +
         ", so the game joined it, whatever mod that server runs: to play " + modName +
         ", end that server and press Play again.";
}

// Whether the server started as `id` took the port, which was free when it started: held by it,
// or only by a holder the system does not name (Wine names none), which can then be none other.
bool TakenBy(const std::vector<platform::PortHolder>& holders, unsigned long id) {
  // Builds a test for one id, used below for the server's own id and for 0.
  const auto is = [](unsigned long want) {
    return [want](const platform::PortHolder& holder) { return holder.id == want; };
  };
  // all_of is true for an empty list, so the emptiness check keeps a free port from counting as
  // taken. For a server with id 42, holders 0, 0 count as taken, but 0, 7 do not, because 7 is a
  // known other process.
  return std::any_of(holders.begin(), holders.end(), is(id)) ||
         (!holders.empty() && std::all_of(holders.begin(), holders.end(), is(0)));
}

// Ends the server Play started after `what` happened, saying so.
platform::Result EndServer(const OpenLineStarter& starter, const std::string& server,
                           unsigned long id, const std::string& what) {
  // Both outcomes are failures, since the game is not started either way. They differ in whether
  // the user still has a server to end by hand.
  const platform::Result ended = starter.end(id);
  if (!ended.Done()) {
    return platform::Result::Fail(what + ", and loadout could not end the server " + server +
                                  " it started (" + Process(id) + "): " + ended.reason +
                                  "; end it yourself");
  }
  return platform::Result::Fail(what + ", so loadout ended the server " + server + " it started (" +
                                Process(id) + ") and did not start the game");
}

// Starts the server and waits while it runs and has not taken the port.
platform::Result StartServer(const OpenLineStarter& starter, const std::string& server,
                             const std::string& mod, int port) {
  unsigned long id = 0;
  const platform::Result started = starter.startServer(server, {"-fs_mod", mod}, &id);
  if (!started.Done()) {
    return platform::Result::Fail("the server " + server +
                                  " could not be started: " + started.reason);
  }
  const std::string portText = "port " + std::to_string(port);
  const std::string waiting = "Waiting for the server " + server + " (" + Process(id) +
                              ") to take " + portText +
                              ". It checks the game's files first, which can take a minute.";
  // The port is looked at before the exit code and the limit, so a server that takes it during the
  // last pause still counts. With `waits` at 3 there are four looks and three pauses; with 0 there
  // is a single look.
  for (int wait = 0;; ++wait) {
    if (TakenBy(starter.portHolders(port), id)) return platform::Result::Ok();
    // A server that has ended will never take the port, so the wait stops at once, and there is
    // nothing left to end.
    if (const std::optional<int> code = starter.exitCode(id)) {
      return platform::Result::Fail("the server " + server + " ended with exit code " +
                                    std::to_string(*code) + " before it took " + portText +
                                    ", so the game was not started" + kLog);
    }
    if (wait >= starter.waits) {
      // The seconds are worked out from the pauses alone, rounded down: 600 waits of 100 ms give
      // 60 s. Time spent on the looks themselves is not counted.
      return EndServer(starter, server, id,
                       "the server " + server + " did not take " + portText + " in " +
                           std::to_string(starter.waits * starter.pauseMilliseconds / 1000) + " s" +
                           kLog);
    }
    // A false answer from `pause` means the wait was cancelled. The server is ended then, as no
    // game will be started to join it.
    if (!starter.pause(waiting)) {
      return EndServer(starter, server, id, "the wait for the server was cancelled");
    }
  }
}

}  // namespace

std::string OpenLineGameProgram() {
  return Program("opensoldat");
}

std::string OpenLineServerProgram() {
  return Program("opensoldatserver");
}

OpenLineStarter SystemStarter(platform::Files& files) {
  OpenLineStarter starter;
  const std::string folder = files.WorkingFolder();
  // `files` is captured by reference, so it must outlive the starter and its copies; the folder is
  // copied.
  starter.start = [&files, folder](const std::string& program,
                                   const OpenLineStarter::Arguments& arguments) {
    return platform::StartDetached(files.NativePath(program), arguments, folder);
  };
  // The servers started are held as long as the starter is, then let go to run on.
  auto started = std::make_shared<std::map<unsigned long, platform::WatchedProgram>>();
  // The shared pointer lets startServer, exitCode and end, and also copies of the starter, work on
  // the same servers. The last copy to go destroys the map and with it the handles.
  starter.startServer = [&files, folder, started](const std::string& program,
                                                  const OpenLineStarter::Arguments& arguments,
                                                  unsigned long* id) {
    platform::WatchedProgram server;
    const platform::Result result =
        platform::WatchedProgram::Start(files.NativePath(program), arguments, folder, &server);
    *id = server.Id();
    // std::move is only a cast here, so Id() is read for the key before the assignment empties
    // `server`.
    if (result.Done()) (*started)[server.Id()] = std::move(server);
    return result;
  };
  starter.portHolders = platform::UdpPortHolders;
  starter.programRuns = platform::ProgramRuns;
  // Indexing the map creates an empty entry for an unknown id, so pass only ids that startServer
  // returned.
  starter.exitCode = [started](unsigned long id) { return (*started)[id].ExitCode(); };
  starter.end = [started](unsigned long id) { return (*started)[id].End(); };
  // This pause ignores the text and never cancels. StartServer's timeout message reckons with
  // pauseMilliseconds, not with the 100 here, so the two belong together.
  starter.pause = [](const std::string&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
  };
  starter.asRoot = platform::RunsAsRoot();
  return starter;
}

namespace {

// Whether the mod's archive is there by the exact name the game reads.
platform::Result ArchiveThere(platform::Files& files, const std::string& archive) {
  // The names returned serve only the message below, telling the user which similar files the game
  // passes over.
  const std::vector<std::string> unread = files.TakeExactly(archive);
  if (files.IsFile(archive)) return platform::Result::Ok();
  std::string why = "there is no mod archive " + platform::ShownPath(archive) + " yet";
  for (const std::string& other : unread) {
    why += " (the game reads only " + platform::ShownPath(archive) + "; " +
           platform::ShownPath(other) + " is not read)";
  }
  // Absent, not Fail, sets this case apart from the other refusals: Apply can put it right.
  return platform::Result::Absent(why + ": Apply makes it");
}

}  // namespace

platform::Result PlayOpenLine(platform::Files& files, const CheckedModName& modName,
                              const OpenLineStarter& starter) {
  if (!modName.Usable()) return platform::Result::Fail(modName.Refusal());
  const std::string game = OpenLineGameProgram();
  const std::string server = OpenLineServerProgram();
  // The server is checked as well as the game, even when one already runs and none would have to
  // be started.
  for (const std::string& program : {game, server}) {
    if (!files.IsFile(program)) {
      return platform::Result::Fail("there is no " + program + " in " + files.WorkingFolder() +
                                    ": start loadout from the game's folder");
    }
  }
  if (platform::Result archive = ArchiveThere(files, OpenLineArchivePath(modName.Text()));
      !archive.Done()) {
    return archive;
  }
  const std::string settings = platform::ShownPath(std::string(kServerSettingsPath));
  const int port = ServerPort(files);
  // The game is given the port as an argument, so it must be known beforehand. With port 0 the
  // system would pick one after the server starts.
  if (port == 0) {
    return platform::Result::Fail(
        settings + " sets net_port to 0 (or to a word the server reads as 0), so the server " +
        "would take a port of the system's choosing that the game cannot be told: set net_port " +
        "to a port from 1 to 65535");
  }
  // Both programs look for the archive by this name, whatever the file system's case rules.
  const std::string name = OpenLineModName(modName.Text());
  // Taken once, before any server is started. The list decides whether to start one and, at the
  // end, whether the game joined a server that was already there.
  const std::vector<platform::PortHolder> holders = starter.portHolders(port);
  const bool unnamed =
      std::any_of(holders.begin(), holders.end(),
                  [](const platform::PortHolder& holder) { return holder.id == 0; });
  // The running programs are searched only when a holder has no name, since only then does
  // OtherHolder need the answer.
  if (const std::string other =
          OtherHolder(holders, server, unnamed && starter.programRuns(server));
      !other.empty()) {
    return platform::Result::Fail("port " + std::to_string(port) + " is held by " + other +
                                  ", not by the game's server " + server +
                                  ", so the game would find no server there: end that program "
                                  "or set another net_port in " +
                                  settings);
  }
  // Only a free port calls for a new server. The root check sits in here because joining a server
  // that already runs does not start one.
  if (holders.empty()) {
    if (starter.asRoot) {
      return platform::Result::Fail("the game's server " + server +
                                    " refuses to run as root, and loadout runs as root: start "
                                    "loadout as your own user");
    }
    if (const platform::Result started = StartServer(starter, server, name, port);
        !started.Done()) {
      return started;
    }
  }
  // Reached only once a server holds the port, so the game finds something to join.
  const platform::Result joined =
      starter.start(game, {"-fs_mod", name, "-join", "127.0.0.1", std::to_string(port)});
  if (!joined.Done()) {
    return platform::Result::Fail("the game " + game + " could not be started: " + joined.reason);
  }
  platform::Result played = platform::Result::Ok();
  // A success can carry a reason too: here it warns that the joined server may run another mod.
  // Callers should show it even when Done() is true.
  if (!holders.empty()) played.reason = JoinedRunningServerText(holders, server, port, name);
  return played;
}

std::string NoModArchiveQuestion(const std::string& reason) {
  return "The game cannot start without its mod: " + reason + ". Apply now, then start the game?";
}

}  // namespace loadout
