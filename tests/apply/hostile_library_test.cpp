// Libraries come from strangers. Whatever one holds, Apply must finish, tell what happened, and
// write nothing but the mod folder and the selection file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "apply/apply.h"
#include "library/variants.h"
#include "platform/os_files.h"
#include "support/attributes.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

// Paths past the OS's own limit are skipped rather than thrown on: some tests make them.
Snapshot Take(const fs::path& root) {
  Snapshot files;
  std::error_code error;
  // The overloads that take an error_code report a failure there instead of throwing. A root that
  // cannot be opened gives the end iterator at once, and so an empty snapshot.
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Links are left out of the snapshot and not entered, so a loop cannot trap the walk. A write
    // through a link still shows at its target when that lies under the root as a regular file.
    if (it->is_symlink(error)) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file(error)) {
      files[fs::relative(it->path(), root, error).generic_string()] = {it->file_size(error),
                                                                       it->last_write_time(error)};
    }
  }
  return files;
}

// Every file that is new or changed lies in the mod folder, is the mod's record or is the
// selection file.
void ExpectOnlyModAndSelectionWritten(const Snapshot& before, const Snapshot& after) {
  for (const auto& [path, stamp] : after) {
    const auto earlier = before.find(path);
    // A file counts as untouched when both its size and its last write time are the same as
    // before; contents are not compared.
    if (earlier != before.end() && earlier->second == stamp) continue;
    // rfind with position 0 is a prefix test. The dot after "mymod" keeps the records of a mod
    // such as "mymod2" from passing as this mod's.
    EXPECT_TRUE(path.rfind("game/mods/mymod/", 0) == 0 ||
                path.rfind("game/loadout-records/mymod.", 0) == 0 || path == "loadout.ini")
        << path;
  }
}

// Gives each test its own library and game folder, and a way to run Apply that also checks where
// it wrote.
class HostileLibraryTest : public ::testing::Test {
 protected:
  // Takes one snapshot just before Apply and one just after, so files a test prepares must be in
  // place before the call. The write check runs whatever the report says, even when Apply fails.
  ApplyReport ApplyWatched(const ApplyInput& input) {
    const Snapshot before = Take(lib.tree.Root());
    const ApplyReport report = lib.RunApply(input);
    ExpectOnlyModAndSelectionWritten(before, Take(lib.tree.Root()));
    return report;
  }
  test::LibraryFixture lib;
};

TEST_F(HostileLibraryTest, SymbolicLinksOutOfTheLibraryAndInALoopLinuxOnly) {
  lib.tree.Write("outside/1.bmp", "a file outside the library");
  lib.tree.MakeFolder("loadout/1");
  std::error_code error;
  fs::create_directory_symlink(lib.tree.Root() / "outside", lib.tree.Root() / "loadout/1/out",
                               error);
  // The link names itself as its target, so it can never be resolved to a folder.
  fs::create_directory_symlink(lib.tree.Root() / "loadout/1/loop",
                               lib.tree.Root() / "loadout/1/loop", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();

  platform::OsFiles files;
  EXPECT_EQ(ListSlotVariants(files, lib.LibraryRoot(), SlotAt(1)), std::vector<std::string>{"out"})
      << "a link that leads nowhere is no folder";
  ApplyInput input = lib.Input("", true);
  input.selection.Variant(1) = "out";
  // From slot 2's folder this name climbs back to slot 1 and lands on the looping link, so Apply
  // meets the loop even though the variant list leaves it out.
  input.selection.Variant(2) = "..\\1\\loop";
  const ApplyReport report = ApplyWatched(input);
  // A link out of the library is followed for reading: slot 1's icon comes from the outside
  // folder, which must itself stay as it was.
  EXPECT_EQ(lib.Game("mods/mymod/interface-gfx/guns/1.bmp"), "a file outside the library");
  EXPECT_EQ(lib.tree.Read("outside/1.bmp"), "a file outside the library");
  for (const WriteFailure& failure : report.failures) {
    EXPECT_FALSE(failure.reason.empty()) << failure.path;
  }
}

TEST_F(HostileLibraryTest, NamesOf255BytesAreFilesThatCannotBeOpened) {
  const std::string longName(255, 'n');
  std::error_code error;
  fs::create_directories(lib.tree.Root() / "loadout" / "2" / longName, error);
  if (error) GTEST_SKIP() << "this file system takes no 255-byte names: " << error.message();
  // The name alone takes 255 characters and "loadout/2/" ten more, so the path is past 259 before
  // the root or file name is added. The icon exists on disk, yet Apply has to treat it as lacking.
  lib.tree.Write("loadout/2/" + longName + "/2.bmp", "icon");

  platform::OsFiles files;
  EXPECT_EQ(ListSlotVariants(files, lib.LibraryRoot(), SlotAt(2)),
            std::vector<std::string>{longName});
  ApplyInput input = lib.Input("", true);
  input.selection.Variant(2) = longName;
  const ApplyReport report = ApplyWatched(input);
  EXPECT_TRUE(report.Succeeded()) << "paths past 259 characters are missing files, not failures";
  EXPECT_EQ(report.lacking[2].size(), 10u + 2u);
  EXPECT_FALSE(lib.GameHas("mods/mymod/interface-gfx/guns/2.bmp"));
}

TEST_F(HostileLibraryTest, A50MegabyteStatsFileGivesItsFirstNineLines) {
  std::string big;
  big.reserve(50u << 20);
  for (int line = 1; big.size() < (50u << 20); ++line) big += std::to_string(line) + "\r\n";
  lib.AddVariantFile(7, "Big", "\\stats.ini", big);
  ApplyInput input = lib.Input("", true);
  input.selection.Variant(7) = "Big";
  const auto start = std::chrono::steady_clock::now();
  const ApplyReport report = ApplyWatched(input);
  // The time covers both snapshots as well as the Apply.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(report.Succeeded());
  EXPECT_NE(lib.Game("mods/mymod/weapons.ini")
                .find("[M79]\r\nDamage=1\r\nFireInterval=2\r\nAmmo=3\r\nReloadTime=4\r\nSpeed=5\r\n"
                      "BulletStyle=6\r\nStartUpTime=7\r\nBink=8\r\nMovementAcc=9\r\n\r\n"),
            std::string::npos);
}

TEST_F(HostileLibraryTest, ControlBytesInNamesAndStatisticsAreCopiedAsTheyAre) {
  // The explicit length keeps the zero byte and what follows it; built from the literal alone, the
  // string would end after "a".
  const std::string bytes("a\0b\x7f\xff\t", 6);
  lib.AddVariantFile(9, "Odd", "\\name.txt", bytes + "\r\n");
  lib.AddVariantFile(9, "Odd", "\\stats.ini", bytes + "\r\n");
  ApplyInput input = lib.Input("", true);
  input.selection.Variant(9) = "Odd";
  EXPECT_TRUE(ApplyWatched(input).Succeeded());
  // The line breaks on both sides show that the bytes make up a whole line of the list, with
  // nothing cut at the zero byte or added to it.
  EXPECT_NE(lib.Game("mods/mymod/txt/weaponnames.txt").find("\r\n" + bytes + "\r\n"),
            std::string::npos);
  EXPECT_NE(lib.Game("mods/mymod/weapons.ini").find("Damage=" + bytes + "\r\n"), std::string::npos);
}

TEST_F(HostileLibraryTest, AModFileHardLinkedToItsLibrarySourceLeavesBothWhole) {
  lib.AddVariant(1, "V");
  const fs::path variant = lib.tree.Root() / "loadout" / "1" / "V";
  const fs::path mod = lib.tree.Root() / "game" / "mods" / "mymod";
  fs::create_directories(mod / "interface-gfx" / "guns");
  std::error_code error;
  // De-duplicating tools make such links: the same file in the library and in the mod.
  fs::create_hard_link(variant / "1.bmp", mod / "interface-gfx" / "guns" / "1.bmp", error);
  if (error) GTEST_SKIP() << "no hard links here: " << error.message();

  EXPECT_TRUE(ApplyWatched(lib.Input("V", false)).Succeeded());
  const std::string icon = test::LibraryFixture::SourceContent(1, "V", "\\1.bmp");
  // Both names share one file's data, so emptying the mod's copy to write it anew would empty the
  // library's source too. That is why both sides are compared with the original content.
  EXPECT_EQ(test::ReadBytes(variant / "1.bmp"), icon);
  EXPECT_EQ(lib.Game("mods/mymod/interface-gfx/guns/1.bmp"), icon);
}

TEST_F(HostileLibraryTest, AModFolderLinkedIntoTheLibraryIsNotWrittenThrough) {
  lib.AddVariant(1, "V");
  const fs::path variant = lib.tree.Root() / "loadout" / "1" / "V";
  const fs::path mod = lib.tree.Root() / "game" / "mods" / "mymod";
  fs::create_directories(mod);
  std::error_code error;
  // The mod's sfx folder leads to the very folder the sounds are copied from, so a write through
  // it would land on the library's own files.
  if (std::string why; !test::MakeLink(variant / "sfx", mod / "sfx", true, why)) {
    GTEST_SKIP() << "no symbolic links here: " << why;
  }

  const ApplyReport report = ApplyWatched(lib.Input("V", false));
  EXPECT_EQ(test::ReadBytes(variant / "sfx" / "deserteagle-fire.wav"),
            test::LibraryFixture::SourceContent(1, "V", "\\sfx\\deserteagle-fire.wav"));
  // The linked folder is named, and each write that would have gone through it fails.
  ASSERT_FALSE(report.failures.empty());
  for (const WriteFailure& failure : report.failures) {
    EXPECT_NE(failure.path.find("sfx"), std::string::npos) << failure.path;
    EXPECT_NE(failure.reason.find("is a link"), std::string::npos) << failure.reason;
  }
}

TEST_F(HostileLibraryTest, LinksPlantedInTheModAreReplacedNotWrittenThrough) {
  lib.AddVariant(1, "V");
  lib.tree.Write("victim", "not the mod's");
  const fs::path mod = lib.tree.Root() / "game" / "mods" / "mymod";
  fs::create_directories(mod / "weapons-gfx");
  fs::create_directories(mod / "sfx");
  std::error_code error;
  if (std::string why; !test::MakeLink(lib.tree.Root() / "victim",
                                       mod / "weapons-gfx" / "deserteagle.bmp", false, why)) {
    GTEST_SKIP() << "no symbolic links here: " << why;
  }
  // This link's target does not exist. Opening the link for writing could create "new-file"
  // outside the mod, which is checked for below.
  ASSERT_TRUE(test::MakeLink(lib.tree.Root() / "new-file", mod / "sfx" / "deserteagle-fire.wav"));
  // The name follows the ".loadout-" pattern of temporary files, so a link waiting at such a name
  // must not carry the text of weapons.ini into the victim.
  ASSERT_TRUE(test::MakeLink(lib.tree.Root() / "victim", mod / "weapons.ini.loadout-new"));

  const ApplyReport report = ApplyWatched(lib.Input("V", true));
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(lib.tree.Read("victim"), "not the mod's");
  EXPECT_FALSE(lib.tree.Exists("new-file"));
  EXPECT_FALSE(test::IsLink(mod / "weapons-gfx" / "deserteagle.bmp"));
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/deserteagle.bmp"),
            test::LibraryFixture::SourceContent(1, "V", "\\weapons-gfx\\deserteagle.bmp"));
  EXPECT_FALSE(test::IsLink(mod / "sfx" / "deserteagle-fire.wav"));
}

TEST_F(HostileLibraryTest, SpecialFilesAreLackingNotReadLinuxOnly) {
  lib.AddVariant(1, "V");
  const fs::path variant = lib.tree.Root() / "loadout" / "1" / "V";
  // The regular file has to go first, because a FIFO or link cannot be made at a name that is
  // taken.
  fs::remove(variant / "name.txt");
  if (!test::MakeFifo(variant / "name.txt")) GTEST_SKIP() << "no FIFOs here";
  fs::remove(variant / "stats.ini");
  fs::remove(variant / "1.bmp");
  ASSERT_TRUE(test::MakeLink("/dev/zero", variant / "stats.ini"));
  ASSERT_TRUE(test::MakeLink("/dev/zero", variant / "1.bmp"));

  // Each would hang or fill the disk if it were read.
  const ApplyReport report = ApplyWatched(lib.Input("V", true));
  // A special file counts as lacking, with its reason, and not as a failure, so the Apply still
  // succeeds.
  EXPECT_TRUE(report.Succeeded());
  for (const char* file : {"name.txt", "stats.ini", "1.bmp"}) {
    const std::string entry = std::string(file) + " (not a regular file)";
    EXPECT_NE(std::find(report.lacking[1].begin(), report.lacking[1].end(), entry),
              report.lacking[1].end())
        << entry;
  }
  EXPECT_FALSE(lib.GameHas("mods/mymod/interface-gfx/guns/1.bmp"));
  platform::OsFiles files;
  // FindLackingFiles looks at the same variant without an Apply and has to give the same entry,
  // reason included.
  const auto lacking = FindLackingFiles(files, lib.Input("V", true)).lacking;
  EXPECT_NE(std::find(lacking[1].begin(), lacking[1].end(), "name.txt (not a regular file)"),
            lacking[1].end())
      << "the check says what Apply says";
}

TEST_F(HostileLibraryTest, AnEndlessLineAndAHugeSourceAreRefusedWithAReason) {
  lib.AddVariant(1, "V");
  // One byte past the longest line that is accepted; the icon below is likewise one byte past the
  // largest copy.
  lib.AddVariantFile(1, "V", "\\stats.ini", std::string(platform::kMaxLineLength + 1, '7'));
  const fs::path icon = lib.tree.Root() / "loadout" / "1" / "V" / "1.bmp";
  fs::resize_file(icon, platform::kMaxCopySize + 1);  // sparse: no disk is used

  const ApplyReport report = ApplyWatched(lib.Input("V", true));
  // The two refusals are told in different places: the overlong line makes stats.ini a lacking
  // file, while the oversized icon is a write failure and is not in this list.
  EXPECT_EQ(report.lacking[1],
            std::vector<std::string>{"stats.ini (a line is longer than 65536 bytes)"});
  EXPECT_LT(lib.Game("mods/mymod/weapons.ini").size(), 10000u);
  // Nothing of the refused line reaches the statistics: the weapon keeps its section, with an
  // empty Damage.
  EXPECT_NE(lib.Game("mods/mymod/weapons.ini").find("[Desert Eagles]\r\nDamage=\r\n"),
            std::string::npos);
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_NE(report.failures[0].path.find("guns"), std::string::npos);
  EXPECT_NE(report.failures[0].reason.find("more than the 268435456"), std::string::npos);
  EXPECT_FALSE(lib.GameHas("mods/mymod/interface-gfx/guns/1.bmp"));

  // A name is its first line: what follows it is never read, by Apply or by the check before it.
  lib.AddVariant(2, "W");
  lib.AddVariantFile(2, "W", "\\name.txt",
                     "Named\r\n" + std::string(platform::kMaxLineLength + 1, 'x'));
  platform::OsFiles files;
  EXPECT_TRUE(FindLackingFiles(files, lib.Input("W", true)).lacking[2].empty());
  EXPECT_TRUE(ApplyWatched(lib.Input("W", true)).lacking[2].empty());
}

TEST_F(HostileLibraryTest, AReadOnlyStatisticsFileStaysWhenUnticked) {
  const fs::path stats = lib.tree.Write("game/mods/mymod/weapons.ini", "the user's own");
  // On Linux, deleting or renaming a file depends on its folder's permissions, not on these bits,
  // so the file stays only if Apply itself heeds the read-only state.
  fs::permissions(stats, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const ApplyReport report = ApplyWatched(lib.Input("", false));
  EXPECT_EQ(lib.Game("mods/mymod/weapons.ini"), "the user's own");
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_EQ(report.failures[0].path, "mods\\mymod\\weapons.ini");
}

TEST_F(HostileLibraryTest, VariantNamesThatClimbOutOfTheLibraryOnlyRead) {
  lib.tree.Write("secret/weapons-gfx/mp5.bmp", "read, never written");
  ApplyInput input = lib.Input("", false);
  // Variants of slot 2 lie in loadout/2, so two steps up reach the root of the test tree, and the
  // name ends at secret/ beside the library.
  input.selection.Variant(2) = "..\\..\\secret";
  const ApplyReport report = ApplyWatched(input);
  EXPECT_TRUE(report.Succeeded());
  // The file is copied into the mod as from any variant; that nothing was written into secret/ is
  // checked by ApplyWatched.
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/mp5.bmp"), "read, never written");
}

}  // namespace
}  // namespace loadout
