// Apply for the open-source game line: the mod's archive and the server's statistics file, each
// replaced whole, built over the user's own files, and given back by undo and restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "apply/apply.h"
#include "apply/apply_words.h"
#include "archive/zip_archive.h"
#include "history/open_line_record.h"
#include "history/restore.h"
#include "history/undo.h"
#include "library/game_line.h"
#include "platform/os_files.h"
#include "platform/text.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

constexpr char kArchive[] = "mods/mymod.smod";
constexpr char kServerFile[] = "configs/weapons.ini";
// With a comment, a section of its own, and values loadout never sets, which stay the server's.
constexpr char kOwnServerFile[] =
    "[Info]\nName=own\nVersion=1\n; tuned by hand\n\n[Ak-74]\nMovementAcc=0\nBulletSpread=0.09\n"
    "Push=0.014\nDamage=5\n\n[Extra]\nKey=kept\n";

std::map<std::string, std::string> Entries(const std::string& zip) {
  const archive::ZipUnpacked unpacked = archive::UnpackZip(zip);
  EXPECT_TRUE(unpacked.Done()) << unpacked.failure;
  std::map<std::string, std::string> entries;
  for (const archive::ZipEntry& entry : unpacked.entries) entries[entry.name] = entry.bytes;
  return entries;
}

// Faults on a file system without hard links (FAT, some Windows volumes): the history keeps a
// replaced file by a copy, one write more.
class Unlinked : public test::FaultyFiles {
 public:
  using FaultyFiles::FaultyFiles;
  platform::Result HardLink(const std::string&, const std::string&) override {
    return platform::Result::Fail("hard links are not supported");
  }
};

class OpenLineApply : public ::testing::Test {
 protected:
  OpenLineApply() {
    for (const int slot : {1, 3, 12, 15}) {
      lib.AddVariant(slot, "A");
      lib.AddVariant(slot, "B");
    }
    lib.RemoveVariantFile(3, "B", kFlash);
    lib.tree.MakeFolder("game/configs");
  }
  ApplyInput Input(const std::string& variant, bool modifiedWeapons) const {
    ApplyInput input = lib.Input("", modifiedWeapons);
    for (const int slot : {1, 3, 12, 15}) input.selection.Variant(slot) = variant;
    input.line = GameLine::kOpen;
    return input;
  }
  // The user's own archive and server file, there before loadout.
  void WriteOwnFiles() const {
    const archive::ZipPacked own = archive::PackZip({{"mod.ini", "[SCALE]\r\n"},
                                                     {"weapons-gfx/AK74-fire.bmp", "own flash"},
                                                     {"sfx/own.wav", "own"}});
    ASSERT_TRUE(own.Done());
    lib.tree.Write(std::string("game/") + kArchive, own.bytes);
    lib.tree.Write(std::string("game/") + kServerFile, kOwnServerFile);
  }
  std::map<std::string, std::string> ArchiveNow() const { return Entries(lib.Game(kArchive)); }
  State Now() const { return StateOf(lib.tree.Root()); }
  UndoReport Undo() const {
    platform::OsFiles files(lib.GameFolder());
    return UndoLastStep(files, lib.LibraryRoot(), CheckedModName("mymod"));
  }
  RestoreReport Restore() const {
    platform::OsFiles files(lib.GameFolder());
    return RestoreMod(files, lib.LibraryRoot(), CheckedModName("mymod"));
  }

  test::LibraryFixture lib;
};

// The archive holds each chosen variant's files under the game's names, over the user's own; a
// file the next variant lacks is the user's again, never the earlier variant's. Undo steps back
// byte for byte, restore gives the user's own files back, and undoing the restore brings the mod
// back.
TEST_F(OpenLineApply, SwitchingVariantsUndoAndRestoreGiveEachFileBackByteForByte) {
  WriteOwnFiles();
  const State own = Now();

  const ApplyReport first = lib.RunApply(Input("A", true));
  ASSERT_TRUE(first.Succeeded()) << first.failures.front().reason;
  EXPECT_EQ(first.ownFilesKept,
            (std::vector<std::string>{"mods\\mymod.smod", "configs\\weapons.ini"}));
  std::map<std::string, std::string> entries = ArchiveNow();
  EXPECT_EQ(entries["mod.ini"], "[SCALE]\r\n");
  EXPECT_EQ(entries["sfx/own.wav"], "own");
  EXPECT_EQ(entries["weapons-gfx/ak74-fire.bmp"],
            test::LibraryFixture::SourceContent(3, "A", kFlash));
  EXPECT_EQ(entries.count("weapons-gfx/AK74-fire.bmp"), 0u) << "the game would take either";
  EXPECT_NE(entries["txt/weaponnames.txt"].find("Name of A\r\n"), std::string::npos);
  EXPECT_FALSE(lib.GameHas("mods/mymod")) << "the open line never reads a mod folder";
  const std::string server = lib.Game(kServerFile);
  // Over the user's own file: the keys loadout sets replaced or added, every other line as it was.
  EXPECT_EQ(server.rfind("[Info]\nName=own\nVersion=1\n; tuned by hand\n\n[Ak-74]\nMovementAcc=0\n"
                         "BulletSpread=0.09\nPush=0.014\nDamage=0.31\nFireInterval=32\n",
                         0),
            0u)
      << server;
  EXPECT_NE(server.find("\n\n[Extra]\nKey=kept\n"), std::string::npos) << server;
  EXPECT_FALSE(first.serverFileNew);
  const State afterA = Now();
  {
    // Once written, the record names what is there and nothing still coming.
    platform::OsFiles files(lib.GameFolder());
    const OpenLineRecord record = ReadOpenLineRecord(files, "mymod");
    ASSERT_EQ(record.files.count("mods\\mymod.smod"), 1u);
    const OpenLineFile& archive = record.files.at("mods\\mymod.smod");
    EXPECT_EQ(archive.written, platform::FingerprintOf(lib.Game(kArchive)));
    EXPECT_FALSE(archive.incoming);
  }

  // B lacks the muzzle flash: the user's own is in the archive again, and the report says so.
  const ApplyReport second = lib.RunApply(Input("B", true));
  ASSERT_TRUE(second.Succeeded());
  EXPECT_TRUE(second.ownFilesKept.empty()) << "kept once, at the first Apply";
  EXPECT_EQ(second.lacking[3], std::vector<std::string>{"weapons-gfx\\ak74-fire.bmp"});
  EXPECT_NE(LackingText(second, Input("B", true).selection, 10, false, GameLine::kOpen)
                .find("lack 1 file; the game takes each from its base content:"),
            std::string::npos);
  entries = ArchiveNow();
  EXPECT_EQ(entries["weapons-gfx/AK74-fire.bmp"], "own flash");
  EXPECT_EQ(entries.count("weapons-gfx/ak74-fire.bmp"), 0u);
  for (const auto& [name, bytes] : entries) {
    EXPECT_EQ(bytes.find("variant A"), std::string::npos) << name << " is still A's";
  }
  const State afterB = Now();

  // Without the modified weapons the server's own file comes back.
  ASSERT_TRUE(lib.RunApply(Input("B", false)).Succeeded());
  EXPECT_EQ(lib.Game(kServerFile), kOwnServerFile);

  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == afterB);
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == afterA);

  const RestoreReport restored = Restore();
  ASSERT_TRUE(restored.Succeeded()) << restored.failures.front().reason;
  EXPECT_EQ(restored.cleanup.putBack.size(), 2u);
  std::map<std::string, std::string> game = Now().game;
  EXPECT_EQ(game.erase("loadout-records"), 1u) << "the history's folder";
  EXPECT_TRUE(game == own.game) << "the user's archive and server file, and nothing else";
  EXPECT_FALSE(lib.GameHas("loadout-records/mymod.open-line"));

  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == afterA);
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == own);
}

// Where the user had none, restore removes what loadout wrote and leaves nothing of its own.
TEST_F(OpenLineApply, RestoreRemovesWhatLoadoutWroteWhereTheUserHadNothing) {
  const State before = Now();
  ASSERT_TRUE(lib.RunApply(Input("A", true)).Succeeded());
  EXPECT_TRUE(lib.GameHas(kArchive));
  EXPECT_TRUE(lib.GameHas(kServerFile));
  const RestoreReport restored = Restore();
  ASSERT_TRUE(restored.Succeeded());
  ASSERT_EQ(restored.cleanup.removed.size(), 2u);
  EXPECT_EQ(restored.cleanup.removed[0].source, "the mod's archive");
  EXPECT_EQ(restored.cleanup.removed[1].source, "the server's statistics");
  EXPECT_FALSE(lib.GameHas(kArchive));
  EXPECT_FALSE(lib.GameHas(kServerFile));
  ASSERT_TRUE(Undo().Succeeded());
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == before);
}

// What a killed run left of its temporaries beside the archive, the server file and the kept
// originals is swept by the next Apply, undo and restore; another mod's stays.
TEST_F(OpenLineApply, TemporariesOfAKilledRunAreSweptWhereverTheOpenLineWrites) {
  WriteOwnFiles();
  ASSERT_TRUE(lib.RunApply(Input("A", true)).Succeeded());
  const std::string dead = ".loadout-4000000000-0000abcd-1";
  const std::string others = "game/mods/other.smod" + dead;
  const std::vector<std::string> leftovers = {
      std::string("game/") + kArchive + dead, std::string("game/") + kServerFile + dead,
      "game/loadout-records/mymod.open-line-originals/mod.smod" + dead};
  const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
      {"apply", [&] { return lib.RunApply(Input("B", true)).Succeeded(); }},
      {"undo", [&] { return Undo().Succeeded(); }},
      {"restore", [&] { return Restore().Succeeded(); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    for (const std::string& leftover : leftovers) lib.tree.Write(leftover, "half");
    lib.tree.Write(others, "another mod's");
    ASSERT_TRUE(step());
    for (const std::string& leftover : leftovers) EXPECT_FALSE(lib.tree.Exists(leftover));
    EXPECT_TRUE(lib.tree.Exists(others));
  }
}

// The record is outside input: a planted entry that names the user's own file, with its size and
// fingerprint, never costs the file. Restore removes it only where its history keeps a copy (an
// undo brings it back); with no history kept it leaves the file and names it.
TEST_F(OpenLineApply, APlantedRecordNeverCostsTheUsersOwnFile) {
  for (const bool history : {true, false}) {
    for (const std::string path : {kArchive, kServerFile}) {
      SCOPED_TRACE(path + (history ? ", history kept" : ", no history"));
      test::LibraryFixture fresh;
      fresh.tree.MakeFolder("game/configs");
      fresh.tree.MakeFolder("game/mods");
      const std::string own = "the user's own " + path;
      fresh.tree.Write("game/" + path, own);
      std::string native = path;
      std::replace(native.begin(), native.end(), '/', '\\');
      OpenLineRecord planted;
      planted.files[native].written = platform::FingerprintOf(own);
      fresh.tree.Write("game/loadout-records/mymod.open-line", OpenLineRecordText(planted));

      platform::OsFiles files(fresh.GameFolder());
      const RestoreReport restored =
          RestoreMod(files, fresh.LibraryRoot(), CheckedModName("mymod"), history ? 10 : 0);
      if (history) {
        EXPECT_TRUE(restored.Succeeded());
        EXPECT_FALSE(fresh.GameHas(path));
        ASSERT_TRUE(UndoLastStep(files, fresh.LibraryRoot(), CheckedModName("mymod")).Succeeded());
      } else {
        ASSERT_EQ(restored.refused.size(), 1u);
        EXPECT_NE(restored.refused[0].reason.find("left in place"), std::string::npos);
        EXPECT_TRUE(restored.cleanup.removed.empty());
        EXPECT_TRUE(RestoreMod(files, fresh.LibraryRoot(), CheckedModName("mymod"), 0).nothingKnown)
            << "named once";
      }
      EXPECT_EQ(fresh.Game(path), own);
    }
  }
}

// An archive or server file changed since loadout wrote it is named before and after the Apply
// replaces it, kept in the history, and stays where restore finds it changed.
TEST_F(OpenLineApply, AFileChangedSinceItWasWrittenIsNamedAndKeptInTheHistory) {
  WriteOwnFiles();
  ASSERT_TRUE(lib.RunApply(Input("A", true)).Succeeded());
  const std::string edited = archive::PackZip({{"mod.ini", "edited"}}).bytes;
  lib.tree.Write(std::string("game/") + kArchive, edited);
  platform::OsFiles files(lib.GameFolder());
  const std::vector<TouchedFile> edits = HandEditsApplyWouldReplace(files, Input("B", true));
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].path, "mods\\mymod.smod");
  EXPECT_EQ(HandEditsApplyWouldReplace(files, Input("B", false)).size(), 1u) << "the archive alone";

  const ApplyReport report = lib.RunApply(Input("B", true));
  ASSERT_TRUE(report.Succeeded());
  ASSERT_EQ(report.replacedChanged.size(), 1u);
  EXPECT_EQ(ArchiveNow()["sfx/own.wav"], "own") << "built on the user's own archive, kept aside";
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_EQ(lib.Game(kArchive), edited);

  const RestoreReport restored = Restore();
  EXPECT_EQ(restored.cleanup.changedByHand.size(), 1u);
  EXPECT_EQ(lib.Game(kArchive), edited);
  EXPECT_EQ(lib.Game(kServerFile), kOwnServerFile);
  EXPECT_TRUE(restored.recordKept) << "the user's own archive stays kept for a later restore";
}

// The user's own archive that is no archive is not replaced, and its bytes stay; the server's
// file needs its folder.
TEST_F(OpenLineApply, WhatCannotBeBuiltOnOrWrittenIsAFailureThatLeavesTheFileAsItWas) {
  lib.tree.Write(std::string("game/") + kArchive, "not a zip");
  std::filesystem::remove(lib.tree.Root() / "game" / "configs");
  const ApplyReport report = lib.RunApply(Input("A", true));
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.failures[0].path, "mods\\mymod.smod");
  EXPECT_NE(report.failures[0].reason.find("cannot be read"), std::string::npos);
  EXPECT_EQ(report.failures[1].path, "configs\\weapons.ini");
  EXPECT_NE(report.failures[1].reason.find("no folder \"configs\""), std::string::npos);
  EXPECT_EQ(lib.Game(kArchive), "not a zip");
  EXPECT_FALSE(lib.GameHas("loadout.ini")) << "the stored selection says what the mod holds";
  const RestoreReport restored = Restore();
  EXPECT_TRUE(restored.Succeeded());
  EXPECT_EQ(lib.Game(kArchive), "not a zip");
}

// Every write of an Apply fails once in turn, and as a full disk from there on: the archive and
// the server's file are each the earlier file or the new one, whole, and undo gives back what was.
TEST_F(OpenLineApply, AFailedWriteLeavesEachFileWholeAndUndoable) {
  WriteOwnFiles();
  ASSERT_TRUE(lib.RunApply(Input("A", true)).Succeeded());
  const State before = Now();
  const std::string oldArchive = lib.Game(kArchive);
  const std::string oldServer = lib.Game(kServerFile);
  int writes = 0;
  {
    Unlinked counter(lib.GameFolder(), 0);
    ASSERT_TRUE(Apply(counter, Input("B", true)).Succeeded());
    writes = counter.Writes();
  }
  const std::string newArchive = lib.Game(kArchive);
  const std::string newServer = lib.Game(kServerFile);
  ASSERT_TRUE(Undo().Succeeded());
  ASSERT_TRUE(Now() == before);

  for (const bool full : {false, true}) {
    for (int n = 1; n <= writes; ++n) {
      SCOPED_TRACE("write " + std::to_string(n) + (full ? " and on" : ""));
      ApplyReport report;
      {
        // Closed before the undo: Windows lets no one read a file another handle writes.
        Unlinked files(lib.GameFolder(), n, full);
        report = Apply(files, Input("B", true));
      }
      EXPECT_FALSE(report.Succeeded());
      const std::string archive = lib.Game(kArchive);
      const std::string server = lib.Game(kServerFile);
      EXPECT_TRUE(archive == oldArchive || archive == newArchive);
      EXPECT_TRUE(server == oldServer || server == newServer);
      if (!report.stoppedBeforeWriting) {
        const UndoReport undone = Undo();
        ASSERT_TRUE(undone.Succeeded())
            << undone.refusal
            << (undone.failures.empty()
                    ? ""
                    : undone.failures.front().path + ": " + undone.failures.front().reason);
      }
      EXPECT_TRUE(Now() == before);
    }
  }
}

// Without a "mods" folder nothing is written, and the failure says where the game folder is.
TEST_F(OpenLineApply, NoModsFolderIsOneFailureThatCountsTheWrites) {
  std::filesystem::remove_all(lib.tree.Root() / "game" / "mods");
  const ApplyReport report = lib.RunApply(Input("A", false));
  EXPECT_TRUE(report.modsFolderMissing);
  ASSERT_EQ(report.failures.size(), 1u) << report.failures[1].path;
  EXPECT_NE(report.failures[0].reason.find("(1 writes into the mod failed)"), std::string::npos)
      << report.failures[0].reason;
  EXPECT_FALSE(lib.GameHas("mods"));
}

// At the first Apply the user's own files are kept aside before anything replaces them: whichever
// write fails, restore then gives both back byte for byte.
TEST_F(OpenLineApply, AFailedFirstApplyLeavesTheUsersOwnFilesForRestore) {
  WriteOwnFiles();
  const std::string ownArchive = lib.Game(kArchive);
  int writes = 0;
  {
    Unlinked counter(lib.GameFolder(), 0);
    ASSERT_TRUE(Apply(counter, Input("A", true)).Succeeded());
    writes = counter.Writes();
  }
  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    std::filesystem::remove_all(lib.tree.Root() / "game" / "loadout-records");
    WriteOwnFiles();
    {
      Unlinked files(lib.GameFolder(), n);
      Apply(files, Input("A", true));
    }
    const RestoreReport restored = Restore();
    EXPECT_TRUE(restored.failures.empty())
        << restored.failures.front().path << ": " << restored.failures.front().reason;
    EXPECT_TRUE(lib.Game(kArchive) == ownArchive);
    EXPECT_EQ(lib.Game(kServerFile), kOwnServerFile);
  }
}

// The game and its server open "mods/mymod.smod" and "configs/weapons.ini" by their exact names.
// Files of the user's named so but for letter case are not read by them, so they are not the
// mod's: Apply writes the exact names beside them, names them, and leaves them byte for byte, and
// undo and restore never touch them.
TEST_F(OpenLineApply, FilesInAnotherLetterCaseAreLeftAndNamedAndTheExactNamesWritten) {
  WriteOwnFiles();
  std::filesystem::rename(lib.tree.Root() / "game" / kArchive,
                          lib.tree.Root() / "game/mods/MyMod.smod");
  std::filesystem::rename(lib.tree.Root() / "game" / kServerFile,
                          lib.tree.Root() / "game/configs/Weapons.ini");
  if (lib.GameHas(kArchive)) GTEST_SKIP() << "this file system takes both names for one file";
  const State before = Now();

  const ApplyReport applied = lib.RunApply(Input("A", true));
  ASSERT_TRUE(applied.Succeeded()) << applied.failures.front().reason;
  EXPECT_TRUE(applied.ownFilesKept.empty());
  ASSERT_EQ(applied.unreadSpellings.size(), 2u);
  EXPECT_EQ(applied.unreadSpellings[0].path, "mods\\MyMod.smod");
  EXPECT_EQ(applied.unreadSpellings[0].source, "mods\\mymod.smod");
  EXPECT_EQ(applied.unreadSpellings[1].path, "configs\\Weapons.ini");
  const std::string said = UnreadSpellingsText(applied);
  EXPECT_NE(said.find("The game reads only " + platform::ShownPath("mods\\mymod.smod") + "; " +
                      platform::ShownPath("mods\\MyMod.smod") + " is not read"),
            std::string::npos)
      << said;
  EXPECT_EQ(ArchiveNow().count("mod.ini"), 0u) << "nothing of the file the game does not read";
  EXPECT_EQ(lib.Game(kServerFile).find("Name=own"), std::string::npos);
  EXPECT_TRUE(lib.Game("mods/MyMod.smod") == before.game.at("mods/MyMod.smod"));
  EXPECT_EQ(lib.Game("configs/Weapons.ini"), kOwnServerFile);

  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == before);
  ASSERT_TRUE(lib.RunApply(Input("B", true)).Succeeded());
  const RestoreReport restored = Restore();
  ASSERT_TRUE(restored.Succeeded()) << restored.failures.front().reason;
  EXPECT_EQ(restored.cleanup.removed.size(), 2u);
  std::map<std::string, std::string> game = Now().game;
  game.erase("loadout-records");
  EXPECT_TRUE(game == before.game) << "the user's files in another case, and nothing else";
}

// What is at the archive's place and cannot be read as a file is named, and nothing replaces it.
TEST_F(OpenLineApply, AFolderWhereTheArchiveGoesIsNamedAndStays) {
  lib.tree.MakeFolder(std::string("game/") + kArchive);
  const ApplyReport report = lib.RunApply(Input("A", false));
  ASSERT_EQ(report.failures.size(), 1u) << report.failures[1].reason;
  EXPECT_EQ(report.failures[0].path, "mods\\mymod.smod");
  EXPECT_NE(report.failures[0].reason.find("cannot tell whether it is the user's own"),
            std::string::npos)
      << report.failures[0].reason;
  EXPECT_TRUE(std::filesystem::is_directory(lib.tree.Root() / "game" / kArchive));
}

// The record is outside input: damaged, lost or emptied between two Applies, it never costs the
// user's own archive and server file kept aside. The second Apply leaves the kept copies as they
// are and builds on them, and restore gives them back byte for byte; with no history kept too,
// in a game folder where loadout has kept nothing before.
TEST_F(OpenLineApply, ADamagedRecordNeverCostsTheUsersOwnFiles) {
  namespace fs = std::filesystem;
  const auto PadTo = [](const fs::path& file, std::size_t size) {
    const std::string bytes = test::ReadBytes(file);
    test::WriteBytes(file, bytes + std::string(size - bytes.size(), '\n'));
  };
  const fs::path game = lib.tree.Root() / "game";
  const fs::path record = game / "loadout-records" / "mymod.open-line";
  const struct {
    const char* what;
    std::function<void()> damage;
    bool setAside;
  } cases[] = {
      {"a line appended", [&] { test::WriteBytes(record, test::ReadBytes(record) + "file\tx\n"); },
       true},
      {"deleted", [&] { fs::remove(record); }, false},
      {"padded past 64 KiB",
       [&] { test::WriteBytes(record, test::ReadBytes(record) + std::string(64 * 1024, '\n')); },
       true},
      // Blank lines are no harm: a record of 64 KiB is read, one byte more is not.
      {"padded to 64 KiB", [&] { PadTo(record, 64 * 1024); }, false},
      {"padded to 64 KiB and one byte", [&] { PadTo(record, 64 * 1024 + 1); }, true},
      {"only its header", [&] { test::WriteBytes(record, "loadout open line 1\r\n"); }, false},
  };
  const std::string keptArchive = "loadout-records/mymod.open-line-originals/mod.smod";
  const std::string keptServerFile = "loadout-records/mymod.open-line-originals/weapons.ini";
  for (const auto& damaged : cases) {
    for (const int steps : {0, 3}) {
      SCOPED_TRACE(std::string(damaged.what) + ", history steps " + std::to_string(steps));
      fs::remove_all(game / "loadout-records");
      WriteOwnFiles();
      const std::string ownArchive = lib.Game(kArchive);
      ApplyInput input = Input("A", true);
      input.historySteps = steps;
      const ApplyReport first = lib.RunApply(input);
      ASSERT_TRUE(first.Succeeded()) << first.failures.front().reason;
      damaged.damage();

      input = Input("B", true);
      input.historySteps = steps;
      const ApplyReport second = lib.RunApply(input);
      EXPECT_TRUE(second.Succeeded()) << second.failures.front().reason;
      EXPECT_TRUE(second.ownFilesKept.empty()) << "loadout's own files are not the user's";
      EXPECT_EQ(second.recordSetAside.empty(), !damaged.setAside) << second.recordSetAside;
      EXPECT_EQ(lib.Game(keptArchive), ownArchive);
      EXPECT_EQ(lib.Game(keptServerFile), kOwnServerFile);
      EXPECT_EQ(ArchiveNow()["sfx/own.wav"], "own") << "built on the user's own archive";

      const RestoreReport restored = Restore();
      EXPECT_TRUE(restored.failures.empty()) << restored.failures.front().reason;
      EXPECT_EQ(lib.Game(kArchive), ownArchive);
      EXPECT_EQ(lib.Game(kServerFile), kOwnServerFile);
    }
  }
}

// An undo whose files were changed since the step keeps the user's own copies aside, and the
// record keeps naming them: restore does not say there is nothing, and no Apply writes over them.
TEST_F(OpenLineApply, AnUndoThatLeavesTheUsersOwnFilesAsideKeepsThemInTheRecord) {
  WriteOwnFiles();
  const std::string ownArchive = lib.Game(kArchive);
  ASSERT_TRUE(lib.RunApply(Input("A", true)).Succeeded());
  lib.tree.Write(std::string("game/") + kArchive, "edited by hand");
  lib.tree.Write(std::string("game/") + kServerFile, "[Info]\nName=edited\nVersion=2\n");

  const UndoReport undone = Undo();
  EXPECT_TRUE(undone.failures.empty()) << undone.failures.front().reason;
  EXPECT_EQ(undone.cleanup.changedByHand.size(), 2u);
  {
    platform::OsFiles files(lib.GameFolder());
    const OpenLineRecord record = ReadOpenLineRecord(files, "mymod");
    for (const char* path : {"mods\\mymod.smod", "configs\\weapons.ini"}) {
      ASSERT_EQ(record.files.count(path), 1u) << path;
      EXPECT_TRUE(record.files.at(path).original) << path;
    }
  }
  const RestoreReport restored = Restore();
  EXPECT_FALSE(restored.nothingKnown);
  EXPECT_EQ(restored.cleanup.changedByHand.size(), 2u) << "the hand edits stay";
  EXPECT_EQ(lib.Game(kArchive), "edited by hand");

  const ApplyReport again = lib.RunApply(Input("B", true));
  EXPECT_TRUE(again.ownFilesKept.empty());
  EXPECT_EQ(lib.Game("loadout-records/mymod.open-line-originals/mod.smod"), ownArchive);
  EXPECT_EQ(lib.Game("loadout-records/mymod.open-line-originals/weapons.ini"), kOwnServerFile);
}

// One server file serves every mod of the game folder: what one mod's Apply wrote there is
// loadout's to the other, not the user's, and restore of either mod, in either order, gives back
// the file the user had before loadout.
TEST_F(OpenLineApply, TwoModsOnOneServerFileGiveBackTheUsersOwn) {
  for (const bool otherFirst : {false, true}) {
    SCOPED_TRACE(otherFirst ? "the second mod restored first" : "the first mod restored first");
    std::filesystem::remove_all(lib.tree.Root() / "game" / "loadout-records");
    WriteOwnFiles();
    ApplyInput mine = Input("A", true);
    ApplyInput other = Input("B", true);
    other.modName = CheckedModName("other");
    ASSERT_TRUE(lib.RunApply(mine).Succeeded());
    const ApplyReport second = lib.RunApply(other);
    ASSERT_TRUE(second.Succeeded()) << second.failures.front().reason;
    EXPECT_EQ(lib.Game("loadout-records/other.open-line-originals/weapons.ini"), kOwnServerFile);
    EXPECT_NE(lib.Game(kServerFile).find("[Extra]\nKey=kept\n"), std::string::npos)
        << "built over the user's own file";

    platform::OsFiles files(lib.GameFolder());
    for (const char* name : otherFirst ? std::vector<const char*>{"other", "mymod"}
                                       : std::vector<const char*>{"mymod", "other"}) {
      const RestoreReport restored = RestoreMod(files, lib.LibraryRoot(), CheckedModName(name));
      EXPECT_TRUE(restored.failures.empty()) << name << ": " << restored.failures.front().reason;
      EXPECT_EQ(lib.Game(kServerFile), kOwnServerFile) << "after restoring " << name;
    }
    EXPECT_FALSE(lib.GameHas("loadout-records/mymod.open-line"));
    EXPECT_FALSE(lib.GameHas("loadout-records/other.open-line"));
  }
}

// The record of what loadout wrote is outside input: lines in CRLF or LF, only the two files.
TEST(OpenLineRecordTest, ReadsItsOwnLinesAndSetsApartAnyOtherPath) {
  OpenLineRecord record;
  record.files["mods\\mymod.smod"] = {{12, 0xabc}, std::nullopt, platform::FileFingerprint{7, 0x7}};
  record.files["configs\\weapons.ini"] = {
      {3, 0x1}, platform::FileFingerprint{4, 0x2}, std::nullopt};
  const std::string text = OpenLineRecordText(record);
  std::string lf = text;
  for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
  EXPECT_EQ(text.rfind("loadout open line 1\r\n", 0), 0u) << "no selection: read by any loadout";
  for (const std::string& form : {text, lf}) {
    OpenLineRecord read;
    ASSERT_TRUE(ParseOpenLineRecord(form, "mymod", read)) << form;
    EXPECT_FALSE(read.applied);
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files["mods\\mymod.smod"].written.size, 12u);
    EXPECT_EQ(read.files["mods\\mymod.smod"].written.hash, 0xabcu);
    EXPECT_EQ(read.files["mods\\mymod.smod"].original, (platform::FileFingerprint{7, 0x7}));
    EXPECT_FALSE(read.files["mods\\mymod.smod"].incoming);
    EXPECT_EQ(read.files["configs\\weapons.ini"].incoming, (platform::FileFingerprint{4, 0x2}));
    EXPECT_FALSE(read.files["configs\\weapons.ini"].original);
  }
  // The selection applied last goes with it, each slot's name as it stands.
  record.applied.emplace();
  record.applied->Variant(3) = "Old\tone";
  record.applied->Variant(16) = "Red";
  record.applied->useModifiedWeapons = true;
  OpenLineRecord withSelection;
  ASSERT_TRUE(ParseOpenLineRecord(OpenLineRecordText(record), "mymod", withSelection));
  ASSERT_TRUE(withSelection.applied);
  EXPECT_EQ(withSelection.applied->Variant(3), "Old\tone");
  EXPECT_EQ(withSelection.applied->Variant(16), "Red");
  EXPECT_EQ(withSelection.applied->Variant(1), "");
  EXPECT_TRUE(withSelection.applied->useModifiedWeapons);
  EXPECT_EQ(withSelection.files.size(), 2u);
  OpenLineRecord read;
  EXPECT_FALSE(ParseOpenLineRecord("loadout open line 2\nselection\t17\tX\n", "mymod", read))
      << "no slot 17";
  EXPECT_TRUE(ParseOpenLineRecord(
      "loadout open line 1\nfile\t1\t1\t-\t-\t-\t-\tconfigs\\server.cfg\n", "mymod", read));
  EXPECT_TRUE(read.files.empty());
  EXPECT_EQ(read.refusedEntries, std::vector<std::string>{"configs\\server.cfg"});
  // A path is the rest of its line, tabs and all: refused as a path, not taken for junk.
  OpenLineRecord tabbed;
  EXPECT_TRUE(ParseOpenLineRecord("loadout open line 1\nfile\t1\t1\t-\t-\t-\t-\tconfigs\\a\tb\n",
                                  "mymod", tabbed));
  EXPECT_EQ(tabbed.refusedEntries, std::vector<std::string>{"configs\\a\tb"});
  EXPECT_FALSE(ParseOpenLineRecord("file\t1\t1\t-\t-\t-\t-\tmods\\mymod.smod\n", "mymod", read))
      << "no header";
  EXPECT_FALSE(ParseOpenLineRecord(
      "loadout open line 1\nfile\t1\tx\t-\t-\t-\t-\tmods\\mymod.smod\n", "mymod", read));
  EXPECT_TRUE(read.files.empty()) << "nothing kept of a line that is none";
  EXPECT_FALSE(
      ParseOpenLineRecord("loadout open line 1\nfile\t1\t1\t-\t-\t-\t-\tmods\\mymod.smod\n"
                          "junk\n",
                          "mymod", read))
      << "damaged";
  EXPECT_EQ(read.files.count("mods\\mymod.smod"), 1u) << "the lines around junk still count";
}

// The line a game folder holds, by the programs and base archive in it.
TEST(GameLineTest, AFolderIsTheOpenLineOnlyWithItsProgramAndBaseArchiveAndNoClassicGame) {
  const struct {
    std::vector<const char*> files;
    GameLine line;
  } cases[] = {
      {{}, GameLine::kClassic},
      {{"soldat.exe"}, GameLine::kClassic},
      {{"opensoldat", "soldat.smod"}, GameLine::kOpen},
      {{"opensoldat.exe", "soldat.smod"}, GameLine::kOpen},
      {{"opensoldat"}, GameLine::kClassic},
      {{"soldat.smod"}, GameLine::kClassic},
      {{"opensoldat", "soldat.smod", "soldat.exe"}, GameLine::kClassic},
  };
  for (const auto& c : cases) {
    test::TempTree tree;
    std::string names;
    for (const char* file : c.files) {
      tree.Write(file, "x");
      names += std::string(file) + " ";
    }
    platform::OsFiles files(tree.Path());
    EXPECT_EQ(DetectGameLine(files), c.line) << names;
  }
  EXPECT_EQ(ParseGameLine("open"), GameLine::kOpen);
  EXPECT_EQ(ParseGameLine("classic"), GameLine::kClassic);
  EXPECT_EQ(ParseGameLine("Open"), std::nullopt);
  EXPECT_EQ(GameLineName(GameLine::kOpen), "open");
}

}  // namespace
}  // namespace loadout
