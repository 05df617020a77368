/*
 * Runs Apply and its counterpart that only looks, FindLackingFiles, on real folders and compares
 * what lies on disk and what the report says with what is expected. A test puts variants into the
 * library through `lib`, builds an input that names one variant for the slots, changes single
 * slots where it needs to, and then runs it. The game's files lie under "game" in the fixture's
 * tree, while the variants and the stored selection, loadout.ini, lie beside that folder. Slots
 * are numbered from 1 to 16, and the report's lists are indexed by the same numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "apply/apply.h"
#include "library/install_layout.h"
#include "platform/os_files.h"
#include "support/clean_mod_fixture.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

// Every file below `folder`, relative with "/", mapped to its bytes.
std::map<std::string, std::string> TreeOf(const fs::path& folder) {
  // Ordered by path, so two trees compare equal whatever order the folders were walked in. Folders
  // that hold no file leave no trace here, and a missing `folder` makes the iterator throw.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = test::ReadBytes(entry.path());
    }
  }
  return files;
}

// Counts the files directly in `folder`, not those deeper down. `folder` ends in "/" or is empty
// for the top: with "gostek-gfx/" the search for another slash starts behind that one, so
// "gostek-gfx/metal.bmp" counts and "gostek-gfx/ranny/klata.bmp" does not.
std::size_t CountIn(const std::map<std::string, std::string>& tree, const std::string& folder) {
  std::size_t n = 0;
  for (const auto& [path, bytes] : tree) {
    if (path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos) ++n;
  }
  return n;
}

// GoogleTest builds a new fixture for each test, so no test sees the variants or the mod of
// another. Mod() is where the input's default mod name, "mymod", puts the files.
class ApplyTest : public ::testing::Test {
 protected:
  fs::path Mod() const { return lib.tree.Root() / "game" / "mods" / "mymod"; }
  test::LibraryFixture lib;
};

TEST_F(ApplyTest, FullApplyBuildsTheModTree) {
  for (int slot = 1; slot <= 14; ++slot) lib.AddVariant(slot, "V");
  lib.AddVariant(15, "Red");
  lib.AddVariant(16, "Blue");
  ApplyInput input = lib.Input("V", true);
  // The input names "V" for all sixteen slots. The last two get names of their own, so that a file
  // taken from the wrong one of them shows in its content.
  input.selection.Variant(15) = "Red";
  input.selection.Variant(16) = "Blue";

  const ApplyReport report = lib.RunApply(input);
  EXPECT_TRUE(report.Succeeded());
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(report.LackingCount(), 0u);
  EXPECT_EQ(report.written.size(), test::kCopyRowCount + 2u + 2u)
      << "copies, two lists, the record, the selection file";

  // The tree holds two files fewer than the report's `written`: the record and the selection file
  // lie outside the mod's folder. That the sizes agree otherwise also shows that no two copy rows
  // write to the same target.
  const auto tree = TreeOf(Mod());
  EXPECT_EQ(tree.size(), test::kCopyRowCount + 2u);
  EXPECT_EQ(CountIn(tree, ""), 1u) << "weapons.ini";
  EXPECT_EQ(CountIn(tree, "interface-gfx/guns/"), 14u);
  EXPECT_EQ(CountIn(tree, "txt/"), 1u);
  EXPECT_EQ(CountIn(tree, "anims/"), 1u);
  EXPECT_EQ(CountIn(tree, "gostek-gfx/"), 48u);
  EXPECT_EQ(CountIn(tree, "gostek-gfx/ranny/"), 14u);
  EXPECT_EQ(CountIn(tree, "gostek-gfx/team2/"), 48u);
  EXPECT_EQ(CountIn(tree, "gostek-gfx/team2/ranny/"), 14u);
  std::vector<std::string> teamFolders;
  for (const auto& e : fs::directory_iterator(Mod() / "gostek-gfx")) {
    if (e.is_directory()) teamFolders.push_back(e.path().filename().string());
  }
  // A directory iterator promises no order, so the names are sorted before they are compared. The
  // comparison heeds case: on a file system that does too, a "Team2" beside "team2" would be a
  // third name.
  std::sort(teamFolders.begin(), teamFolders.end());
  EXPECT_EQ(teamFolders, (std::vector<std::string>{"ranny", "team2"})) << "no second Team2";

  using F = test::LibraryFixture;
  const std::map<std::string, std::string> samples = {
      {"interface-gfx/guns/1.bmp", F::SourceContent(1, "V", "\\1.bmp")},
      {"interface-gfx/guns/0.bmp", F::SourceContent(10, "V", "\\0.bmp")},
      {"interface-gfx/guns/10.bmp", F::SourceContent(11, "V", "\\10.bmp")},
      {"interface-gfx/guns/knife.bmp", F::SourceContent(12, "V", "\\knife.bmp")},
      {"weapons-gfx/knife.bmp", F::SourceContent(12, "V", "\\weapons-gfx\\knife.bmp")},
      {"weapons-gfx/fire2.bmp", F::SourceContent(2, "V", "\\weapons-gfx\\fire2.bmp")},
      {"weapons-gfx/mp5-fire.bmp", F::SourceContent(2, "V", "\\weapons-gfx\\fire2.bmp")},
      {"sfx/gaugeshell.wav", F::SourceContent(5, "V", "\\sfx\\gaugeshell.wav")},
      {"anims/bije.poa", F::SourceContent(12, "V", "\\bije.poa")},
      {"gostek-gfx/metal.bmp", F::SourceContent(15, "Red", "\\Gostek-gfx\\cygaro2.bmp")},
      {"gostek-gfx/team2/metal.bmp", F::SourceContent(16, "Blue", "\\Gostek-gfx\\cygaro2.bmp")},
      {"gostek-gfx/team2/lecistopa.bmp",
       F::SourceContent(16, "Blue", "\\Gostek-gfx\\lecistopa.bmp")},
      {"gostek-gfx/ranny/morda2.bmp",
       F::SourceContent(15, "Red", "\\Gostek-gfx\\ranny\\morda2.bmp")},
      {"txt/weaponnames.txt",
       "Name of V\r\nName of V\r\nName of V\r\nName of V\r\nName of V\r\nName of V\r\n"
       "Name of V\r\nName of V\r\nName of V\r\nName of V\r\nName of V\r\nFlamer\r\nRambo Bow\r\n"
       "Flamed Arrows\r\nName of V\r\nName of V\r\nName of V\r\n"},
  };
  for (const auto& [path, bytes] : samples) {
    // Stops the test here if the path is missing, since `at` below would throw.
    ASSERT_EQ(tree.count(path), 1u) << path;
    EXPECT_EQ(tree.at(path), bytes) << path;
  }
  EXPECT_NE(tree.at("weapons.ini").find("[HK MP5]\r\nDamage=21\r\n"), std::string::npos);
  // Sixteen variant names in slot order, then the flag for the statistics, 1 because the input
  // asked for them.
  EXPECT_EQ(
      lib.tree.Read("loadout.ini"),
      "V\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nV\r\nRed\r\nBlue\r\n1\r\n");

  // Applying again gives the same tree.
  EXPECT_TRUE(lib.RunApply(input).Succeeded());
  EXPECT_EQ(TreeOf(Mod()), tree);
}

TEST_F(ApplyTest, PartialVariantLeavesEarlierFilesAndNamesWhatLacks) {
  lib.AddVariant(1, "Full");
  lib.AddVariant(1, "Part");
  lib.RemoveVariantFile(1, "Part", "\\weapons-gfx\\n-deserteagle.bmp");
  lib.RemoveVariantFile(1, "Part", "\\sfx\\deserteagle-fire.wav");
  lib.AddVariant(15, "Full");
  lib.AddVariant(15, "Part");
  lib.RemoveVariantFile(15, "Part", "\\Gostek-gfx\\cygaro2.bmp");

  // The first run fills the mod from "Full", so that the second has earlier files to leave in
  // place. The slots other than 1 and 15 have no such variant and lack their files in both runs.
  ApplyInput input = lib.Input("Full", false);
  EXPECT_EQ(lib.RunApply(input).lacking[1].size(), 0u);
  input.selection.Variant(1) = "Part";
  input.selection.Variant(15) = "Part";
  const ApplyReport report = lib.RunApply(input);

  EXPECT_TRUE(report.Succeeded()) << "a variant that lacks files is no failure";
  // The files were removed in the other order, so the list does not follow the removal. It is not
  // sorted by name either: FindLackingFilesWritesNothing expects stats.ini before bije.poa.
  EXPECT_EQ(report.lacking[1], (std::vector<std::string>{"sfx\\deserteagle-fire.wav",
                                                         "weapons-gfx\\n-deserteagle.bmp"}));
  EXPECT_EQ(report.lacking[15], std::vector<std::string>{"Gostek-gfx\\cygaro2.bmp"})
      << "two rows read it; it is named once";
  using F = test::LibraryFixture;
  // What "Part" lacks keeps the bytes of "Full"; what it has replaces them. The mod is then a mix
  // of both variants, which is why the report has to name the lacking files.
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/n-deserteagle.bmp"),
            F::SourceContent(1, "Full", "\\weapons-gfx\\n-deserteagle.bmp"));
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/deserteagle.bmp"),
            F::SourceContent(1, "Part", "\\weapons-gfx\\deserteagle.bmp"));
  EXPECT_EQ(lib.Game("mods/mymod/gostek-gfx/metal.bmp"),
            F::SourceContent(15, "Full", "\\Gostek-gfx\\cygaro2.bmp"));
}

TEST_F(ApplyTest, ClearingTheFlagRemovesOnlyTheStatisticsFile) {
  lib.AddVariant(1, "V");
  EXPECT_TRUE(lib.RunApply(lib.Input("V", true)).Succeeded());
  // Must hold before the second run, or the file's absence afterwards would prove nothing.
  ASSERT_TRUE(lib.GameHas("mods/mymod/weapons.ini"));
  const std::string names = lib.Game("mods/mymod/txt/weaponnames.txt");

  const ApplyReport report = lib.RunApply(lib.Input("V", false));
  EXPECT_TRUE(report.Succeeded());
  EXPECT_FALSE(lib.GameHas("mods/mymod/weapons.ini"));
  EXPECT_EQ(lib.Game("mods/mymod/txt/weaponnames.txt"), names);
  EXPECT_TRUE(lib.RunApply(lib.Input("V", false)).Succeeded()) << "an absent file is no failure";
  // The flag is the only line that can read "0" here, as each slot's line is "V".
  EXPECT_TRUE(lib.tree.Read("loadout.ini").find("\r\n0\r\n") != std::string::npos);
}

TEST_F(ApplyTest, MissingModsFolderFailsEveryWriteAndStoresNothing) {
  lib.AddVariant(2, "V");
  // Removes only an empty folder and throws otherwise, so this relies on the fixture having put
  // nothing into "mods" yet.
  fs::remove(lib.tree.Root() / "game" / "mods");
  const ApplyReport report = lib.RunApply(lib.Input("V", true));
  EXPECT_FALSE(report.Succeeded());
  EXPECT_TRUE(report.modsFolderMissing);
  ASSERT_EQ(report.failures.size(), 1u) << "one failure says why, the writes are counted";
  EXPECT_EQ(report.failures[0].path, "mods");
  EXPECT_NE(report.failures[0].reason.find("no folder \"mods\" in "), std::string::npos);
  EXPECT_NE(report.failures[0].reason.find("game"), std::string::npos) << "names where it looked";
  // These 24 writes are only counted. Just slot 2 has a variant "V", so the other slots have
  // nothing to copy and add nothing to the number.
  EXPECT_EQ(report.writesIntoMissingMods, 11 + 2 + 11) << "folders, two lists, slot 2's copies";
  EXPECT_FALSE(lib.GameHas("mods"));
  EXPECT_FALSE(lib.tree.Exists("loadout.ini")) << "the selection says what the mod holds";
  EXPECT_TRUE(report.written.empty());
}

TEST_F(ApplyTest, FailedWritesAreReportedWithPathAndReason) {
  lib.AddVariant(3, "V");
  EXPECT_TRUE(lib.RunApply(lib.Input("V", true)).Succeeded());
  const std::string stats = lib.Game("mods/mymod/weapons.ini");
  for (const char* path : {"mods/mymod/weapons.ini", "mods/mymod/weapons-gfx/ak74.bmp"}) {
    // Two levels above the mod's folder is the game folder, from which the paths in this loop
    // start. The files exist by now, written by the first run, so the second meets them read-only.
    fs::permissions(Mod().parent_path().parent_path() / fs::path(path).make_preferred(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // New statistics make the weapons.ini of the second run differ from the first, so a file
  // replaced or half written would not equal `stats`.
  lib.AddVariantFile(3, "V", "\\stats.ini", "999\r\n");
  const ApplyReport report = lib.RunApply(lib.Input("V", true));
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.failures[0].path, "mods\\mymod\\weapons.ini");
  EXPECT_EQ(report.failures[0].reason, "the file is read-only");
  EXPECT_EQ(report.failures[1].path, "mods\\mymod\\weapons-gfx\\ak74.bmp");
  EXPECT_EQ(lib.Game("mods/mymod/weapons.ini"), stats) << "the earlier file stays whole";
}

TEST_F(ApplyTest, EmptyVariantNameReadsFromTheSlotFolderItself) {
  // With an empty variant name, the slot's folder and the file's name join without a variant's
  // folder between them, which leads to this file.
  lib.tree.Write("loadout/1/1.bmp", "icon beside the variants");
  ApplyInput input = lib.Input("", false);
  const ApplyReport report = lib.RunApply(input);
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(lib.Game("mods/mymod/interface-gfx/guns/1.bmp"), "icon beside the variants");
  EXPECT_EQ(report.LackingCount(), 0u) << "empty slots are reported as such, not as lacking";
  // Slot 1 is among the sixteen although its icon was copied: what counts is the empty name, not
  // whether a file was found.
  EXPECT_EQ(report.slotsWithoutVariant.size(), 16u);
}

TEST_F(ApplyTest, FolderNamesOfAVariantMatchWithoutRegardToCase) {
  // The first spelling of the pair is the one Apply looks for, the second the one the folder has
  // on disk. On a file system that heeds case, a plain lookup would miss these files and report
  // them as lacking.
  lib.AddVariant(4, "Caps", {"weapons-gfx", "Weapons-gfx"});
  lib.AddVariant(15, "lower", {"Gostek-gfx", "gostek-gfx"});
  ApplyInput input = lib.Input("Caps", false);
  input.selection.Variant(15) = "lower";
  const ApplyReport report = lib.RunApply(input);
  EXPECT_TRUE(report.Succeeded());
  EXPECT_TRUE(report.lacking[4].empty());
  EXPECT_TRUE(report.lacking[15].empty());
  EXPECT_TRUE(lib.GameHas("mods/mymod/weapons-gfx/steyraug-bullet.bmp"));
  EXPECT_TRUE(lib.GameHas("mods/mymod/gostek-gfx/ranny/klata.bmp"));
}

TEST_F(ApplyTest, RefusedModNameWritesNothing) {
  lib.AddVariant(1, "V");
  for (const char* name :
       {"", ".", "..", "..\\..\\x", "a/b", "x & y", "100%", "C:", "a\tb", "bang!"}) {
    const ApplyReport report = lib.RunApply(lib.Input("V", true, name));
    EXPECT_TRUE(report.Refused()) << name;
    EXPECT_FALSE(report.Succeeded());
    EXPECT_TRUE(report.written.empty());
    // The names share one library, so a folder left behind by one of them would fail this check
    // for those after it as well.
    EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods")) << name;
    EXPECT_FALSE(lib.tree.Exists("loadout.ini")) << name;
    // "..\\..\\x" would lead from game/mods up to the root of the tree and there to "x", outside
    // the game folder; looking into "mods" alone would not notice it.
    EXPECT_FALSE(lib.tree.Exists("x")) << name;
  }
}

TEST_F(ApplyTest, FindLackingFilesWritesNothing) {
  lib.AddVariant(12, "K");
  lib.RemoveVariantFile(12, "K", "\\bije.poa");
  lib.RemoveVariantFile(12, "K", "\\stats.ini");
  ApplyInput input = lib.Input("K", true);
  platform::OsFiles files(lib.GameFolder());
  // Sets apart two cases that are easily confused: slot 3 names no variant, while slot 1 names "K"
  // but has no such folder. The first goes into `slotsWithoutVariant`; the second lacks all 14 of
  // its files.
  input.selection.Variant(3).clear();
  const ApplyReport report = FindLackingFiles(files, input);
  EXPECT_EQ(report.lacking[12], (std::vector<std::string>{"stats.ini", "bije.poa"}));
  EXPECT_EQ(report.lacking[1].size(), 2u + 12u);
  EXPECT_GT(report.lacking[16].size(), 60u) << "the last slot is judged too";
  EXPECT_TRUE(report.lacking[3].empty()) << "an empty slot is no slot that lacks files";
  EXPECT_EQ(report.slotsWithoutVariant, std::vector<int>{3});
  EXPECT_TRUE(fs::is_empty(lib.tree.Root() / "game" / "mods"));
}

// The chosen variant's statistics are judged whether or not this Apply writes them.
TEST_F(ApplyTest, FindLackingFilesJudgesTheStatisticsOfEveryChosenWeapon) {
  lib.AddVariant(12, "K");
  lib.AddVariantFile(12, "K", "\\stats.ini", "1,5\r\n7\r\n7\r\n7\r\n7\r\n1\r\n7\r\n7\r\n7\r\n");
  platform::OsFiles files(lib.GameFolder());
  for (const bool lists : {false, true}) {
    SCOPED_TRACE(lists ? "with the weapon lists" : "without");
    // Only that there is a finding is checked, not its wording, and both values of the flag have
    // to give one.
    EXPECT_FALSE(FindLackingFiles(files, lib.Input("K", lists)).statFindings[12].empty());
  }
}

// A sound or picture the game cannot load is named by Apply, on both lines, as check names it:
// once each, and never a file the variant lacks.
TEST_F(ApplyTest, ApplyNamesTheSoundsAndPicturesTheGameCannotLoad) {
  lib.AddVariant(3, "Broken");
  std::string wav = test::SmallWav("shot");
  // The low byte of the channel count in a WAV header whose format chunk comes first. The length
  // stays the same, so the file is wrong in its channels and not cut short.
  wav[22] = 6;  // channels
  lib.AddVariantFile(3, "Broken", "\\sfx\\ak74-fire.wav", wav);
  // Twelve bytes with the right signature, fewer than the 14 of a bitmap's file header: this one
  // counts as cut short. The next file fails at the signature itself and counts as not a bitmap.
  lib.AddVariantFile(3, "Broken", "\\weapons-gfx\\ak74.bmp", "BM" + std::string(10, '\0'));
  lib.AddVariantFile(3, "Broken", kFlash, "GIF89a");
  // A file that is absent must not turn up among the findings: slot 3 has to stay at two pictures
  // and one sound below.
  lib.RemoveVariantFile(3, "Broken", "\\weapons-gfx\\ak74-bullet.bmp");
  // The last slot is judged too.
  lib.AddVariant(16, "Torn");
  lib.AddVariantFile(16, "Torn", "\\Gostek-gfx\\klata.bmp", "BM");
  lib.tree.MakeFolder("game/configs");
  for (const GameLine line : {GameLine::kClassic, GameLine::kOpen}) {
    SCOPED_TRACE(line == GameLine::kOpen ? "open" : "classic");
    // The empty name leaves the other fourteen slots without a variant, so the totals below come
    // from slots 3 and 16 alone.
    ApplyInput input = lib.Input("", false);
    input.selection.Variant(3) = "Broken";
    input.selection.Variant(16) = "Torn";
    input.line = line;
    const ApplyReport report = lib.RunApply(input);
    ASSERT_TRUE(report.Succeeded()) << report.failures.front().reason;
    ASSERT_EQ(report.pictureFindings[3].size(), 2u);
    EXPECT_EQ(report.pictureFindings[3][0].file, "weapons-gfx\\ak74.bmp");
    EXPECT_EQ(report.pictureFindings[3][0].problem.rfind("the bitmap is cut short", 0), 0u);
    EXPECT_EQ(report.pictureFindings[3][1].problem.rfind("not a bitmap", 0), 0u);
    ASSERT_EQ(report.fileFindings[3].size(), 1u);
    EXPECT_NE(report.fileFindings[3][0].what.find("6 channels"), std::string::npos);
    ASSERT_EQ(report.pictureFindings[16].size(), 1u);
    EXPECT_EQ(report.pictureFindings[16][0].file, "Gostek-gfx\\klata.bmp");
    // Two pictures of slot 3, one of slot 16 and one sound make four.
    EXPECT_EQ(report.PictureCount() + report.FileCount(false), 4u);
    platform::OsFiles files(lib.GameFolder());
    // Looking without writing has to find the same three pictures and one sound as the Apply
    // before it.
    const ApplyReport checked = FindLackingFiles(files, input);
    EXPECT_EQ(checked.PictureCount(), 3u);
    EXPECT_EQ(checked.FileCount(false), 1u);
  }
}

}  // namespace
}  // namespace loadout
