/*
 * Checks the text built for the weapon name list and for the weapon statistics, in the classic
 * layout and in the open line's. Each test picks variants by slot in an `ApplyInput`, writes their
 * small files through the library fixture, then compares the built text with exact bytes. Files a
 * variant lacks do not stop the build: they leave blank values and are noted in the `ApplyReport`,
 * which the tests read after building.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "apply/weapon_lists.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace test {
// A const at namespace scope has internal linkage by default, so `extern` is needed to reach the
// definition in another source file. It must stay outside the unnamed namespace below, which would
// make it a different variable.
extern const std::string kWeaponsWithoutStats;
}
namespace {

// GoogleTest builds a new fixture for each test, so `report` starts empty and its lacking counts
// cover only the calls that test makes.
class WeaponListsTest : public ::testing::Test {
 protected:
  std::string Names(const ApplyInput& input) {
    platform::OsFiles files;
    return WeaponNamesText(files, input, report);
  }
  std::string Stats(const ApplyInput& input) {
    platform::OsFiles files;
    return WeaponStatsText(files, input, report);
  }
  test::LibraryFixture lib;
  ApplyReport report;
};

TEST_F(WeaponListsTest, NamesTakeTheFirstLineByteForByte) {
  const std::string thousand(1000, 'w');
  // Only a first line of exactly "0" yields the folder name; "00", "0 " and the letter O are kept
  // as names. A 0x1A byte ends the text, a lone CR is dropped, and spaces and a NUL byte survive.
  const struct {
    int slot;
    const char* variant;
    std::string nameTxt;  // empty: no file
  } files[] = {
      {11, "Socom V", "Silenced\r\nsecond line\r\n"},
      {1, "Folder Name", "0\r\n"},
      {2, "v", "00\r\n"},
      {3, "v", "0 \r\n"},
      {4, "v", "O\r\n"},
      // slot 5: no name.txt
      {6, "v", "\r\nSecond\r\n"},
      {7, "v", "lf only\nnext\n"},
      {8, "v", "no line end"},
      {9, "v",
       std::string("ctrl\x1a"
                   "z\r\n")},
      {10, "v", "lone\rcr\r\n"},
      {12, "v", "   leading spaces  \r\n"},
      {13, "v", thousand + "\r\n"},
      {14, "v", std::string("nul\0byte\r\n", 10)},
  };
  ApplyInput input = lib.Input("v", true);
  for (const auto& f : files) {
    input.selection.Variant(f.slot) = f.variant;
    lib.AddVariantFile(f.slot, f.variant, "\\name.txt", f.nameTxt);
  }
  input.selection.Variant(5) = "v";
  // Slot 11 comes first, then slots 1 to 10, the three fixed names, and slots 12 to 14: 17 lines
  // in all.
  const std::string expected =
      "Silenced\r\nFolder Name\r\n00\r\n0 \r\nO\r\n\r\n\r\nlf only\r\n"
      "no line end\r\nctrl\r\nlonecr\r\nFlamer\r\nRambo Bow\r\n"
      "Flamed Arrows\r\n   leading spaces  \r\n" +
      thousand + "\r\n" + std::string("nul\0byte\r\n", 10);
  EXPECT_EQ(Names(input), expected);
  EXPECT_EQ(report.lacking[5], std::vector<std::string>{"name.txt"});
  // Slot 6 has a file whose first line is empty, which gives a blank name but does not count as
  // lacking; only slot 5 does.
  EXPECT_EQ(report.LackingCount(), 1u);
}

TEST_F(WeaponListsTest, NamesWithoutAnyFileKeepTheFixedLines) {
  ApplyInput input = lib.Input("missing", true);
  input.selection.Variant(1) = "";  // an empty name reads "\1\\name.txt", which is not there
  EXPECT_EQ(Names(input),
            "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nFlamer\r\nRambo Bow\r\n"
            "Flamed Arrows\r\n\r\n\r\n\r\n");
  // The slot with the empty variant name counts too, while the three fixed names need no file.
  EXPECT_EQ(report.LackingCount(), 14u);
}

TEST_F(WeaponListsTest, StatsWithoutAnyFileMatchTheGoldenFile) {
  EXPECT_EQ(Stats(lib.Input("none", true)), test::kWeaponsWithoutStats);
  EXPECT_EQ(report.LackingCount(), 14u);
}

TEST_F(WeaponListsTest, StatsTakeTheFirstNineLinesVerbatim) {
  ApplyInput input = lib.Input("none", true, "");
  const std::string thousand(1000, '7');
  input.selection.Variant(11) = "s";
  // The lone CR vanishes, so "4\r5" becomes ReloadTime=45, and the empty second line still uses up
  // FireInterval. The tenth line, "11", has no key left and is dropped.
  lib.AddVariantFile(11, "s", "\\stats.ini",
                     " 10 \r\n\r\n3\n4\r5\r\n" + thousand + "\r\n\t7\r\n8\r\n9\r\n10\r\n11\r\n");
  input.selection.Variant(14) = "l";
  // 0x1A ends the whole file, not just its line, so "d" never reaches Ammo. The literal is split
  // because "\x1ac" would be read as one hex escape.
  lib.AddVariantFile(14, "l", "\\stats.ini",
                     std::string("a\nb\x1a"
                                 "c\nd\n",
                                 9));
  const std::string text = Stats(input);

  std::vector<std::string> lines;
  // Splitting at CRLF alone leaves any stray CR or LF inside a line, where the comparisons below
  // would show it.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends with CRLF";
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 218u);
  EXPECT_EQ(lines[1], "Name=");
  const std::vector<std::string> socom = {"[USSOCOM]",
                                          "Damage= 10 ",
                                          "FireInterval=",
                                          "Ammo=3",
                                          "ReloadTime=45",
                                          "Speed=" + thousand,
                                          "BulletStyle=\t7",
                                          "StartUpTime=8",
                                          "Bink=9",
                                          "MovementAcc=10",
                                          ""};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 15), socom);
  const std::vector<std::string> law = {
      "[M72 LAW]", "Damage=a",     "FireInterval=b", "Ammo=", "ReloadTime=",
      "Speed=",    "BulletStyle=", "StartUpTime=",   "Bink=", "MovementAcc=",
      ""};
  // Thirteen variant sections of 11 lines and 30 lines for the three fixed weapons follow the 4
  // opening lines: 4 + 143 + 30 = 177.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 177, lines.begin() + 188), law);
  EXPECT_EQ(lines[188], "[Punch]");
}

// The open line's server file reads each variant's "stats.ini" as the classic file does, notes
// one missing, and judges the values.
TEST_F(WeaponListsTest, TheOpenLinesServerFileReadsEachVariantsStatistics) {
  ApplyInput input = lib.Input("none", true, "mymod");
  input.selection.Variant(3) = "s";
  lib.AddVariantFile(3, "s", "\\stats.ini", "181\r\n24\r\n7\r\n87\r\n190\r\n1\r\n0\r\nx\r\n11\r\n");
  platform::OsFiles files;
  const OpenLineWeapons weapons = OpenLineServerWeapons(files, input, report);
  // The blank line right after StartUpTime shows that both the unconvertible Bink and MovementAcc
  // are omitted rather than written empty.
  EXPECT_NE(weapons.text.find("[Ak-74]\nDamage=1.81\nFireInterval=24\nAmmo=7\nReloadTime=87\n"
                              "Speed=19\nBulletStyle=1\nStartUpTime=0\n\n"),
            std::string::npos)
      << weapons.text;
  EXPECT_EQ(weapons.notConverted, std::vector<std::string>{"[Ak-74] Bink=x"});
  EXPECT_FALSE(report.statFindings[3].empty());
  EXPECT_NE(std::find(report.lacking[5].begin(), report.lacking[5].end(), "stats.ini"),
            report.lacking[5].end());
}

TEST_F(WeaponListsTest, SameFolderNameInTwoSlotsReadsTwoFiles) {
  ApplyInput input = lib.Input("same", true);
  lib.AddVariantFile(1, "same", "\\stats.ini", "111\r\n");
  lib.AddVariantFile(2, "same", "\\stats.ini", "222\r\n");
  const std::string text = Stats(input);
  EXPECT_NE(text.find("[Desert Eagles]\r\nDamage=111\r\n"), std::string::npos);
  EXPECT_NE(text.find("[HK MP5]\r\nDamage=222\r\n"), std::string::npos);
}

}  // namespace
}  // namespace loadout
