// The mod's record, a clean Apply, restore and status: files that earlier variants left, the
// mod's own files that Applies replaced, and the way back to the mod as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "apply/apply.h"
#include "history/mod_status.h"
#include "history/restore.h"
#include "library/game_layout.h"
#include "library/install_layout.h"
#include "platform/os_files.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

TEST_F(CleanModTest, TheRecordListsEachFileWithItsSourceOutsideTheMod) {
  ASSERT_TRUE(Run(Input("Old", false, true)).Succeeded());
  platform::OsFiles files(lib.GameFolder());
  const ModRecord record = ReadModRecord(files, "mymod");
  EXPECT_EQ(record.applies, 1);
  EXPECT_EQ(record.lastApplied.Variant(3), "Old");
  EXPECT_EQ(record.files.size(), 10u + 2u) << "the Ak-74's rows and the two lists";
  const RecordedFile& flash = record.files.at(kFlash);
  EXPECT_EQ(flash.source, 3);
  EXPECT_EQ(flash.variant, "Old");
  EXPECT_EQ(flash.fingerprint, FingerprintOf(Old(kFlash)));
  EXPECT_EQ(record.files.at("\\weapons.ini").source, kStatsFileSource);
  EXPECT_EQ(record.madeFolders.count("\\"), 1u) << "the mod folder was made";
  EXPECT_TRUE(lib.tree.Exists("game/loadout-records/mymod.record"));
  for (const auto& [path, bytes] : TreeOf(Mods())) {
    EXPECT_EQ(path.find("record"), std::string::npos) << "the mod holds only what the game reads";
  }

  ModRecord parsed;
  EXPECT_TRUE(ParseModRecord(ModRecordText(record), parsed));
  EXPECT_EQ(ModRecordText(parsed), ModRecordText(record));
}

TEST_F(CleanModTest, AnUnreadableRecordMeansNothingKnownAndNeverStopsApply) {
  for (const char* text : {"", "not a record\r\n", "loadout mod record 1\r\nfile\tbroken\r\n",
                           "loadout mod record 1\r\napplies\t2",
                           "loadout mod record 1\r\nstamp\t\\a.bmp\tnow\t7\r\n"}) {
    SCOPED_TRACE(text);
    lib.tree.Write("game/loadout-records/mymod.record", text);
    ModRecord parsed;
    EXPECT_FALSE(ParseModRecord(text, parsed));
    EXPECT_TRUE(parsed.Empty());
    platform::OsFiles files(lib.GameFolder());
    EXPECT_TRUE(ReadModRecord(files, "mymod").Empty());
    EXPECT_TRUE(Run(Input("Old", false)).Succeeded());
    EXPECT_EQ(ReadModRecord(files, "mymod").files.size(), 10u) << "written anew";
  }
}

// Old -> New, where New lacks the muzzle flash: kept by default, as the rules ask; a clean Apply
// removes it, or puts back the mod's own where the mod had one before.
TEST_F(CleanModTest, ACleanApplyRemovesWhatTheEarlierVariantLeftOrPutsBackTheModsOwn) {
  for (const bool modHadOne : {false, true}) {
    SCOPED_TRACE(modHadOne ? "the mod had its own flash" : "no flash before");
    fs::remove_all(lib.tree.Root() / "game");
    lib.tree.MakeFolder("game/mods");
    if (modHadOne) lib.tree.Write(kFlashPath, "the base mod's own flash");

    ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
    EXPECT_EQ(lib.tree.Read(kFlashPath), Old(kFlash));
    ApplyReport report = Run(Input("New", false));
    ASSERT_TRUE(report.Succeeded());
    EXPECT_EQ(lib.tree.Read(kFlashPath), Old(kFlash)) << "the default Apply keeps it";
    EXPECT_TRUE(report.cleanup.removed.empty());

    platform::OsFiles files(lib.GameFolder());
    const ModStatus status = ReadModStatus(files, "mymod", SelectionFilePath(lib.LibraryRoot()));
    ASSERT_EQ(status.left.size(), 1u);
    EXPECT_EQ(status.left[0].file.variant, "Old");
    EXPECT_EQ(status.left[0].file.source, 3);
    EXPECT_FALSE(status.left[0].changed);

    report = Run(Input("New", true));
    ASSERT_TRUE(report.Succeeded());
    if (modHadOne) {
      EXPECT_EQ(lib.tree.Read(kFlashPath), "the base mod's own flash");
      ASSERT_EQ(report.cleanup.putBack.size(), 1u);
      EXPECT_EQ(report.cleanup.putBack[0].source, "slot 3 (Ak-74), variant Old");
    } else {
      EXPECT_FALSE(lib.tree.Exists(kFlashPath));
      ASSERT_EQ(report.cleanup.removed.size(), 1u);
    }
    EXPECT_TRUE(ReadModStatus(files, "mymod", SelectionFilePath(lib.LibraryRoot())).left.empty());
    // Nothing else of the earlier variant is left: New wrote every other row.
    EXPECT_EQ(lib.tree.Read("game/mods/mymod/weapons-gfx/ak74.bmp"),
              test::LibraryFixture::SourceContent(3, "New", "\\weapons-gfx\\ak74.bmp"));
  }
}

TEST_F(CleanModTest, AFileChangedByHandIsKeptAndReportedAndUserFilesAreNeverTouched) {
  lib.tree.Write("game/mods/mymod/readme.txt", "the mod maker's notes");
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  lib.tree.Write(kFlashPath, "retouched by hand");
  lib.tree.Write("game/mods/mymod/sfx/custom.wav", "placed by the user");

  const ApplyReport report = Run(Input("New", true));
  EXPECT_TRUE(report.Succeeded());
  EXPECT_EQ(lib.tree.Read(kFlashPath), "retouched by hand");
  ASSERT_EQ(report.cleanup.changedByHand.size(), 1u);
  EXPECT_NE(report.cleanup.changedByHand[0].path.find("ak74-fire.bmp"), std::string::npos);

  const RestoreReport restored = Restore();
  EXPECT_TRUE(restored.Succeeded());
  EXPECT_EQ(restored.cleanup.changedByHand.size(), 1u);
  EXPECT_EQ(lib.tree.Read(kFlashPath), "retouched by hand");
  EXPECT_EQ(lib.tree.Read("game/mods/mymod/readme.txt"), "the mod maker's notes");
  EXPECT_EQ(lib.tree.Read("game/mods/mymod/sfx/custom.wav"), "placed by the user");
}

// Three Applies (the lists on, a clean switch, the lists off), then restore: the mods folder is
// what it was, byte for byte, with a base mod and without one.
TEST_F(CleanModTest, RestoreAfterThreeAppliesGivesTheModFolderBack) {
  for (const bool baseMod : {false, true}) {
    SCOPED_TRACE(baseMod ? "over a base mod" : "no mod before");
    fs::remove_all(lib.tree.Root() / "game");
    lib.tree.MakeFolder("game/mods");
    if (baseMod) {
      lib.tree.Write(kFlashPath, "base flash");
      lib.tree.Write("game/mods/mymod/weapons.ini", "base statistics");
      lib.tree.Write("game/mods/mymod/txt/weaponnames.txt", "base names");
      lib.tree.Write("game/mods/mymod/maps/own.pms", "a map of the base mod");
      lib.tree.MakeFolder("game/mods/mymod/empty");
    }
    const auto before = TreeOf(Mods());

    ASSERT_TRUE(Run(Input("Old", false, true)).Succeeded());
    ASSERT_TRUE(Run(Input("New", true, true)).Succeeded());
    ASSERT_TRUE(Run(Input("Old", false, false)).Succeeded());
    EXPECT_NE(TreeOf(Mods()), before);

    const RestoreReport report = Restore();
    EXPECT_TRUE(report.Succeeded());
    EXPECT_TRUE(report.cleanup.changedByHand.empty());
    EXPECT_FALSE(report.recordKept);
    EXPECT_EQ(TreeOf(Mods()), before);
    EXPECT_FALSE(lib.tree.Exists("game/loadout-records/mymod.record")) << "the record goes last";
    EXPECT_FALSE(lib.tree.Exists("game/loadout-records/mymod.originals"));
    EXPECT_TRUE(Restore().nothingKnown) << "a second restore has nothing to do";
  }
}

// A write that fails in the middle of an Apply over a base mod, a clean Apply or a restore
// leaves the record consistent with the folder: a restore without faults then gives the base
// mod back, byte for byte.
TEST_F(CleanModTest, AFaultAnywhereLeavesARecordThatTheNextRestoreFinishes) {
  const auto base = [this] {
    fs::remove_all(lib.tree.Root() / "game");
    lib.tree.MakeFolder("game/mods");
    lib.tree.Write(kFlashPath, "base flash");
    lib.tree.Write("game/mods/mymod/weapons.ini", "base statistics");
    return TreeOf(Mods());
  };
  struct Step {
    const char* name;
    std::function<void(platform::Files&)> run;
  };
  const std::vector<Step> steps = {
      {"first Apply", [&](platform::Files& f) { Apply(f, Input("Old", false, true)); }},
      {"clean Apply", [&](platform::Files& f) { Apply(f, Input("New", true, false)); }},
      {"restore",
       [&](platform::Files& f) { RestoreMod(f, lib.LibraryRoot(), CheckedModName("mymod")); }},
  };
  for (std::size_t step = 0; step < steps.size(); ++step) {
    const auto before = base();
    // The steps before this one run whole; count the writes of this one.
    for (std::size_t i = 0; i < step; ++i) {
      platform::OsFiles files(lib.GameFolder());
      steps[i].run(files);
    }
    const auto start = TreeOf(lib.tree.Root() / "game");
    test::FaultyFiles counter(lib.GameFolder(), 0);
    steps[step].run(counter);
    const int writes = counter.Writes();
    ASSERT_GT(writes, 0);

    for (int n = 1; n <= writes; ++n) {
      SCOPED_TRACE(std::string(steps[step].name) + ", write " + std::to_string(n));
      base();
      for (std::size_t i = 0; i < step; ++i) {
        platform::OsFiles files(lib.GameFolder());
        steps[i].run(files);
      }
      ASSERT_EQ(TreeOf(lib.tree.Root() / "game"), start);
      test::FaultyFiles faulty(lib.GameFolder(), n);
      steps[step].run(faulty);
      EXPECT_EQ(lib.tree.Read(kFlashPath).empty(), false) << "the flash is never lost";

      const RestoreReport finish = Restore();
      EXPECT_TRUE(finish.Succeeded());
      EXPECT_TRUE(finish.cleanup.changedByHand.empty());
      EXPECT_EQ(TreeOf(Mods()), before);
    }
  }
}

// The round trip with the weapon lists on and off, with and without a base mod: a hand edit
// that keeps the file's length is a change all the same, it is kept and reported by status, a
// clean Apply and restore, and the record (with the kept copies) stays while it is there; once
// the edit is undone, restore gives the mods folder back byte for byte.
TEST_F(CleanModTest, HandEditsSurviveEveryRoundTrip) {
  const std::string gun = "game/mods/mymod/weapons-gfx/ak74.bmp";
  const auto sameLength = [](std::string bytes) {
    for (char& c : bytes) c = c == 'B' ? 'C' : 'B';
    return bytes;
  };
  for (const bool lists : {false, true}) {
    for (const bool baseMod : {false, true}) {
      SCOPED_TRACE(std::string(lists ? "lists on" : "lists off") +
                   (baseMod ? ", over a base mod" : ", no mod before"));
      fs::remove_all(lib.tree.Root() / "game");
      lib.tree.MakeFolder("game/mods");
      if (baseMod) {
        lib.tree.Write(kFlashPath, "base flash");
        lib.tree.Write("game/mods/mymod/weapons.ini", "base statistics");
      }
      const auto before = TreeOf(Mods());
      ASSERT_TRUE(Run(Input("Old", false, lists)).Succeeded());
      ASSERT_TRUE(Run(Input("New", false, lists)).Succeeded());

      // A left file edited by hand, its length kept: changed to status and kept by a clean Apply.
      const std::string flash = lib.tree.Read(kFlashPath);
      lib.tree.Write(kFlashPath, sameLength(flash));
      platform::OsFiles files(lib.GameFolder());
      const ModStatus status = ReadModStatus(files, "mymod", SelectionFilePath(lib.LibraryRoot()));
      ASSERT_EQ(status.left.size(), 1u);
      EXPECT_TRUE(status.left[0].changed);
      ApplyReport clean = Run(Input("New", true, lists));
      ASSERT_EQ(clean.cleanup.changedByHand.size(), 1u);
      EXPECT_EQ(lib.tree.Read(kFlashPath), sameLength(flash));
      lib.tree.Write(kFlashPath, flash);  // undone: now the clean Apply settles it
      clean = Run(Input("New", true, lists));
      EXPECT_EQ(clean.cleanup.changedByHand.size(), 0u);
      EXPECT_EQ(lib.GameHas("mods/mymod/weapons-gfx/ak74-fire.bmp"), baseMod)
          << "the mod's own put back, or the earlier variant's removed";

      // The mod's own file put back, and a file of the tool's, both edited by hand.
      const std::string written = lib.tree.Read(gun);
      lib.tree.Write(gun, sameLength(written));
      if (baseMod) lib.tree.Write(kFlashPath, sameLength("base flash"));
      for (int pass = 0; pass < 2; ++pass) {
        const RestoreReport restored = Restore();
        EXPECT_TRUE(restored.Succeeded());
        EXPECT_FALSE(restored.nothingKnown)
            << "pass " << pass << ": the record still knows the mod";
        EXPECT_EQ(restored.cleanup.changedByHand.size(), baseMod ? 2u : 1u);
        EXPECT_TRUE(restored.recordKept);
        EXPECT_EQ(lib.tree.Read(gun), sameLength(written));
        EXPECT_EQ(lib.GameHas("loadout-records/mymod.originals/weapons-gfx/ak74-fire.bmp"), baseMod)
            << "the kept copy stays while its file could not be put back";
      }
      lib.tree.Write(gun, written);
      if (baseMod) lib.tree.Write(kFlashPath, "base flash");
      EXPECT_TRUE(Restore().Succeeded());
      EXPECT_EQ(TreeOf(Mods()), before);
      EXPECT_FALSE(lib.GameHas("loadout-records/mymod.record"));
    }
  }
}

}  // namespace
}  // namespace loadout
