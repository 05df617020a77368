// Play on the open-source game line: the server with the mod unless one holds its port, then the
// game joining it; what is missing named, and nothing started half-way.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/os_files.h"
#include "platform/os_shared.h"
#include "platform/process.h"
#include "platform/program_start.h"
#include "play/open_line_play.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

const std::string kGame = OpenLineGameProgram();
const std::string kServer = OpenLineServerProgram();

// Each case starts from a game folder with both programs and the archive, less what it removes.
TEST(OpenLinePlay, StartsTheServerUnlessItAnswersThenTheGameOrNamesWhatIsMissing) {
  using Starts = std::vector<std::string>;
  const std::string join = kGame + " -fs_mod mymod -join 127.0.0.1 ";
  const struct {
    const char* what;
    std::vector<std::string> missing;
    std::string settings;    // configs/server.cfg
    bool answering = false;  // a server holds the port before Play
    bool serverTakesPort = true;
    std::string failingProgram;
    bool done;
    bool absent;
    const char* reason;  // a part of the failure's reason
    Starts starts;
  } cases[] = {
      // clang-format off
      {"both started", {}, "", false, true, "", true, false, "",
       {kServer + " -fs_mod mymod", join + "23073"}},
      {"the port of the settings", {}, "// port\r\nnet_port 24000 // ours\r\n", false, true, "",
       true, false, "", {kServer + " -fs_mod mymod", join + "24000"}},
      {"a port that is none", {}, "net_port 70000\nnet_portx 1\nnet_port1 2\n", false, true, "",
       true, false, "", {kServer + " -fs_mod mymod", join + "23073"}},
      {"the lowest port", {}, "net_port \"1\"\n", false, true, "", true, false, "",
       {kServer + " -fs_mod mymod", join + "1"}},
      {"a server answers already", {}, "", true, true, "", true, false, "", {join + "23073"}},
      {"no game", {kGame}, "", false, true, "", false, false, "there is no opensoldat", {}},
      {"no server", {kServer}, "", false, true, "", false, false, "there is no opensoldatserver", {}},
      {"no archive", {"mods/mymod.smod"}, "", false, true, "", false, true, "mymod.smod yet", {}},
      {"the server fails", {}, "", false, true, kServer, false, false,
       "could not be started: denied", {kServer + " -fs_mod mymod"}},
      {"the server takes no port", {}, "", false, false, "", false, false, "took no port 23073",
       {kServer + " -fs_mod mymod"}},
      {"the game fails", {}, "", false, true, kGame, false, false, "the game opensoldat",
       {kServer + " -fs_mod mymod", join + "23073"}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempTree tree;
    for (const std::string& file : {kGame, kServer, std::string("mods/mymod.smod")}) {
      tree.Write(file, "x");
    }
    for (const std::string& file : c.missing) fs::remove(tree.Root() / file);
    if (!c.settings.empty()) tree.Write("configs/server.cfg", c.settings);
    platform::OsFiles files(tree.Path());
    Starts starts;
    bool serverUp = c.answering;
    int pauses = 0;
    OpenLineStarter starter;
    starter.start = [&](const std::string& program, const std::vector<std::string>& arguments) {
      std::string line = program;
      for (const std::string& argument : arguments) line += " " + argument;
      starts.push_back(line);
      if (program == c.failingProgram) return platform::Result::Fail("denied");
      if (program == kServer && c.serverTakesPort) serverUp = true;
      return platform::Result::Ok();
    };
    starter.serverAnswers = [&](int) { return serverUp; };
    starter.pause = [&] { ++pauses; };
    starter.waits = 3;
    const platform::Result played = PlayOpenLine(files, CheckedModName("MyMod"), starter);
    EXPECT_EQ(played.Done(), c.done) << played.reason;
    EXPECT_EQ(played.Absent(), c.absent) << played.reason;
    EXPECT_NE(played.reason.find(c.reason), std::string::npos) << played.reason;
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(pauses, c.serverTakesPort ? 0 : 3);
  }
  test::TempTree tree;
  platform::OsFiles files(tree.Path());
  EXPECT_FALSE(PlayOpenLine(files, CheckedModName("a\\..\\b"), {}).Done()) << "a refused name";
}

// The stand-ins as the two programs, started for real: each gets its arguments and finds the
// mod's archive; a second Play while the server holds its port starts the game alone.
TEST(OpenLinePlay, TheStandInsAreStartedWithTheirArgumentsAndTheArchive) {
  const fs::path standin = fs::path(platform::ExecutablePath()).parent_path() /
                           ("open_line_standin" + std::string(platform::IsWindows() ? ".exe" : ""));
  ASSERT_TRUE(fs::exists(standin)) << standin;
  test::TempTree tree;
  fs::copy_file(standin, tree.Root() / kGame);
  fs::copy_file(standin, tree.Root() / kServer);
  int port = 20000 + static_cast<int>(platform::ProcessId() % 20000);
  while (platform::UdpPortTaken(port)) ++port;
  tree.Write("configs/server.cfg", "net_port " + std::to_string(port) + "\n");
  tree.Write("mods/mymod.smod", "the archive");
  const std::string archive = "archive 11 " + std::to_string([] {
                                std::uint64_t sum = 0xcbf29ce484222325ull;
                                for (const char c : std::string("the archive")) {
                                  sum = (sum ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
                                }
                                return sum;
                              }());
  const auto waitFor = [&](const std::string& file, const std::string& text) {
    for (int i = 0; i < 200 && (!tree.Exists(file) || tree.Read(file) != text); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return tree.Exists(file) ? tree.Read(file) : std::string("(none)");
  };
  const std::string game = fs::path(kGame).stem().string() + ".ran";
  const std::string server = fs::path(kServer).stem().string() + ".ran";
  const std::string joined =
      "-fs_mod\nmymod\n-join\n127.0.0.1\n" + std::to_string(port) + "\n" + archive + "\n";

  platform::OsFiles files(tree.Path());
  const platform::Result played =
      PlayOpenLine(files, CheckedModName("MyMod"), SystemStarter(files));
  ASSERT_TRUE(played.Done()) << played.reason;
  EXPECT_EQ(waitFor(server, "-fs_mod\nmymod\n" + archive + "\n"),
            "-fs_mod\nmymod\n" + archive + "\n");
  EXPECT_EQ(waitFor(game, joined), joined);

  ASSERT_TRUE(platform::UdpPortTaken(port)) << "the stand-in server holds its port a while";
  ASSERT_TRUE(PlayOpenLine(files, CheckedModName("MyMod"), SystemStarter(files)).Done());
  EXPECT_EQ(waitFor(game, joined + joined), joined + joined);
  EXPECT_EQ(tree.Read(server), "-fs_mod\nmymod\n" + archive + "\n") << "started once";
}

}  // namespace
}  // namespace loadout
