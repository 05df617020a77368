// Play on the open-source game line: the server with the mod unless the game's server holds its
// port, a wait while the server starts, then the game joining it; what is missing or in the way
// named, a server that fails ended, and nothing started half-way.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "library/server_settings.h"
#include "platform/os_files.h"
#include "platform/os_shared.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "platform/text.h"
#include "play/open_line_play.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

const std::string kGame = OpenLineGameProgram();
const std::string kServer = OpenLineServerProgram();

// The port and the mode as the server reads its settings: two words a line, its names as spelt,
// its numbers as its own reader takes them, a value out of range leaving the one before.
TEST(OpenLinePlay, TheServerSettingsAreReadAsTheServerReadsThem) {
  const struct {
    const char* settings;
    int port;
  } ports[] = {
      {"", 23073},
      {"net_port 24000\n", 24000},
      {"// port\r\nnet_port 24000\r\n", 24000},
      {"  \tnet_port   24005  \n", 24005},
      {"net_port \"1\"\n", 1},
      {"net_port 024004\n", 24004},
      {"net_port $5DC0\n", 24000},
      {"net_port 0x5dc0\n", 24000},
      {"net_port $5dca\n", 24010},
      {"net_port \"24006\n", 24006},     // a quote left open runs to the line's end
      {"net_port 2147483647\n", 23073},  // the largest integer: no port, so the one before
      {"net_port 65535\n", 65535},
      {"net_port 24000 // ours\n", 23073},  // three words: the server sets nothing
      {"NET_PORT 24002\n", 23073},
      {"net_port=24003\n", 23073},
      {"net_port 65536\n", 23073},
      {"net_port 24000\nnet_port 99999\n", 24000},
      {"net_port -5\n", 23073},
      {"net_port 0\n", 0},
      {"net_port abc\n", 0},         // no number reads as 0
      {"net_port 4294967296\n", 0},  // past the reader's integers
      {"net_port 24000\nnet_port 24001\n", 24001},
  };
  for (const auto& c : ports) {
    SCOPED_TRACE(c.settings);
    test::TempTree tree;
    tree.Write("configs/server.cfg", c.settings);
    platform::OsFiles files(tree.Path());
    EXPECT_EQ(ServerPort(files), c.port);
  }
  const struct {
    const char* settings;
    bool realistic;
  } modes[] = {
      {"sv_realisticmode 1\n", true},
      {"sv_realisticmode true\n", true},
      {"sv_realisticmode TRUE\n", true},
      {"sv_realisticmode 2.5\n", true},
      {"sv_realisticmode 0.0\n", false},
      {"sv_realisticmode -1\n", true},
      {"sv_realisticmode 1e-2\n", true},
      {"sv_realisticmode 0e5\n", false},
      {"sv_realisticmode 1e\n", false},
      {"sv_realisticmode 1e5\n", true},
      {"sv_realisticmode 1x5\n", false},
      {"sv_realisticmode .5\n", true},
      {"sv_realisticmode yes\n", false},
      {"sv_realisticmode 1 0\n", false},
      {"sv_realisticmode 1\nsv_realisticmode false\n", false},
  };
  for (const auto& c : modes) {
    SCOPED_TRACE(c.settings);
    test::TempTree tree;
    tree.Write("configs/server.cfg", c.settings);
    platform::OsFiles files(tree.Path());
    EXPECT_EQ(ServerInRealisticMode(files), c.realistic);
  }
  EXPECT_EQ(SettingWords(" a \"b \"\"c\"\" d\"\te"),
            (std::vector<std::string>{"a", "b \"c\" d", "e"}));
}

constexpr unsigned long kStartedId = 77;

// Each case starts from a game folder with both programs and the archive, less what it removes.
TEST(OpenLinePlay, StartsTheServerWaitsForItThenTheGameOrNamesWhatWentWrong) {
  using Starts = std::vector<std::string>;
  using Holders = std::vector<platform::PortHolder>;
  const std::string join = kGame + " -fs_mod mymod -join 127.0.0.1 ";
  const std::string startServer = kServer + " -fs_mod mymod";
  struct Case {
    const char* what;
    std::vector<std::string> missing;
    std::vector<std::string> extra;  // files made beside the others
    std::string settings;            // configs/server.cfg
    Holders before;                  // what holds the port before Play
    bool serverRuns = false;         // a process runs the game's server program
    bool asRoot = false;
    std::string failingProgram;
    int polls = 1;  // the poll at which the started server holds its port; 0: never, -1: unnamed
    Holders meanwhile;  // what holds the port until then
    std::optional<int> exitCode;
    int cancelAt = 0;  // the pause at which the user cancels
    bool endFails = false;
    // What Play did and said.
    bool done = false;
    bool absent = false;
    std::string reason;  // a part of the failure's reason
    Starts starts;
    int pauses = 0;
    bool ended = false;
  };
  std::vector<Case> cases;
  // Each case says only what it changes of a Play that fails with nothing started.
  const auto add = [&cases](const char* what, const std::function<void(Case&)>& change) {
    cases.push_back(Case{});
    cases.back().what = what;
    change(cases.back());
  };
  const auto started = [&](Case& c, const std::string& port) {
    c.done = true;
    c.starts = {startServer, join + port};
  };
  add("both started", [&](Case& c) { started(c, "23073"); });
  add("the port of the settings", [&](Case& c) {
    c.settings = "net_port 24000\n";
    started(c, "24000");
  });
  add("a slow server", [&](Case& c) {
    c.polls = 3;
    started(c, "23073");
    c.pauses = 2;
  });
  add("the started server seen unnamed", [&](Case& c) {
    c.polls = -1;
    started(c, "23073");
  });
  add("the game's server holds the port", [&](Case& c) {
    c.before = {{5, kServer}};
    c.asRoot = true;  // starts no server, so root does not matter
    c.done = true;
    c.starts = {join + "23073"};
    c.reason = "The game's server " + kServer +
               " (process 5) already held port 23073, so the game joined it, whatever mod that "
               "server runs: to play mymod, end that server and press Play again.";
  });
  add("an unseen holder while the game's server runs", [&](Case& c) {
    c.before = {{}};
    c.serverRuns = true;
    c.done = true;
    c.starts = {join + "23073"};
    c.reason = "The game's server " + kServer + " already held port 23073, so the game joined it";
  });
  add("another program holds it", [&](Case& c) {
    c.before = {{9, "portholder"}};
    c.reason = "port 23073 is held by portholder (process 9), not by the game's server";
  });
  add("an unseen program holds it", [&](Case& c) {
    c.before = {{}};
    c.reason =
        "a program the system does not name to loadout (another user's, or any under "
        "Wine) while no " +
        kServer + " runs";
  });
  add("as root", [&](Case& c) {
    c.asRoot = true;
    c.reason = "refuses to run as root, and loadout runs as root";
  });
  add("port 0", [&](Case& c) {
    c.settings = "net_port 0\n";
    c.reason = "sets net_port to 0";
  });
  add("no game", [&](Case& c) {
    c.missing = {kGame};
    c.reason = "there is no opensoldat";
  });
  add("no server", [&](Case& c) {
    c.missing = {kServer};
    c.reason = "there is no opensoldatserver";
  });
  add("no archive", [&](Case& c) {
    c.missing = {"mods/mymod.smod"};
    c.absent = true;
    c.reason = "mymod.smod yet";
  });
  add("the archive in another letter case", [&](Case& c) {
    c.missing = {"mods/mymod.smod"};
    c.extra = {"mods/MyMod.smod"};
    c.absent = true;
    c.reason = "there is no mod archive " + platform::ShownPath("mods\\mymod.smod") +
               " yet (the game reads only " + platform::ShownPath("mods\\mymod.smod") + "; " +
               platform::ShownPath("mods\\MyMod.smod") + " is not read): Apply makes it";
  });
  add("the server cannot start", [&](Case& c) {
    c.failingProgram = kServer;
    c.reason = "could not be started: denied";
    c.starts = {startServer};
  });
  add("the server exits", [&](Case& c) {
    c.polls = 0;
    c.exitCode = 3;
    c.reason = "ended with exit code 3 before it took port 23073, so the game was not started";
    c.starts = {startServer};
  });
  add("the server takes no port", [&](Case& c) {
    c.polls = 0;
    c.reason =
        "did not take port 23073 in 0 s: its log in \"logs\" says why, so loadout ended "
        "the server " +
        kServer + " it started (process 77) and did not start the game";
    c.starts = {startServer};
    c.pauses = 3;
    c.ended = true;
  });
  add("another program takes the port meanwhile", [&](Case& c) {
    c.polls = 0;
    c.meanwhile = {{9, "portholder"}};
    c.reason = "did not take port 23073 in 0 s";
    c.starts = {startServer};
    c.pauses = 3;
    c.ended = true;
  });
  add("the wait cancelled", [&](Case& c) {
    c.polls = 0;
    c.cancelAt = 2;
    c.reason = "the wait for the server was cancelled, so loadout ended the server";
    c.starts = {startServer};
    c.pauses = 2;
    c.ended = true;
  });
  add("the server cannot be ended", [&](Case& c) {
    c.polls = 0;
    c.cancelAt = 1;
    c.endFails = true;
    c.reason = "could not end the server " + kServer +
               " it started (process 77): stuck; end it "
               "yourself";
    c.starts = {startServer};
    c.pauses = 1;
    c.ended = true;
  });
  add("the game cannot start", [&](Case& c) {
    c.failingProgram = kGame;
    c.reason = "the game opensoldat";
    c.starts = {startServer, join + "23073"};
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    for (const std::string& file : {kGame, kServer, std::string("mods/mymod.smod")}) {
      tree.Write(file, "x");
    }
    for (const std::string& file : c.missing) fs::remove(tree.Root() / file);
    for (const std::string& file : c.extra) tree.Write(file, "x");
    if (!c.extra.empty() && fs::exists(tree.Root() / "mods/mymod.smod")) {
      continue;  // a file system that takes both names for one file
    }
    if (!c.settings.empty()) tree.Write("configs/server.cfg", c.settings);
    platform::OsFiles files(tree.Path());
    Starts starts;
    bool serverStarted = false;
    int polls = 0;
    int pauses = 0;
    bool ended = false;
    const auto line = [&](const std::string& program, const std::vector<std::string>& arguments) {
      std::string text = program;
      for (const std::string& argument : arguments) text += " " + argument;
      starts.push_back(text);
      return program == c.failingProgram ? platform::Result::Fail("denied")
                                         : platform::Result::Ok();
    };
    OpenLineStarter starter;
    starter.start = line;
    starter.startServer = [&](const std::string& program, const std::vector<std::string>& arguments,
                              unsigned long* id) {
      *id = kStartedId;
      serverStarted = true;
      return line(program, arguments);
    };
    starter.portHolders = [&](int) {
      if (!serverStarted) return c.before;
      if (c.polls < 0) return Holders{{}};  // as Wine tells: a holder, no process named
      return ++polls == c.polls ? Holders{{kStartedId, kServer}} : c.meanwhile;
    };
    starter.programRuns = [&](const std::string& program) {
      EXPECT_EQ(program, kServer);
      return c.serverRuns;
    };
    starter.exitCode = [&](unsigned long id) {
      EXPECT_EQ(id, kStartedId);
      return c.exitCode;
    };
    starter.end = [&](unsigned long id) {
      EXPECT_EQ(id, kStartedId);
      ended = true;
      return c.endFails ? platform::Result::Fail("stuck") : platform::Result::Ok();
    };
    starter.pause = [&](const std::string& waiting) {
      EXPECT_EQ(waiting, "Waiting for the server " + kServer +
                             " (process 77) to take port 23073. It checks the game's files "
                             "first, which can take a minute.");
      return ++pauses != c.cancelAt;
    };
    starter.waits = 3;
    starter.asRoot = c.asRoot;
    const platform::Result played = PlayOpenLine(files, CheckedModName("MyMod"), starter);
    EXPECT_EQ(played.Done(), c.done) << played.reason;
    EXPECT_EQ(played.Absent(), c.absent) << played.reason;
    if (c.reason.empty()) {
      EXPECT_EQ(played.reason, "");
    } else {
      EXPECT_NE(played.reason.find(c.reason), std::string::npos) << played.reason;
    }
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(pauses, c.pauses);
    EXPECT_EQ(ended, c.ended);
  }
  test::TempTree tree;
  platform::OsFiles files(tree.Path());
  EXPECT_FALSE(PlayOpenLine(files, CheckedModName("a\\..\\b"), {}).Done()) << "a refused name";
}

fs::path StandIn() {
  return fs::path(platform::ExecutablePath()).parent_path() /
         ("open_line_standin" + std::string(platform::IsWindows() ? ".exe" : ""));
}

// A game folder with the stand-ins as the two programs, the archive and a free port.
struct StandInGame {
  test::TempTree tree;
  int port = 20000 + static_cast<int>(platform::ProcessId() % 20000);

  StandInGame() {
    fs::copy_file(StandIn(), tree.Root() / kGame);
    fs::copy_file(StandIn(), tree.Root() / kServer);
    while (!platform::UdpPortHolders(port).empty()) ++port;
    tree.Write("configs/server.cfg", "net_port " + std::to_string(port) + "\n");
    tree.Write("mods/mymod.smod", "the archive");
  }
  // What a stand-in wrote once it wrote `text`, waiting up to ten seconds for it.
  std::string WaitFor(const std::string& file, const std::string& text) {
    for (int i = 0; i < 200 && (!tree.Exists(file) || tree.Read(file) != text); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return tree.Exists(file) ? tree.Read(file) : std::string("(none)");
  }
  platform::Result Play(int waits = 1200) {
    platform::OsFiles files(tree.Path());
    OpenLineStarter starter = SystemStarter(files);
    starter.asRoot = false;  // tests run as root; the stand-in server does not mind
    starter.waits = waits;
    return PlayOpenLine(files, CheckedModName("MyMod"), starter);
  }
};

std::string Ran(const std::string& program) {
  return fs::path(program).stem().string() + ".ran";
}

// The stand-ins as the two programs, started for real: each gets its arguments and finds the
// mod's archive; a second Play while the server holds its port starts the game alone.
TEST(OpenLinePlay, TheStandInsAreStartedWithTheirArgumentsAndTheArchive) {
  ASSERT_TRUE(fs::exists(StandIn())) << StandIn();
  StandInGame game;
  const std::string archive = "archive 11 " + std::to_string([] {
                                std::uint64_t sum = 0xcbf29ce484222325ull;
                                for (const char c : std::string("the archive")) {
                                  sum = (sum ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
                                }
                                return sum;
                              }());
  const std::string joined =
      "-fs_mod\nmymod\n-join\n127.0.0.1\n" + std::to_string(game.port) + "\n" + archive + "\n";

  const platform::Result played = game.Play();
  ASSERT_TRUE(played.Done()) << played.reason;
  EXPECT_EQ(game.tree.Read(Ran(kServer)), "-fs_mod\nmymod\n" + archive + "\n");
  EXPECT_EQ(game.WaitFor(Ran(kGame), joined), joined);

  const std::vector<platform::PortHolder> holders = platform::UdpPortHolders(game.port);
  ASSERT_EQ(holders.size(), 1u) << "the stand-in server holds its port a while";
  if (!platform::UnderWine()) {
    EXPECT_EQ(holders[0].program, kServer);
  }
  EXPECT_TRUE(platform::ProgramRuns(kServer));
  EXPECT_FALSE(platform::ProgramRuns("no-such-" + kServer));
  ASSERT_TRUE(game.Play().Done());
  EXPECT_EQ(game.WaitFor(Ran(kGame), joined + joined), joined + joined);
  EXPECT_EQ(game.tree.Read(Ran(kServer)), "-fs_mod\nmymod\n" + archive + "\n") << "started once";
}

// The process id a failure names ("process N").
unsigned long NamedProcess(const std::string& reason) {
  const std::size_t at = reason.find("(process ");
  return at == std::string::npos ? 0 : std::stoul(reason.substr(at + 9));
}

// A server slower than ten seconds is waited for; one that exits is named with its exit code;
// one that never takes its port is ended by its process id; a program that is not the server
// holding the port is named, and nothing is started.
TEST(OpenLinePlay, StandInServersThatAreSlowExitOrNeverTakeTheirPort) {
  {
    StandInGame game;
    game.tree.Write(fs::path(kServer).stem().string() + ".acts", "delay 10500");
    const auto start = std::chrono::steady_clock::now();
    const platform::Result played = game.Play();
    EXPECT_TRUE(played.Done()) << played.reason;
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    for (int i = 0; i < 200 && !game.tree.Exists(Ran(kGame)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(game.tree.Exists(Ran(kGame))) << "the game joined";
  }
  {
    StandInGame game;
    game.tree.Write(fs::path(kServer).stem().string() + ".acts", "exit 3");
    const platform::Result played = game.Play();
    EXPECT_NE(played.reason.find("ended with exit code 3 before it took port"), std::string::npos)
        << played.reason;
    EXPECT_FALSE(game.tree.Exists(Ran(kGame)));
  }
  {
    StandInGame game;
    game.tree.Write(fs::path(kServer).stem().string() + ".acts", "noport");
    const platform::Result played = game.Play(10);
    EXPECT_NE(played.reason.find("did not take port"), std::string::npos) << played.reason;
    const unsigned long id = NamedProcess(played.reason);
    ASSERT_NE(id, 0u) << played.reason;
    EXPECT_FALSE(platform::ProcessAlive(id)) << "Play ended the server it started";
    EXPECT_FALSE(game.tree.Exists(Ran(kGame)));
  }
  {
    // A server of the game running elsewhere would be taken to hold the port where the system
    // names no holder (Wine): the earlier cases' servers end first.
    for (int i = 0; i < 200 && platform::ProgramRuns(kServer); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    StandInGame game;
    const std::string holder = std::string("portholder") + (platform::IsWindows() ? ".exe" : "");
    fs::copy_file(StandIn(), game.tree.Root() / holder);
    platform::OsFiles files(game.tree.Path());
    ASSERT_TRUE(
        platform::StartDetached(files.NativePath(holder), {}, files.WorkingFolder()).Done());
    for (int i = 0; i < 100 && platform::UdpPortHolders(game.port).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const platform::Result played = game.Play();
    const std::string named = platform::UnderWine()
                                  ? "is held by a program the system does not name to loadout"
                                  : "is held by " + holder + " (process ";
    EXPECT_NE(played.reason.find(named), std::string::npos) << played.reason;
    EXPECT_FALSE(game.tree.Exists(Ran(kServer)));
    EXPECT_FALSE(game.tree.Exists(Ran(kGame)));
  }
}

}  // namespace
}  // namespace loadout
