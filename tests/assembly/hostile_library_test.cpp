// Libraries come from strangers. Whatever one holds, Apply must finish, tell what happened, and
// write nothing but the mod folder and the selection file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "assembly/apply.h"
#include "library/variants.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

using Snapshot = std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>;

// Paths past the OS's own limit are skipped rather than thrown on: some tests make them.
Snapshot Take(const fs::path& root) {
  // Keys are paths below the root with forward slashes, so the prefixes compared later match on
  // any platform. The stamp is the size and the last write time; contents are not read.
  Snapshot files;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(root, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Links are neither recorded nor entered. A folder below the root that a link leads to is
    // still walked under its own path, so a write through the link shows up there, and a link to
    // itself cannot trap the walk.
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

// Every file that is new or changed lies in the mod folder or is the selection file.
void ExpectOnlyModAndSelectionWritten(const Snapshot& before, const Snapshot& after) {
  // Paths are relative to the root of the test's tree, which holds the game folder, the library
  // and the selection file side by side. A path that is missing from the earlier snapshot counts
  // as changed, just like one with another size or time.
  for (const auto& [path, stamp] : after) {
    const auto earlier = before.find(path);
    if (earlier != before.end() && earlier->second == stamp) continue;
    EXPECT_TRUE(path.rfind("game/mods/mymod/", 0) == 0 || path == "loadout.ini") << path;
  }
}

// Runs Apply between two snapshots of the whole tree. A test has to plant its files before it
// calls ApplyWatched: the first snapshot is taken there, and whatever appears after it is held
// against Apply.
class HostileLibraryTest : public ::testing::Test {
 protected:
  ApplyReport ApplyWatched(const ApplyInput& input) {
    const Snapshot before = Take(lib.tree.Root());
    const ApplyReport report = lib.RunApply(input);
    ExpectOnlyModAndSelectionWritten(before, Take(lib.tree.Root()));
    return report;
  }
  test::LibraryFixture lib;
};

// Two links are made in slot 1: "out" leads to a real folder outside the library, "loop" leads to
// itself. Reading through the first is allowed and its picture is copied; the second must neither
// hang Apply nor give a failure without a reason. Success is not asserted here, since the loop may
// be told as a failure.
TEST_F(HostileLibraryTest, SymbolicLinksOutOfTheLibraryAndInALoopLinuxOnly) {
  lib.tree.Write("outside/1.bmp", "a file outside the library");
  lib.tree.MakeFolder("loadout/1");
  std::error_code error;
  fs::create_directory_symlink(lib.tree.Root() / "outside", lib.tree.Root() / "loadout/1/out",
                               error);
  fs::create_directory_symlink(lib.tree.Root() / "loadout/1/loop",
                               lib.tree.Root() / "loadout/1/loop", error);
  if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();

  platform::Files files;
  EXPECT_EQ(ListSlotVariants(files, lib.LibraryRoot(), SlotAt(1)), std::vector<std::string>{"out"})
      << "a link that leads nowhere is no folder";
  ApplyInput input = lib.Input("", true);
  // Slot 2's variant climbs from its own folder into slot 1's to reach the loop, because the
  // listing above does not offer that link as a variant.
  input.selection.Variant(1) = "out";
  input.selection.Variant(2) = "..\\1\\loop";
  const ApplyReport report = ApplyWatched(input);
  EXPECT_EQ(lib.Game("mods/mymod/interface-gfx/guns/1.bmp"), "a file outside the library");
  EXPECT_EQ(lib.tree.Read("outside/1.bmp"), "a file outside the library");
  for (const WriteFailure& failure : report.failures) {
    EXPECT_FALSE(failure.reason.empty()) << failure.path;
  }
}

// The name alone is within what common file systems take, but the full path to a file below it
// passes 259 characters. The variant is therefore listed, while its files count as lacking and are
// not copied, even 2.bmp, which does exist on disk.
TEST_F(HostileLibraryTest, NamesOf255BytesAreFilesThatCannotBeOpened) {
  const std::string longName(255, 'n');
  std::error_code error;
  fs::create_directories(lib.tree.Root() / "loadout" / "2" / longName, error);
  if (error) GTEST_SKIP() << "this file system takes no 255-byte names: " << error.message();
  lib.tree.Write("loadout/2/" + longName + "/2.bmp", "icon");

  platform::Files files;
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
  // The time limit covers both snapshots as well as Apply.
  const auto start = std::chrono::steady_clock::now();
  const ApplyReport report = ApplyWatched(input);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(report.Succeeded());
  // The text searched for runs from the section's heading to the blank line after it, so a tenth
  // value or a shifted line would break the match.
  EXPECT_NE(lib.Game("mods/mymod/weapons.ini")
                .find("[M79]\r\nDamage=1\r\nFireInterval=2\r\nAmmo=3\r\nReloadTime=4\r\nSpeed=5\r\n"
                      "BulletStyle=6\r\nStartUpTime=7\r\nBink=8\r\nMovementAcc=9\r\n\r\n"),
            std::string::npos);
}

TEST_F(HostileLibraryTest, ControlBytesInNamesAndStatisticsAreCopiedAsTheyAre) {
  // The length is given because a string built from the literal alone would end at the zero byte.
  // The six bytes are a, zero, b, 0x7f, 0xff and a tab; the tab at the end also shows that nothing
  // is trimmed.
  const std::string bytes("a\0b\x7f\xff\t", 6);
  lib.AddVariantFile(9, "Odd", "\\name.txt", bytes + "\r\n");
  lib.AddVariantFile(9, "Odd", "\\stats.ini", bytes + "\r\n");
  ApplyInput input = lib.Input("", true);
  input.selection.Variant(9) = "Odd";
  EXPECT_TRUE(ApplyWatched(input).Succeeded());
  EXPECT_NE(lib.Game("mods/mymod/txt/weaponnames.txt").find("\r\n" + bytes + "\r\n"),
            std::string::npos);
  EXPECT_NE(lib.Game("mods/mymod/weapons.ini").find("Damage=" + bytes + "\r\n"), std::string::npos);
}

TEST_F(HostileLibraryTest, VariantNamesThatClimbOutOfTheLibraryOnlyRead) {
  lib.tree.Write("secret/weapons-gfx/mp5.bmp", "read, never written");
  ApplyInput input = lib.Input("", false);
  // From loadout/2 the name climbs two folders to the tree's root and then enters "secret".
  // Reading there is accepted; ApplyWatched fails the test if anything is written there.
  input.selection.Variant(2) = "..\\..\\secret";
  const ApplyReport report = ApplyWatched(input);
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/mp5.bmp"), "read, never written");
}

}  // namespace
}  // namespace loadout
