// The mod's archive for the open-source game line: the game's names for the mod's files, and the
// user's own archive as the base that the chosen variants' files go over.
#include "apply/open_line_archive.h"

#include <set>
#include <sstream>

#include "apply/apply.h"
#include "apply/apply_words.h"
#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/game_line.h"
#include "library/slot_table.h"
#include "support/library_fixture.h"

#include <gtest/gtest.h>

namespace loadout {
namespace test {
extern const std::string kOpenGamePaths;  // tests/data/open-game-paths.txt
}  // namespace test
namespace {

using archive::ZipEntry;

TEST(OpenLineArchive, EachFileGetsTheNameTheGameAsksFor) {
  EXPECT_EQ(OpenLineArchivePath("mymod"), "mods\\mymod.smod");
  // The server asks for the lower-case name, the client for the name given: Play gives that one.
  EXPECT_EQ(OpenLineArchivePath("My Mod"), "mods\\my mod.smod");
  const struct {
    const char* tail;
    const char* name;
  } cases[] = {
      {"\\weapons-gfx\\ak74.bmp", "weapons-gfx/ak74.bmp"},
      {"\\gostek-gfx\\Team2\\ranny\\klata.bmp", "gostek-gfx/team2/ranny/klata.bmp"},
      {"\\Interface-GFX\\guns\\Ak74.bmp", "interface-gfx/guns/Ak74.bmp"},  // the name as it is
      {"\\sfx\\MP5-fire.wav", "sfx/MP5-fire.wav"},
      {"\\txt\\weaponnames.txt", "txt/weaponnames.txt"},
      {"\\weapons.ini", ""},  // the server reads its own
      {"", ""},
      {"\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenLineEntryName(c.tail), c.name) << c.tail;
}

std::vector<ZipEntry> Entries(const archive::ZipPacked& packed) {
  EXPECT_TRUE(packed.Done()) << packed.failure;
  const archive::ZipUnpacked unpacked = archive::UnpackZip(packed.bytes);
  EXPECT_TRUE(unpacked.Done()) << unpacked.failure;
  return unpacked.entries;
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<ZipEntry>& entries) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const ZipEntry& entry : entries) pairs.emplace_back(entry.name, entry.bytes);
  return pairs;
}

// The user's files stay, the variants' go over them, and a base file that the game could take
// instead of a variant's (the same name in another case) goes.
TEST(OpenLineArchive, TheVariantsFilesGoOverTheUsersOwnArchive) {
  const archive::ZipPacked base = archive::PackZip({{"mod.ini", "[SCALE]\r\n"},
                                                    {"weapons-gfx/AK74.bmp", "old"},
                                                    {"sfx/ak74-fire.wav", "old shot"},
                                                    {"sfx/own.wav", "own"}});
  ASSERT_TRUE(base.Done());
  const std::vector<ZipEntry> files = {{"weapons-gfx/ak74.bmp", "new"},
                                       {"sfx/ak74-fire.wav", "new shot"}};
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(Pairs(Entries(BuildOpenLineArchive(base.bytes, files))),
            (std::vector<Pair>{{"mod.ini", "[SCALE]\r\n"},
                               {"sfx/own.wav", "own"},
                               {"weapons-gfx/ak74.bmp", "new"},
                               {"sfx/ak74-fire.wav", "new shot"}}));
  // Without a base, the files alone; the same files give the same bytes.
  EXPECT_EQ(Pairs(Entries(BuildOpenLineArchive("", files))), Pairs(files));
  EXPECT_EQ(BuildOpenLineArchive("", files).bytes, BuildOpenLineArchive("", files).bytes);
}

TEST(OpenLineArchive, AUsersArchiveThatCannotBeReadGivesNoArchive) {
  const archive::ZipPacked base = archive::PackZip({{"sfx/own.wav", "own"}});
  ASSERT_TRUE(base.Done());
  for (const std::string& damaged :
       {std::string("not a zip"), base.bytes.substr(0, base.bytes.size() / 2)}) {
    const archive::ZipPacked built = BuildOpenLineArchive(damaged, {{"sfx/a.wav", "a"}});
    EXPECT_FALSE(built.Done());
    EXPECT_TRUE(built.bytes.empty());
    EXPECT_NE(built.failure.find("the mod's own archive cannot be read"), std::string::npos)
        << built.failure;
  }
}

std::set<std::string> OpenGamePaths() {
  std::set<std::string> paths;
  std::istringstream lines(test::kOpenGamePaths);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) paths.insert(line);
  }
  return paths;
}

// Each row's file is one the open game asks for by that very name, or one it never asks for, which
// Apply leaves out: the table of those is held here against the game's own lists.
TEST(OpenLineArchive, EveryRowIsAFileTheGameAsksForOrIsLeftOut) {
  const std::set<std::string> asked = OpenGamePaths();
  ASSERT_EQ(asked.size(), 560u);
  std::size_t leftOut = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (const CopyRow& row : CopyListFor(slot)) {
      const std::string name = OpenLineEntryName(row.destination);
      EXPECT_EQ(OpenGameReads(name), asked.count(name) == 1) << slot << " " << name;
      leftOut += OpenGameReads(name) ? 0 : 1;
    }
  }
  EXPECT_EQ(leftOut, 10u);
  EXPECT_FALSE(OpenGameReads("Weapons-GFX/FIRE2.bmp")) << "in any letter case";
}

// An Apply of every slot on the open line: the archive holds only files the game asks for, and
// the report names each it left out once.
TEST(OpenLineArchive, TheArchiveOfAnApplyHoldsOnlyWhatTheGameReads) {
  test::LibraryFixture lib;
  for (int slot = 1; slot <= kSlotCount; ++slot) lib.AddVariant(slot, "A");
  lib.tree.MakeFolder("game/configs");
  ApplyInput input = lib.Input("A", true);
  input.line = GameLine::kOpen;
  const ApplyReport report = lib.RunApply(input);
  ASSERT_TRUE(report.Succeeded()) << report.failures.front().reason;
  std::set<std::string> asked = OpenGamePaths();
  asked.insert("txt/weaponnames.txt");
  const archive::ZipUnpacked unpacked = archive::UnpackZip(lib.Game("mods/mymod.smod"));
  ASSERT_TRUE(unpacked.Done()) << unpacked.failure;
  EXPECT_GT(unpacked.entries.size(), 200u);
  for (const ZipEntry& entry : unpacked.entries)
    EXPECT_EQ(asked.count(entry.name), 1u) << entry.name;
  const std::vector<std::string> unread = report.notReadByOpenGame;
  EXPECT_EQ(std::set<std::string>(unread.begin(), unread.end()).size(), unread.size());
  EXPECT_EQ(unread.size(), 10u);
  EXPECT_EQ(NotReadByOpenGameText(report).rfind(
                "not read by the open-source game, so left out of its archive: ", 0),
            0u);
  EXPECT_EQ(report.LackingCount(), 0u) << "a file left out is not one the variants lack";
}

}  // namespace
}  // namespace loadout
