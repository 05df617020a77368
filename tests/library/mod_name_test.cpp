#include <gtest/gtest.h>

#include "library/game_layout.h"
#include "library/mod_name.h"
#include "platform/files.h"
#include "platform/process.h"

namespace loadout {
namespace {

TEST(ModNameRefusal, AcceptsPlainNames) {
  for (const char* name : {"mymod", "My Mod", " spaced ", "mod-1.2_final", "[clan] (v2)", "ü",
                           "console", "CON1", "LPT0", "COM10", "xnul"}) {
    EXPECT_EQ(ModNameRefusal(name), "") << name;
  }
}

TEST(ModNameRefusal, RefusesNamesThatAreNoPlainFolderName) {
  const char* const refused[] = {
      "",    ".",   "..",  "..\\..\\x", "a/b", "a\\b", "C:",   "x & y",     "100%", "bang!",
      "a^b", "a|b", "a<b", "a>b",       "a*",  "a?",   "a\"b", "tab\there", "nl\n", "del\x7f"};
  for (const char* name : refused) {
    const std::string reason = ModNameRefusal(name);
    EXPECT_FALSE(reason.empty()) << name;
    if (*name != '\0') {
      EXPECT_NE(reason.find(name), std::string::npos) << "names the value";
    }
  }
  EXPECT_NE(ModNameRefusal("x & y").find("\"&\""), std::string::npos);
}

// Windows' device names, with or without an extension and in any case, on every build: a mod
// applied on Linux would fail under Windows.
TEST(ModNameRefusal, RefusesTheNamesOfWindowsDevices) {
  for (const char* name : {"CON", "nul", "con.x", "LPT1", "Com9", "aux.smod", "PRN"}) {
    EXPECT_NE(ModNameRefusal(name).find("is the name of a device on Windows"), std::string::npos)
        << name;
  }
}

TEST(ModNameRefusal, RefusesANameWhoseFilesWouldPassThePathLimitAndQuotesItShort) {
  // "loadout-records\" + name + ".originals" + the longest file below the mod must stay under
  // 260 characters: the copy loadout keeps of the mod's own file lies there.
  const std::size_t longest = 259 - 16 - 10 - kLongestModFileTail;
  EXPECT_EQ(LongestModName(0), longest);
  EXPECT_EQ(LongestModName(40), longest - 41 - kLongestTemporarySuffix)
      << "on Windows the game folder and the temporary names count";
  EXPECT_EQ(ModNameRefusalIn(std::string(longest, 'n'), std::string(40, 'g')).empty(),
            !platform::IsWindows());
  EXPECT_EQ(ModNameRefusal(std::string(longest, 'n')), "");
  const std::string refusal = ModNameRefusal(std::string(longest + 1, 'n'));
  EXPECT_NE(refusal.find("path limit"), std::string::npos) << refusal;
  const std::string huge = ModNameRefusal(std::string(10 << 20, 'n'));
  EXPECT_LT(huge.size(), 400u) << "a 10 MB name is not repeated whole";
  EXPECT_NE(huge.find("10485760 bytes in all"), std::string::npos);
  EXPECT_NE(ModNameRefusal("").find("empty"), std::string::npos);
}

}  // namespace
}  // namespace loadout
