// Import of a pack: a round trip gives the mod the first library gives, byte for byte; a name taken
// by other files is never written over; a refused pack or a failed write leaves no half variant.
#include "pack/pack_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "hostile_packs.h"
#include "library/variant_build.h"
#include "pack/pack_export.h"
#include "platform/os_files.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Every file below `root`, by its path below it, with its bytes.
Tree Snapshot(const fs::path& root) {
  Tree tree;
  if (!fs::exists(root)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string below = fs::relative(entry.path(), root).generic_string();
    tree[below] = entry.is_regular_file() ? test::ReadBytes(entry.path()) : "<folder>";
  }
  return tree;
}

// A library of three variants per slot, "V0" to "V2", each with files of its own.
void ThreeEach(const test::LibraryFixture& lib) {
  lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    if (slot == 16) continue;  // the teams share a folder
    for (const char* name : {"V0", "V1", "V2"}) lib.AddVariant(slot, name);
  }
}

std::string Export(const test::LibraryFixture& lib, const ModSelection& selection) {
  platform::OsFiles files;
  const PackExport pack = ExportPack(files, lib.LibraryRoot(), selection, "test");
  EXPECT_TRUE(pack.Done()) << pack.failure;
  return pack.bytes;
}

Tree AppliedMod(const test::LibraryFixture& lib, const ModSelection& selection) {
  ApplyInput input = lib.Input("", selection.useModifiedWeapons);
  input.selection = selection;
  lib.RunApply(input);
  return Snapshot(lib.tree.Root() / "game" / "mods" / "mymod");
}

// Exported from one library and imported into another, empty or holding variants of the same
// names with other bytes, the pack's selection applies to the mod the first library gives.
TEST(PackImport, ARoundTripGivesTheSameModByteForByte) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    test::LibraryFixture first;
    ThreeEach(first);
    ModSelection selection;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const unsigned pick = random() % 4;  // 3: no variant
      if (pick < 3) selection.Variant(slot) = "V" + std::to_string(pick);
    }
    selection.Variant(16) = selection.Variant(15);
    selection.useModifiedWeapons = seed % 2 == 0;
    const std::string pack = Export(first, selection);

    test::LibraryFixture second;
    second.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    const bool holdsOthers = seed > 2;
    if (holdsOthers) {
      for (int slot = 1; slot <= 14; ++slot) {
        second.AddVariant(slot, "V1");
        second.AddVariantFile(slot, "V1", "\\name.txt", "Not the pack's\r\n");
      }
    }
    const Tree before = Snapshot(second.tree.Root() / "loadout");
    platform::OsFiles files;
    const PackImportReport report = ImportPack(files, second.LibraryRoot(), pack, "mix", false);
    ASSERT_TRUE(report.Succeeded()) << report.refusal;
    for (const PlacedVariant& placed : report.placed) {
      const bool taken = holdsOthers && placed.packName == "V1" && placed.slots[0] <= 14;
      EXPECT_EQ(placed.how, taken ? PlacedAs::kRenamed : PlacedAs::kAdded) << placed.name;
      if (taken) {
        EXPECT_EQ(placed.name, "V1 (from mix)");
      }
    }
    // The user's own variants are as they were.
    const Tree after = Snapshot(second.tree.Root() / "loadout");
    for (const auto& [path, bytes] : before) {
      ASSERT_EQ(after.count(path), 1u) << path;
      EXPECT_EQ(after.at(path), bytes) << path;
    }
    EXPECT_EQ(AppliedMod(second, report.selection), AppliedMod(first, selection));
  }
}

TEST(PackImport, TheSameFilesUnderTheSameNameAreReusedAndNothingIsWritten) {
  test::LibraryFixture first;
  ThreeEach(first);
  ModSelection selection;
  selection.Variant(3) = "V2";
  selection.Variant(15) = selection.Variant(16) = "V0";
  const std::string pack = Export(first, selection);
  const Tree before = Snapshot(first.tree.Root() / "loadout");
  platform::OsFiles files;
  const PackImportReport report = ImportPack(files, first.LibraryRoot(), pack, "mix", false);
  ASSERT_TRUE(report.Succeeded()) << report.refusal;
  ASSERT_EQ(report.placed.size(), 2u);
  for (const PlacedVariant& placed : report.placed) EXPECT_EQ(placed.how, PlacedAs::kReused);
  EXPECT_EQ(Snapshot(first.tree.Root() / "loadout"), before);
  EXPECT_EQ(SelectionFileText(report.selection), SelectionFileText(selection));
  // A dry run into another library says what it would add, and writes nothing.
  test::LibraryFixture second;
  second.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
  const Tree empty = Snapshot(second.tree.Root() / "loadout");
  const PackImportReport dry = ImportPack(files, second.LibraryRoot(), pack, "mix", true);
  ASSERT_TRUE(dry.Succeeded());
  EXPECT_EQ(dry.placed.size(), 2u);
  EXPECT_EQ(dry.placed[0].how, PlacedAs::kAdded);
  EXPECT_FALSE(dry.placed[0].made);
  EXPECT_EQ(Snapshot(second.tree.Root() / "loadout"), empty);
}

// A variant whose name holds other files in the library is renamed by where it came from, within
// what a variant name may hold; the next one gets the next free name, and the same pack again
// finds its variant under the name it was given.
TEST(PackImport, ARenamedVariantSaysWhereItCameFromWithinANamesLimits) {
  const std::string sixty(60, 'n');
  const auto accents = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\xC3\xA9";  // é
    return text;
  };
  const struct {
    std::string variant;
    std::string origin;
    std::vector<std::string> names;  // on the first import, then on a second of other files
  } cases[] = {
      {"V1", "mix", {"V1 (from mix)", "V1 (from mix 2)"}},
      {"V1", "mix&match!", {"V1 (from mix_match_)", "V1 (from mix_match_ 2)"}},
      {"V1",
       "a-pack-name-longer-than-it-may-be",
       {"V1 (from a-pack-name-longer-than-)", "V1 (from a-pack-name-longer-than- 2)"}},
      {sixty,
       "mix",
       {std::string(53, 'n') + " (from mix)", std::string(51, 'n') + " (from mix 2)"}},
      // Cut where a character begins, never inside one.
      {"V1",
       "a" + accents(15),
       {"V1 (from a" + accents(11) + ")", "V1 (from a" + accents(11) + " 2)"}},
      {accents(30), "mix", {accents(26) + " (from mix)", accents(25) + " (from mix 2)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin + " " + c.variant);
    test::LibraryFixture lib;
    lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    lib.AddVariant(3, c.variant);
    platform::OsFiles files;
    std::vector<std::string> packs;
    for (const std::string& expected : c.names) {
      test::LibraryFixture theirs;
      theirs.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
      theirs.AddVariant(3, c.variant);
      theirs.AddVariantFile(3, c.variant, "\\name.txt", "Theirs " + expected + "\r\n");
      ModSelection selection;
      selection.Variant(3) = c.variant;
      packs.push_back(Export(theirs, selection));
      const PackImportReport report =
          ImportPack(files, lib.LibraryRoot(), packs.back(), c.origin, false);
      ASSERT_TRUE(report.Succeeded()) << report.refusal;
      ASSERT_EQ(report.placed.size(), 1u);
      EXPECT_EQ(report.placed[0].how, PlacedAs::kRenamed);
      EXPECT_EQ(report.placed[0].name, expected);
      EXPECT_LE(expected.size(), 64u);
      EXPECT_TRUE(lib.tree.Exists("loadout/3/" + expected + "/name.txt"));
    }
    const Tree before = Snapshot(lib.tree.Root() / "loadout");
    const PackImportReport again = ImportPack(files, lib.LibraryRoot(), packs[0], c.origin, false);
    ASSERT_EQ(again.placed.size(), 1u);
    EXPECT_EQ(again.placed[0].how, PlacedAs::kReused);
    EXPECT_EQ(again.placed[0].name, c.names[0]);
    EXPECT_EQ(Snapshot(lib.tree.Root() / "loadout"), before);
  }
}

// A name the library holds in another letter case is taken, as the file system takes it: the
// pack's "gold" beside the library's "Gold" is renamed when its files differ, and the library's
// own, under its own spelling, when they are the same.
TEST(PackImport, ANameTakenInAnotherLetterCaseIsTaken) {
  for (const bool same : {false, true}) {
    SCOPED_TRACE(same ? "the same files" : "other files");
    test::LibraryFixture lib;
    lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    lib.AddVariant(3, "Gold");
    test::LibraryFixture theirs;
    theirs.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    theirs.tree.MakeFolder("loadout/3");
    std::filesystem::copy(lib.tree.Root() / "loadout" / "3" / "Gold",
                          theirs.tree.Root() / "loadout" / "3" / "gold",
                          std::filesystem::copy_options::recursive);
    if (!same) theirs.AddVariantFile(3, "gold", "\\name.txt", "Theirs\r\n");
    ModSelection selection;
    selection.Variant(3) = "gold";
    const Tree before = Snapshot(lib.tree.Root() / "loadout" / "3" / "Gold");
    platform::OsFiles files;
    const PackImportReport report =
        ImportPack(files, lib.LibraryRoot(), Export(theirs, selection), "mix", false);
    ASSERT_TRUE(report.Succeeded()) << report.refusal;
    ASSERT_EQ(report.placed.size(), 1u);
    EXPECT_EQ(report.placed[0].how, same ? PlacedAs::kReused : PlacedAs::kRenamed);
    EXPECT_EQ(report.placed[0].name, same ? "Gold" : "gold (from mix)");
    EXPECT_EQ(report.selection.Variant(3), report.placed[0].name);
    EXPECT_EQ(Snapshot(lib.tree.Root() / "loadout" / "3" / "Gold"), before);
  }
}

// The teams wear one variant: renamed or reused, it is named for both team slots in the selection
// the import gives.
TEST(PackImport, ATeamVariantRenamedOrReusedIsNamedForBothTeams) {
  for (const bool same : {false, true}) {
    SCOPED_TRACE(same ? "the same files" : "other files");
    test::LibraryFixture lib;
    lib.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    lib.AddVariant(15, "Look");
    test::LibraryFixture theirs;
    theirs.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    theirs.tree.MakeFolder("loadout/gostek");
    std::filesystem::copy(lib.tree.Root() / "loadout" / "gostek" / "Look",
                          theirs.tree.Root() / "loadout" / "gostek" / "Look",
                          std::filesystem::copy_options::recursive);
    if (!same) theirs.AddVariantFile(15, "Look", "\\pic.bmp", "theirs");
    ModSelection selection;
    selection.Variant(15) = selection.Variant(16) = "Look";
    platform::OsFiles files;
    const PackImportReport report =
        ImportPack(files, lib.LibraryRoot(), Export(theirs, selection), "mix", false);
    ASSERT_TRUE(report.Succeeded()) << report.refusal;
    ASSERT_EQ(report.placed.size(), 1u);
    EXPECT_EQ(report.placed[0].slots, (std::vector<int>{15, 16}));
    const std::string name = same ? "Look" : "Look (from mix)";
    EXPECT_EQ(report.selection.Variant(15), name);
    EXPECT_EQ(report.selection.Variant(16), name);
  }
}

// Every hostile pack is refused with nothing written: the library is byte for byte as it was.
TEST(PackImport, AHostilePackLeavesTheLibraryAsItWas) {
  test::LibraryFixture lib;
  ThreeEach(lib);
  const Tree before = Snapshot(lib.tree.Root());
  platform::OsFiles files;
  for (const HostilePack& hostile : HostilePacks()) {
    SCOPED_TRACE(hostile.what);
    const PackImportReport report = ImportPack(files, lib.LibraryRoot(), hostile.zip, "x", false);
    EXPECT_NE(report.refusal.find(hostile.told), std::string::npos) << report.refusal;
    EXPECT_TRUE(report.placed.empty());
    EXPECT_EQ(Snapshot(lib.tree.Root()), before);
  }
}

// A write that fails at any step leaves each variant of the pack whole or not there at all, and
// nothing half-built beside them.
TEST(PackImport, AFaultAnywhereLeavesNoHalfVariant) {
  test::LibraryFixture first;
  ThreeEach(first);
  ModSelection selection;
  selection.Variant(2) = "V1";
  selection.Variant(12) = "V2";
  const std::string pack = Export(first, selection);
  const Tree wanted2 = Snapshot(first.tree.Root() / "loadout" / "2" / "V1");
  const Tree wanted12 = Snapshot(first.tree.Root() / "loadout" / "knife" / "V2");

  int writes = 0;
  {
    test::LibraryFixture counting;
    counting.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    test::FaultyFiles files(counting.GameFolder(), 0);
    ASSERT_TRUE(ImportPack(files, counting.LibraryRoot(), pack, "mix", false).Succeeded());
    writes = files.Writes();
  }
  ASSERT_GT(writes, 4);
  for (int failAt = 1; failAt <= writes; ++failAt) {
    SCOPED_TRACE(failAt);
    test::LibraryFixture second;
    second.tree.Write("loadout/mod.ini", "My Mod\r\nmymod\r\n");
    test::FaultyFiles files(second.GameFolder(), failAt);
    const PackImportReport report = ImportPack(files, second.LibraryRoot(), pack, "mix", false);
    EXPECT_FALSE(report.Succeeded());
    for (const auto& [folder, wanted] : {std::pair{"2", &wanted2}, std::pair{"knife", &wanted12}}) {
      const fs::path slot = second.tree.Root() / "loadout" / folder;
      const Tree now = Snapshot(slot / (std::string(folder) == "2" ? "V1" : "V2"));
      EXPECT_TRUE(now.empty() || now == *wanted) << folder;
      if (!fs::exists(slot)) continue;
      for (const auto& entry : fs::directory_iterator(slot)) {
        EXPECT_FALSE(IsVariantBuildLeftover(entry.path().filename().string())) << entry.path();
      }
    }
  }
}

}  // namespace
}  // namespace loadout
