#include "play/open_line_play.h"

#include <chrono>
#include <thread>

#include "library/game_layout.h"
#include "library/server_settings.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "platform/text.h"

namespace loadout {

namespace {

std::string Program(const char* name) {
  return std::string(name) + (platform::IsWindows() ? ".exe" : "");
}

}  // namespace

std::string OpenLineGameProgram() {
  return Program("opensoldat");
}

std::string OpenLineServerProgram() {
  return Program("opensoldatserver");
}

int OpenLineServerPort(platform::Files& files) {
  const std::string value = ServerSetting(files, "net_port");
  if (value.empty() || value.size() > 5 ||
      value.find_first_not_of("0123456789") != std::string::npos) {
    return kDefaultServerPort;
  }
  const int number = std::stoi(value);
  return number >= 1 && number <= 65535 ? number : kDefaultServerPort;
}

OpenLineStarter SystemStarter(platform::Files& files) {
  OpenLineStarter starter;
  starter.start = [&files](const std::string& program, const std::vector<std::string>& arguments) {
    return platform::StartDetached(files.NativePath(program), arguments, files.WorkingFolder());
  };
  starter.serverAnswers = platform::UdpPortTaken;
  starter.pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
  return starter;
}

platform::Result PlayOpenLine(platform::Files& files, const CheckedModName& modName,
                              const OpenLineStarter& starter) {
  if (!modName.Usable()) return platform::Result::Fail(modName.Refusal());
  const std::string game = OpenLineGameProgram();
  const std::string server = OpenLineServerProgram();
  for (const std::string& program : {game, server}) {
    if (!files.IsFile(program)) {
      return platform::Result::Fail("there is no " + program + " in " + files.WorkingFolder() +
                                    ": start loadout from the game's folder");
    }
  }
  const std::string archive = OpenLineArchivePath(modName.Text());
  if (!files.IsFile(archive)) {
    return platform::Result::Absent("there is no mod archive " + platform::ShownPath(archive) +
                                    " yet: Apply makes it");
  }
  // Both programs look for the archive by this name, whatever the file system's case rules.
  const std::string name = OpenLineModName(modName.Text());
  const int port = OpenLineServerPort(files);
  if (!starter.serverAnswers(port)) {
    const platform::Result started = starter.start(server, {"-fs_mod", name});
    if (!started.Done()) {
      return platform::Result::Fail("the server " + server +
                                    " could not be started: " + started.reason);
    }
    bool answers = starter.serverAnswers(port);
    for (int wait = 0; wait < starter.waits && !answers; ++wait) {
      starter.pause();
      answers = starter.serverAnswers(port);
    }
    if (!answers) {
      return platform::Result::Fail("the server " + server + " started but took no port " +
                                    std::to_string(port) +
                                    ", so the game was not started: its log in \"logs\" says why");
    }
  }
  const platform::Result joined =
      starter.start(game, {"-fs_mod", name, "-join", "127.0.0.1", std::to_string(port)});
  if (!joined.Done()) {
    return platform::Result::Fail("the game " + game + " could not be started: " + joined.reason);
  }
  return platform::Result::Ok();
}

std::string NoModArchiveQuestion(const std::string& reason) {
  return "The game cannot start without its mod: " + reason + ". Apply now, then start the game?";
}

}  // namespace loadout
