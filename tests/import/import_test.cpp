// Import: a mod folder taken into the library as variants, Apply read backwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "apply/apply.h"
#include "import/import.h"
#include "import/import_plan.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/attributes.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

constexpr char kMod[] = "game/mods/mymod";

class ImportTest : public ::testing::Test {
 protected:
  ImportTest() {
    for (const int slot : {1, 2, 3, 11, 15, 16}) {
      lib.AddVariant(slot, "A");
      lib.AddVariant(slot, "B");
    }
    lib.RemoveVariantFile(3, "B", kFlash);  // a variant that lacks a file
  }
  ImportReport Import(const std::string& name, bool dryRun = false, bool replace = false,
                      PerSlot<bool> slots = {}) const {
    platform::OsFiles files((lib.tree.Root() / kMod).string());
    return Import(files, name, dryRun, replace, slots);
  }
  ImportReport Import(platform::Files& files, const std::string& name, bool dryRun = false,
                      bool replace = false, PerSlot<bool> slots = {}) const {
    ImportRequest request;
    request.libraryRoot = lib.LibraryRoot();
    request.variant = name;
    request.dryRun = dryRun;
    request.replace = replace;
    request.slotsAsked = slots;
    return ImportMod(files, request);
  }
  std::map<std::string, std::string> Library() const { return TreeOf(lib.tree.Root() / "loadout"); }

  test::LibraryFixture lib;
};

// Apply S, import the mod as R, Apply R in every slot into a fresh game folder: the two mods are
// the same, byte for byte.
TEST_F(ImportTest, ApplyingTheImportedVariantsGivesTheSameModBack) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const bool lists = random() % 2 == 0;
    ApplyInput input = lib.Input("", lists);
    const char* const names[] = {"", "A", "B"};
    for (const int slot : {1, 2, 3, 11, 15}) input.selection.Variant(slot) = names[random() % 3];
    // Both teams read one folder: a variant serves both or neither.
    input.selection.Variant(16) = input.selection.Variant(15);
    fs::remove_all(lib.tree.Root() / kMod);
    ASSERT_TRUE(lib.RunApply(input).Succeeded());

    const std::string name = "R" + std::to_string(seed);
    const ImportReport imported = Import(name);
    ASSERT_TRUE(imported.Succeeded()) << ImportReportText(imported, name, false, 20);

    lib.tree.MakeFolder("again/mods");
    fs::remove_all(lib.tree.Root() / "again/mods/mymod");
    platform::OsFiles again((lib.tree.Root() / "again").string());
    ASSERT_TRUE(Apply(again, lib.Input(name, lists)).Succeeded());
    EXPECT_EQ(TreeOf(lib.tree.Root() / "again/mods"), TreeOf(lib.tree.Root() / "game/mods"));
  }
}

TEST_F(ImportTest, WhatTheModHoldsAndLacksIsTakenAndToldPerSlot) {
  ASSERT_TRUE(lib.RunApply(lib.Input("B", true)).Succeeded());
  lib.tree.Write(std::string(kMod) + "/readme.txt", "not the game's");
  // Another letter case than the rows spell, as a Windows mod may hold it.
  fs::rename(lib.tree.Root() / kMod / "weapons-gfx/ak74.bmp",
             lib.tree.Root() / kMod / "weapons-gfx/AK74.BMP");
  const ImportReport report = Import("Taken");
  ASSERT_TRUE(report.Succeeded());
  const SlotImport& ak = report.bySlot[3];
  EXPECT_TRUE(ak.made);
  EXPECT_EQ(ak.missing, std::vector<std::string>{kFlash});
  EXPECT_TRUE(ak.statsTaken && ak.nameTaken);
  EXPECT_FALSE(lib.tree.Read("loadout/1/Taken/weapons-gfx/deserteagle.bmp").empty());
  EXPECT_EQ(lib.tree.Read("loadout/3/Taken/weapons-gfx/ak74.bmp"),
            test::LibraryFixture::SourceContent(3, "B", "\\weapons-gfx\\ak74.bmp"));
  EXPECT_EQ(lib.tree.Read("loadout/3/Taken/stats.ini"), lib.tree.Read("loadout/3/B/stats.ini"));
  EXPECT_FALSE(report.bySlot[4].made) << "the mod holds none of its files";
  EXPECT_TRUE(report.bySlot[4].notMade.empty());
  EXPECT_EQ(report.bySlot[16].sharedWith, 15);
  EXPECT_EQ(report.unclaimed, std::vector<std::string>{"\\readme.txt"});
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Taken/readme.txt"));
  const std::string text = ImportReportText(report, "Taken", false, 50);
  EXPECT_NE(text.find("slot 3 (Ak-74): 9 files taken, 1 the mod does not hold"), std::string::npos)
      << text;
  // The look gets a picture for the window, named as a stand-in.
  EXPECT_EQ(report.bySlot[15].pictureFrom, "\\Gostek-gfx\\klata.bmp");
  EXPECT_EQ(lib.tree.Read("loadout/gostek/Taken/pic.bmp"),
            lib.tree.Read(std::string(kMod) + "/gostek-gfx/klata.bmp"));
  EXPECT_NE(text.find("its picture in the window, pic.bmp, is a copy of Gostek-gfx"),
            std::string::npos)
      << text;
  EXPECT_TRUE(ak.pictureFrom.empty());
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Taken/pic.bmp"));
  // Without a chest, the look's first file the mod holds.
  fs::remove(lib.tree.Root() / kMod / "gostek-gfx/klata.bmp");
  fs::remove(lib.tree.Root() / kMod / "gostek-gfx/Team2/klata.bmp");
  EXPECT_EQ(Import("NoChest").bySlot[15].pictureFrom, "\\Gostek-gfx\\klata2.bmp");
  EXPECT_EQ(lib.tree.Read("loadout/gostek/NoChest/pic.bmp"),
            lib.tree.Read(std::string(kMod) + "/gostek-gfx/klata2.bmp"));
}

TEST_F(ImportTest, MissingListsAndSectionsLeaveTheFilesTakenAndSaySo) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  fs::remove(lib.tree.Root() / kMod / "txt/weaponnames.txt");
  std::string stats = lib.tree.Read(std::string(kMod) + "/weapons.ini");
  const std::string section(SlotAt(2).section);
  stats.replace(stats.find(section), section.size(), "[Gone]");
  lib.tree.Write(std::string(kMod) + "/weapons.ini", stats);
  const ImportReport report = Import("Partial");
  ASSERT_TRUE(report.Succeeded());
  EXPECT_TRUE(report.bySlot[2].made);
  EXPECT_FALSE(report.bySlot[2].statsTaken);
  EXPECT_EQ(report.bySlot[2].statsMissing, "weapons.ini has no section " + section);
  EXPECT_FALSE(report.bySlot[1].nameTaken);
  // Without a names list the weapon keeps the game's own name, not an empty one.
  EXPECT_EQ(lib.tree.Read("loadout/1/Partial/name.txt"), "Desert Eagles\r\n");
  EXPECT_TRUE(report.bySlot[1].statsTaken);
  EXPECT_FALSE(lib.tree.Exists("loadout/2/Partial/stats.ini"));
  EXPECT_EQ(report.bySlot[1].nameMissing, "the mod has no weapon names list");
  EXPECT_NE(ImportReportText(report, "Partial", false, 50)
                .find("the weapon's own name (the mod has no weapon names list)"),
            std::string::npos);
  fs::remove(lib.tree.Root() / kMod / "weapons.ini");
  EXPECT_EQ(Import("NoLists").bySlot[1].statsMissing, "the mod has no weapons.ini");

  // A list is read up to its limit; one larger is named as such, not as missing.
  PerSlot<bool> one;
  one[1] = true;
  const std::string eaglesSection = "[Desert Eagles]\r\nDamage=7\r\n";
  for (const std::size_t size : {kMaxListBytes, kMaxListBytes + 1}) {
    SCOPED_TRACE(size);
    lib.tree.Write(std::string(kMod) + "/weapons.ini",
                   eaglesSection + std::string(size - eaglesSection.size(), ';'));
    lib.tree.Write(std::string(kMod) + "/txt/weaponnames.txt",
                   "Named\r\n" + std::string(size - 7, 'n'));
    const SlotImport eagles = Import("Size" + std::to_string(size), false, false, one).bySlot[1];
    EXPECT_EQ(eagles.statsTaken, size == kMaxListBytes) << eagles.statsMissing;
    EXPECT_EQ(eagles.nameTaken, size == kMaxListBytes) << eagles.nameMissing;
    if (size > kMaxListBytes) {
      EXPECT_EQ(eagles.statsMissing.rfind("weapons.ini cannot be read: ", 0), 0u)
          << eagles.statsMissing;
      EXPECT_EQ(eagles.nameMissing.rfind(
                    platform::ShownPath("txt/weaponnames.txt") + " cannot be read: ", 0),
                0u)
          << eagles.nameMissing;
    }
  }
}

// The game reads sections and keys without regard to case and without the blanks around them,
// and the first of two equal keys: so does import, and it names every line it does not take.
TEST_F(ImportTest, TheStatisticsFileIsReadAsTheGameReadsIt) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  lib.tree.Write(std::string(kMod) + "/weapons.ini",
                 "[Info]\r\nName=x\r\n\r\n [ak-74] \r\nDamage = 140\r\ndamage=108\r\n"
                 "FIREINTERVAL=7\r\nBulletstyle=3\r\nRecoil=5\r\n; a comment\r\njunk\r\n"
                 "[Steyr AUG]\r\nDamage=1\r\n");
  const ImportReport report = Import("Game", false, false, [] {
    PerSlot<bool> slots;
    slots[3] = true;
    return slots;
  }());
  ASSERT_TRUE(report.Succeeded());
  const SlotImport& ak = report.bySlot[3];
  ASSERT_TRUE(ak.statsTaken);
  EXPECT_EQ(lib.tree.Read("loadout/3/Game/stats.ini"), "140\r\n7\r\n\r\n\r\n\r\n3\r\n\r\n\r\n\r\n");
  EXPECT_EQ(ak.statsNotTaken,
            (std::vector<std::string>{"damage=108 (a second Damage: the game reads the first)",
                                      "Recoil=5 (not one of the nine statistics a variant holds)",
                                      "junk (no key and value)"}));
  EXPECT_EQ(ak.statsAbsent, (std::vector<std::string>{"Ammo", "ReloadTime", "Speed", "StartUpTime",
                                                      "Bink", "MovementAcc"}));
  const std::string text = ImportReportText(report, "Game", false, 50);
  EXPECT_NE(text.find("statistics taken (Ammo, ReloadTime, Speed, StartUpTime, Bink, MovementAcc "
                      "not in its section: the game's defaults), 3 lines of its section not taken"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("not taken from weapons.ini: Recoil=5"), std::string::npos) << text;
}

TEST_F(ImportTest, ANameTakenIsRefusedAndReplacedWholeOnlyWhenAsked) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  lib.AddVariantFile(3, "Mine", "\\extra.txt", "the maker's own");
  const auto before = Library();
  const ImportReport refused = Import("Mine");
  EXPECT_FALSE(refused.bySlot[3].made);
  EXPECT_NE(refused.bySlot[3].notMade.find("--replace"), std::string::npos);
  EXPECT_TRUE(refused.bySlot[1].made) << "the other slots are made";
  EXPECT_TRUE(lib.tree.Exists("loadout/3/Mine/extra.txt"));

  const ImportReport replaced = Import("Mine", false, true);
  EXPECT_TRUE(replaced.bySlot[3].made && replaced.bySlot[3].replaced);
  EXPECT_TRUE(replaced.Succeeded());
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Mine/extra.txt")) << "replaced whole";
  EXPECT_TRUE(lib.tree.Exists("loadout/3/Mine/weapons-gfx/ak74.bmp"));
  for (const auto& entry : fs::recursive_directory_iterator(lib.tree.Root() / "loadout")) {
    EXPECT_EQ(entry.path().string().find(".loadout-"), std::string::npos) << entry.path();
  }
}

TEST_F(ImportTest, ARefusedNameOrAMissingModTakesNothingAndADryRunWritesNothing) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  const auto before = Library();
  for (const char* name : {"", "a/b", "bad:name", "con", "dot.", "cr\r"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Import(name).Refused());
  }
  platform::OsFiles nowhere((lib.tree.Root() / "game/mods/none").string());
  EXPECT_NE(Import(nowhere, "X").refusal.find("does not exist"), std::string::npos);
  // A variant taken in again with --replace would lose its files while they are read.
  platform::OsFiles variant((lib.tree.Root() / "loadout/3/A").string());
  EXPECT_NE(Import(variant, "A", false, true).refusal.find("lies in the library"),
            std::string::npos);
  platform::OsFiles library((lib.tree.Root() / "loadout").string());
  EXPECT_NE(Import(library, "L", true).refusal.find("lies in the library"), std::string::npos);
  // A folder beside the library whose name begins with the library's is not in it.
  fs::copy(lib.tree.Root() / kMod, lib.tree.Root() / "loadout2", fs::copy_options::recursive);
  platform::OsFiles beside((lib.tree.Root() / "loadout2").string());
  EXPECT_EQ(Import(beside, "Beside", true).refusal, "");
  const ImportReport dry = Import("Dry", true);
  EXPECT_TRUE(dry.bySlot[3].made);
  EXPECT_EQ(dry.bySlot[3].taken.size(), 10u);
  EXPECT_EQ(Library(), before);
}

// Import reads a mod under the lock its Apply takes: held, the import is refused as busy, with
// the game's mods folder spelt "mods" or "Mods"; a folder outside any mods folder takes none.
TEST_F(ImportTest, AModBeingAppliedIsNotReadWhateverTheCaseOfItsModsFolder) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  for (const char* mods : {"mods", "Mods", "MODS"}) {
    SCOPED_TRACE(mods);
    const fs::path game = lib.tree.Root() / "game";
    if (std::string(mods) != "mods") fs::rename(game / "mods", game / mods);
    platform::OsFiles gameFiles(game.string());
    platform::FileLock held;
    ASSERT_TRUE(gameFiles.TryLock(ApplyLockPath("mymod"), held).Done());
    platform::OsFiles files((game / mods / "mymod").string());
    const ImportReport busy = Import(files, "Busy", true);
    EXPECT_TRUE(busy.busy) << busy.refusal;
    held = platform::FileLock();
    EXPECT_FALSE(Import(files, "Free", true).Refused());
    if (std::string(mods) != "mods") fs::rename(game / mods, game / "mods");
  }
  fs::copy(lib.tree.Root() / kMod, lib.tree.Root() / "elsewhere", fs::copy_options::recursive);
  platform::OsFiles gameFiles((lib.tree.Root() / "game").string());
  platform::FileLock held;
  ASSERT_TRUE(gameFiles.TryLock(ApplyLockPath("mymod"), held).Done());
  platform::OsFiles elsewhere((lib.tree.Root() / "elsewhere").string());
  EXPECT_FALSE(Import(elsewhere, "Elsewhere", true).Refused());
}

// Two files whose names differ in letter case alone: which one the game reads depends on the
// file system, so neither is taken, and the report says so.
TEST_F(ImportTest, AFileTheModHoldsInTwoLetterCasesIsNamedNotTaken) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  lib.tree.Write(std::string(kMod) + "/weapons-gfx/AK74.bmp", "the other spelling");
  if (lib.tree.Read(std::string(kMod) + "/weapons-gfx/ak74.bmp") == "the other spelling") {
    GTEST_SKIP() << "this file system holds no two such names";
  }
  const ImportReport report = Import("Twice");
  ASSERT_EQ(report.bySlot[3].skipped.size(), 1u);
  EXPECT_NE(report.bySlot[3].skipped[0].find("differ in letter case alone"), std::string::npos);
  EXPECT_FALSE(lib.tree.Exists("loadout/3/Twice/weapons-gfx/ak74.bmp"));
  EXPECT_TRUE(lib.tree.Exists("loadout/3/Twice/weapons-gfx/ak74-2.bmp"));
}

TEST_F(ImportTest, LinksFifosAndHugeFilesInTheModAreNotTaken) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  lib.tree.Write("outside.bmp", "someone else's");
  const fs::path mod = lib.tree.Root() / kMod;
  fs::remove(mod / "weapons-gfx/ak74.bmp");
  std::string why;
  const bool linked =
      test::MakeLink(lib.tree.Root() / "outside.bmp", mod / "weapons-gfx/ak74.bmp", false, why);
  fs::remove(mod / "weapons-gfx/mp5.bmp");
  const bool fifo = test::MakeFifo(mod / "weapons-gfx/mp5.bmp");
  const ImportReport report = Import("Hostile");
  if (linked) {
    EXPECT_FALSE(lib.tree.Exists("loadout/3/Hostile/weapons-gfx/ak74.bmp"));
    ASSERT_EQ(report.bySlot[3].skipped.size(), 1u);
    EXPECT_NE(report.bySlot[3].skipped[0].find("a link"), std::string::npos);
  }
  if (fifo) {
    EXPECT_FALSE(lib.tree.Exists("loadout/2/Hostile/weapons-gfx/mp5.bmp"));
    EXPECT_TRUE(report.bySlot[2].made);
  }
  if (!platform::IsWindows()) {
    // Larger than any file the tool copies: the slot is refused whole, the others are made.
    fs::resize_file(mod / "weapons-gfx/deserteagle.bmp", platform::kMaxCopySize + 1);
    const ImportReport huge = Import("Huge");
    EXPECT_FALSE(huge.bySlot[1].made);
    EXPECT_FALSE(huge.Succeeded());
    EXPECT_FALSE(lib.tree.Exists("loadout/1/Huge"));
    EXPECT_TRUE(huge.bySlot[2].made);
  }
}

// Two mod files that one variant file gives, in a slot or in the folder both teams read, must be
// the same: one that differs is told and not taken, in a dry run as in a real one.
TEST_F(ImportTest, ModFilesThatShouldBeOneButDifferAreToldNotTaken) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  lib.tree.Write(std::string(kMod) + "/gostek-gfx/metal.bmp", "not the cigar");
  const ImportReport first = Import("One");
  ASSERT_TRUE(first.Succeeded());
  EXPECT_TRUE(first.bySlot[2].skipped.empty()) << "its two fire files are the same";
  EXPECT_EQ(first.bySlot[16].sharedWith, 15);
  ASSERT_EQ(first.bySlot[15].skipped.size(), 1u);
  EXPECT_EQ(first.bySlot[15].skipped[0],
            "\\gostek-gfx\\metal.bmp: differs from \\gostek-gfx\\cygaro2.bmp, which gives the same "
            "variant file");
  EXPECT_EQ(lib.tree.Read("loadout/gostek/One/Gostek-gfx/cygaro2.bmp"),
            lib.tree.Read(std::string(kMod) + "/gostek-gfx/cygaro2.bmp"));

  lib.tree.Write(std::string(kMod) + "/gostek-gfx/team2/klata.bmp", "another coat");
  for (const bool dryRun : {true, false}) {
    SCOPED_TRACE(dryRun ? "dry run" : "import");
    const ImportReport report = Import("Two", dryRun);
    EXPECT_EQ(report.bySlot[15].skipped, first.bySlot[15].skipped);
    EXPECT_TRUE(report.bySlot[15].made);
    EXPECT_FALSE(report.bySlot[16].made);
    EXPECT_EQ(report.bySlot[16].sharedWith, 0);
    EXPECT_NE(report.bySlot[16].notMade.find("differ from those of slot 15"), std::string::npos)
        << report.bySlot[16].notMade;
  }
}

// A fault at any write of an import leaves every variant whole or absent, and nothing aside.
TEST_F(ImportTest, AFaultAnywhereLeavesWholeVariantsOnly) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  const std::string mod = (lib.tree.Root() / kMod).string();
  test::FaultyFiles counter(mod, 0);
  ASSERT_TRUE(Import(counter, "Whole").Succeeded());
  const auto whole = Library();
  for (int n = 1; n <= counter.Writes(); ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    for (const int slot : {1, 2, 3, 11, 15}) {
      fs::remove_all(lib.tree.Root() / "loadout" / std::string(SlotAt(slot).folder) / "Whole");
    }
    test::FaultyFiles faulty(mod, n);
    EXPECT_FALSE(Import(faulty, "Whole").Succeeded());
    for (const auto& [path, bytes] : Library()) {
      if (path.find("/Whole") == std::string::npos) continue;
      EXPECT_EQ(path.find(".loadout-"), std::string::npos) << path;
      const auto there = whole.find(path);
      ASSERT_NE(there, whole.end()) << path;
      EXPECT_EQ(there->second, bytes) << path;
    }
    for (const int slot : {1, 2, 3, 11, 15}) {
      const std::string folder = "loadout/" + std::string(SlotAt(slot).folder) + "/Whole/";
      if (!lib.tree.Exists(folder)) continue;
      for (const auto& [path, bytes] : whole) {
        if (path.rfind(folder.substr(8), 0) == 0) {
          EXPECT_TRUE(lib.tree.Exists("loadout/" + path));
        }
      }
    }
  }
}

// A fault at any write or rename of an import that replaces variants leaves each of them as it
// was or as the import makes it, byte for byte: a user's variant is never lost to a failed move.
// What a stopped run set aside is gone after the next one.
TEST_F(ImportTest, AFaultAnywhereInAReplacingImportKeepsTheOldVariantOrTheNew) {
  ASSERT_TRUE(lib.RunApply(lib.Input("B", true)).Succeeded());
  const fs::path library = lib.tree.Root() / "loadout";
  const fs::path kept = lib.tree.Root() / "library-before";
  fs::copy(library, kept, fs::copy_options::recursive);
  const auto old = Library();
  const std::string mod = (lib.tree.Root() / kMod).string();
  test::FaultyFiles counter(mod, 0);
  ASSERT_TRUE(Import(counter, "A", false, true).Succeeded());
  const auto fresh = Library();
  ASSERT_NE(fresh, old);
  const auto variantOf = [](const std::map<std::string, std::string>& tree, int slot) {
    const std::string folder = std::string(SlotAt(slot).folder) + "/A/";
    std::map<std::string, std::string> files;
    for (const auto& [path, bytes] : tree) {
      if (path.rfind(folder, 0) == 0) files[path] = bytes;
    }
    return files;
  };
  for (int n = 1; n <= counter.Writes(); ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    fs::remove_all(library);
    fs::copy(kept, library, fs::copy_options::recursive);
    test::FaultyFiles faulty(mod, n);
    EXPECT_FALSE(Import(faulty, "A", false, true).Succeeded());
    const auto after = Library();
    for (const int slot : {1, 2, 3, 11, 15}) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      const auto variant = variantOf(after, slot);
      EXPECT_TRUE(variant == variantOf(old, slot) || variant == variantOf(fresh, slot));
    }
    ASSERT_TRUE(Import("A", false, true).Succeeded());
    for (const auto& [path, bytes] : Library()) {
      EXPECT_EQ(path.find(".loadout-"), std::string::npos) << path;
    }
  }
}

// The report's lines of files, below, at and past the count it lists.
TEST(ImportReportWords, ALongListIsCutWithACount) {
  ImportReport report;
  SlotImport& ak = report.bySlot[3];
  ak.made = true;
  ak.taken = {"\\3.bmp"};
  ak.missing = {"\\a.bmp", "\\b.bmp"};
  ak.skipped = {"\\d.bmp: a link"};
  ak.statsTaken = ak.nameTaken = true;
  report.unclaimed = {"\\c.txt"};
  for (const std::size_t most : {5, 4}) {
    const std::string text = ImportReportText(report, "V", false, most);
    EXPECT_EQ(text.rfind("Made 1 variant \"V\":\nslot 3 (Ak-74): 1 file taken, 2 the mod does not "
                         "hold (Apply will list them as lacking), statistics taken, name taken\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("more"), std::string::npos) << text;
    EXPECT_NE(text.find("\n    c.txt"), std::string::npos) << text;
  }
  const std::string cut = ImportReportText(report, "V", false, 3);
  EXPECT_EQ(cut.find("c.txt"), std::string::npos) << cut;
  EXPECT_NE(cut.find("not taken: \\d.bmp"), std::string::npos) << cut;
  EXPECT_EQ(cut.substr(cut.rfind('\n')), "\n... and 1 more") << cut;
  const std::string shorter = ImportReportText(report, "V", false, 2);
  EXPECT_EQ(shorter.find("d.bmp"), std::string::npos) << shorter;
  EXPECT_EQ(shorter.substr(shorter.rfind('\n')), "\n... and 2 more") << shorter;
}

}  // namespace
}  // namespace loadout
