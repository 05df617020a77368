/*
 * Checks that WriteLaunchScript leaves a batch file named after the mod in the folder its Files
 * object was given, and that it writes nothing for a name it refuses.
 */
#include <gtest/gtest.h>

#include "assembly/launch_script.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

TEST(LaunchScript, TwoCrlfLinesRewrittenEachTime) {
  test::TempTree tree;
  platform::Files files(tree.Path());
  ASSERT_TRUE(WriteLaunchScript(files, "mymod").Done());
  EXPECT_EQ(tree.Read("mymod.bat"), "soldat.exe -mod mymod\r\nexit\r\n");
  // Other content is planted first, so the second call has to replace the script, not keep it or
  // append to it.
  tree.Write("mymod.bat", "something else entirely");
  ASSERT_TRUE(WriteLaunchScript(files, "mymod").Done());
  EXPECT_EQ(tree.Read("mymod.bat"), "soldat.exe -mod mymod\r\nexit\r\n");
  ASSERT_TRUE(WriteLaunchScript(files, "my mod").Done());
  EXPECT_EQ(tree.Read("my mod.bat"), "soldat.exe -mod my mod\r\nexit\r\n");
}

TEST(LaunchScript, RefusedNameWritesNoScript) {
  test::TempTree tree;
  platform::Files files(tree.Path());
  // An empty name, a name with "&", which the command shell reads as the start of another command,
  // and a name that is a path.
  for (const char* name : {"", "x & y", "a\\..\\b"}) {
    const platform::Result result = WriteLaunchScript(files, name);
    EXPECT_TRUE(result.Failed()) << name;
    EXPECT_FALSE(result.reason.empty());
  }
  EXPECT_TRUE(std::filesystem::is_empty(tree.Root()));
}

}  // namespace
}  // namespace loadout
