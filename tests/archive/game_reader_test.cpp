// The open-source game line's own archive reader as the judge of the archives loadout writes: each
// is mounted as the game mounts a mod, and each file is looked up by the path the game asks for.
#include <gtest/gtest.h>
#include <physfs.h>

#include <algorithm>
#include <map>

#include "apply/apply_plan.h"
#include "apply/open_line_archive.h"
#include "apply/weapon_lists.h"
#include "archive/game_read.h"
#include "archive/zip_archive.h"
#include "library/copy_lists.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"
#include "support/temp_tree.h"

namespace loadout::archive {
namespace {

class GameReader : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_NE(PHYSFS_init(nullptr), 0); }
  static void TearDownTestSuite() { PHYSFS_deinit(); }
  void TearDown() override { EXPECT_NE(PHYSFS_unmount(mounted_.c_str()), 0); }

  // As the game mounts mods/NAME.smod with -fs_mod NAME: the archive's file at mods/NAME/.
  void Mount(const std::string& zip) {
    tree_.Write("mods/mymod.smod", zip);
    mounted_ = (tree_.Root() / "mods" / "mymod.smod").string();
    ASSERT_NE(PHYSFS_mount(mounted_.c_str(), "mods/mymod/", 0), 0)
        << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
  }
  static bool Read(const std::string& path, std::string& bytes) {
    return test::ReadGameFile(path, bytes);
  }

 private:
  test::TempTree tree_;
  std::string mounted_;
};

TEST_F(GameReader, FindsEveryFileAtItsPathWithItsBytesAndNoneUnderAnotherCase) {
  const std::vector<ZipEntry> entries = {
      {"weapons-gfx/ak74.bmp", "BM" + std::string(100000, '\x01')},
      {"sfx/mp5-fire.wav", "RIFF....WAVE"},
      {"anims/stoi.poa", "ENDFILE\r\n"},
      {"gostek-gfx/team2/klata.bmp", ""},
      {"txt/weaponnames.txt", "Desert Eagles\r\n"}};
  const ZipPacked packed = PackZip(entries);
  ASSERT_TRUE(packed.Done()) << packed.failure;
  Mount(packed.bytes);
  for (const ZipEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    std::string bytes;
    ASSERT_TRUE(Read("mods/mymod/" + entry.name, bytes));
    EXPECT_TRUE(bytes == entry.bytes);
    std::string upper = entry.name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(PHYSFS_exists(("mods/mymod/" + upper).c_str()));
  }
}

// Every file of every slot that Apply writes, as the mod's archive names it: the game finds each
// at the path it asks for (folders in lower case), with its bytes, and the mod's other files too.
TEST_F(GameReader, FindsEveryFileOfEverySlotInTheModsArchiveOverTheUsersOwn) {
  std::vector<ZipEntry> files;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (const CopyRow& row : CopyListFor(slot)) {
      const std::string name = OpenLineEntryName(row.destination);
      ASSERT_FALSE(name.empty()) << row.destination;
      bool twice = false;  // the two teams share some files
      for (const ZipEntry& file : files) twice = twice || file.name == name;
      if (!twice) files.push_back({name, std::to_string(slot) + std::string(row.destination)});
    }
  }
  const ZipPacked base = PackZip({{"sfx/own.wav", "own"}, {"gostek-gfx/Team2/klata.bmp", "old"}});
  ASSERT_TRUE(base.Done());
  const ZipPacked packed = BuildOpenLineArchive(base.bytes, files);
  ASSERT_TRUE(packed.Done()) << packed.failure;
  Mount(packed.bytes);
  files.push_back({"sfx/own.wav", "own"});
  for (const ZipEntry& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(file.name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ\\"), std::string::npos);
    std::string bytes;
    ASSERT_TRUE(Read("mods/mymod/" + file.name, bytes));
    EXPECT_EQ(bytes, file.bytes);
  }
  EXPECT_FALSE(PHYSFS_exists("mods/mymod/gostek-gfx/Team2/klata.bmp"));
  EXPECT_FALSE(PHYSFS_exists("mods/mymod/weapons.ini"));
}

// What Apply plans for a selection, read into the archive: the game finds each file of the chosen
// variants at its path with the library file's bytes, and the weapon names list; a file a variant
// lacks is named as lacking and comes from the game's base content, not from the mod.
TEST_F(GameReader, FindsEachFileOfTheChosenVariantsWithItsBytes) {
  test::LibraryFixture lib;
  for (int slot = 1; slot <= kSlotCount; ++slot) lib.AddVariant(slot, slot == 16 ? "W" : "V");
  lib.RemoveVariantFile(5, "V", "\\sfx\\spas12-fire.wav");
  ApplyInput input = lib.Input("V", true);
  input.selection.Variant(16) = "W";  // the teams' rows that write one file then differ
  platform::OsFiles files;
  ApplyReport report;
  WeaponLists lists;
  lists.names = WeaponNamesText(files, input, report);
  const std::vector<PlannedWrite> planned = PlannedWrites(input, lists);
  const std::vector<ZipEntry> entries = OpenLineModFiles(files, planned, report);
  const ZipPacked packed = BuildOpenLineArchive({}, entries);
  ASSERT_TRUE(packed.Done()) << packed.failure;
  Mount(packed.bytes);

  std::map<std::string, std::string> expected;  // the last write of a name is the one in the mod
  for (const PlannedWrite& write : planned) {
    const std::string name = OpenLineEntryName(write.tail);
    if (name.empty() || !OpenGameReads(name)) continue;  // a file the game never asks for
    std::string bytes;
    if (write.content != nullptr) {
      expected[name] = *write.content;
    } else if (files.ReadBytes(write.source, bytes, 1u << 30).Done()) {
      expected[name] = bytes;
    }
  }
  EXPECT_GT(expected.size(), 150u);
  for (const auto& [name, bytes] : expected) {
    SCOPED_TRACE(name);
    std::string found;
    ASSERT_TRUE(Read("mods/mymod/" + name, found));
    EXPECT_TRUE(found == bytes);
  }
  EXPECT_EQ(entries.size(), expected.size());
  std::string bravo;  // Team Bravo's look, from its own variant
  ASSERT_TRUE(Read("mods/mymod/gostek-gfx/team2/klata.bmp", bravo));
  EXPECT_EQ(bravo, test::LibraryFixture::SourceContent(16, "W", "\\Gostek-gfx\\klata.bmp"));
  EXPECT_TRUE(expected.count("txt/weaponnames.txt"));
  EXPECT_FALSE(PHYSFS_exists("mods/mymod/weapons.ini"));
  EXPECT_FALSE(PHYSFS_exists("mods/mymod/sfx/spas12-fire.wav"));
  const std::vector<std::string>& lacking = report.lacking[5];
  EXPECT_NE(std::find(lacking.begin(), lacking.end(), "sfx\\spas12-fire.wav"), lacking.end());
}

}  // namespace
}  // namespace loadout::archive
