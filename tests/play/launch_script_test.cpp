/*
 * Runs Play in a temporary game folder with an opener that only records its call, so no script or
 * game is ever started. Each test lays out the files Play looks for, passes a name through
 * CheckedModName, and then checks three things: the Result, the batch file in the folder and what
 * the opener was given. A successful Play leaves a script and hands its name to the opener; in the
 * failing cases neither happens, and the reason says what was wrong.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/os_files.h"
#include "play/launch_script.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

TEST(Play, WritesTwoCrlfLinesEachTimeAndOpensTheScript) {
  test::TempTree tree;
  platform::OsFiles files(tree.Path());
  // An empty file is enough, as Play needs the program to be there but the test never runs it.
  tree.Write("soldat.exe", "");
  tree.MakeFolder("mods/mymod");
  tree.MakeFolder("mods/my mod");
  std::vector<std::string> opened;
  const auto open = [&opened](const std::string& script) {
    opened.push_back(script);
    return platform::Result::Ok();
  };
  ASSERT_TRUE(Play(files, CheckedModName("mymod"), open).Done());
  EXPECT_EQ(tree.Read("mymod.bat"), "soldat.exe -mod mymod\r\nexit\r\n");
  // Foreign content under the script's name must be replaced as a whole, not kept or added to.
  tree.Write("mymod.bat", "something else entirely");
  ASSERT_TRUE(Play(files, CheckedModName("mymod"), open).Done());
  EXPECT_EQ(tree.Read("mymod.bat"), "soldat.exe -mod mymod\r\nexit\r\n");
  ASSERT_TRUE(Play(files, CheckedModName("my mod"), open).Done());
  EXPECT_EQ(tree.Read("my mod.bat"), "soldat.exe -mod \"my mod\"\r\nexit\r\n")
      << "one argument to the game";
  // The opener gets the bare file name, relative to the working folder; the quotes around "my mod"
  // belong to the command line inside the script alone.
  EXPECT_EQ(opened, (std::vector<std::string>{"mymod.bat", "mymod.bat", "my mod.bat"}));
}

TEST(Play, RefusedNameWritesAndOpensNothing) {
  test::TempTree tree;
  platform::OsFiles files(tree.Path());
  bool opened = false;
  // No name, a name with "&", which separates commands in a batch file, and one that climbs out of
  // its folder with "..".
  for (const char* name : {"", "x & y", "a\\..\\b"}) {
    const platform::Result result =
        Play(files, CheckedModName(name), [&opened](const std::string&) {
          opened = true;
          return platform::Result::Ok();
        });
    EXPECT_TRUE(result.Failed()) << name;
    EXPECT_FALSE(result.reason.empty());
  }
  EXPECT_FALSE(opened);
  // The folder starts out empty, so finding it empty again shows that no script was written under
  // any name.
  EXPECT_TRUE(std::filesystem::is_empty(tree.Root()));
}

// Without the game's program Play names the folder; where the folder holds the open-source game
// instead, it says how to serve that.
TEST(Play, AFolderWithoutTheGameIsNamedAndNothingOpens) {
  for (const bool openLine : {false, true}) {
    SCOPED_TRACE(openLine ? "an open-source game folder" : "an empty folder");
    test::TempTree tree;
    if (openLine) {
      tree.Write("opensoldat", "");
      tree.Write("soldat.smod", "");
    }
    platform::OsFiles files(tree.Path());
    bool opened = false;
    const platform::Result result = Play(files, CheckedModName("mymod"), [&](const std::string&) {
      opened = true;
      return platform::Result::Ok();
    });
    EXPECT_TRUE(result.Failed());
    EXPECT_NE(result.reason.find("no soldat.exe in " + files.WorkingFolder()), std::string::npos)
        << result.reason;
    // The two hints exclude each other: the comparison with openLine wants this one only in the
    // empty folder, and the next one only beside the open-source game's files.
    EXPECT_EQ(result.reason.find("start loadout from the game's folder") == std::string::npos,
              openLine)
        << result.reason;
    EXPECT_EQ(result.reason.find("this folder holds the open-source game, so tick \"Open-source "
                                 "game\"") != std::string::npos,
              openLine)
        << result.reason;
    EXPECT_FALSE(opened);
    EXPECT_FALSE(tree.Exists("mymod.bat"));
  }
}

TEST(Play, AModFolderThatIsNotThereIsNamedAndNothingOpens) {
  test::TempTree tree;
  platform::OsFiles files(tree.Path());
  // With the program in place, the mod folder is the one thing lacking. That gives Absent, where a
  // missing program gives Failed.
  tree.Write("soldat.exe", "");
  bool opened = false;
  const platform::Result result = Play(files, CheckedModName("mymod"), [&](const std::string&) {
    opened = true;
    return platform::Result::Ok();
  });
  EXPECT_TRUE(result.Absent());
  EXPECT_NE(result.reason.find("no mod folder"), std::string::npos) << result.reason;
  EXPECT_FALSE(opened);
  EXPECT_FALSE(tree.Exists("mymod.bat"));
}

}  // namespace
}  // namespace loadout
