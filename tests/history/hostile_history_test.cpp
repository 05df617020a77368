// The history is a folder of files anyone can edit, cut or move: undo takes back what it can
// prove, refuses what it cannot, never says done of what it did not do, and never costs the mod
// its own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "apply/apply.h"
#include "history/history_steps.h"
#include "history/mod_status.h"
#include "history/undo.h"
#include "library/install_layout.h"
#include "platform/os_files.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"

namespace loadout {
namespace {

constexpr char kHistory[] = "game/loadout-records/mymod.history/";
constexpr char kOriginals[] = "game/loadout-records/mymod.originals/weapons-gfx/ak74-fire.bmp";

class HostileHistoryTest : public CleanModTest {
 protected:
  // Two steps: the Old variant over the mod's own flash, then the New one over Old.
  void TwoSteps() {
    lib.tree.Write(kFlashPath, "the mod's own flash");
    ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
    afterFirst = Now();
    ASSERT_TRUE(Run(Input("New", false)).Succeeded());
  }
  State Now() const { return StateOf(lib.tree.Root()); }
  UndoReport Undo(platform::Files& files) const {
    return UndoLastStep(files, lib.LibraryRoot(), CheckedModName("mymod"));
  }
  UndoReport Undo() const {
    platform::OsFiles files(lib.GameFolder());
    return Undo(files);
  }
  std::size_t Steps() const {
    platform::OsFiles files(lib.GameFolder());
    return ReadHistory(files, "mymod").size();
  }
  std::string Index(int step) const { return kHistory + std::to_string(step) + "/index.txt"; }
  // The number the step keeps the file at `path` by ("mods\mymod\…").
  std::string KeptNumber(int step, const std::string& path) const {
    std::smatch found;
    const std::string index = lib.tree.Read(Index(step));
    const std::regex line("file\t([0-9]+)\t[^\r\n]*\t" +
                          std::regex_replace(path, std::regex(R"(\\)"), R"(\\)") + "\r?\n");
    return std::regex_search(index, found, line) ? found[1].str() : std::string();
  }
  static bool Says(const std::vector<WriteFailure>& failures, const std::string& words) {
    return std::any_of(failures.begin(), failures.end(), [&](const WriteFailure& f) {
      return f.reason.find(words) != f.reason.npos;
    });
  }

  State afterFirst;
};

// An Apply over the mod's own file, a hand edit, an undo: the edit stays, and so does the mod's
// own file, kept aside for restore.
TEST_F(HostileHistoryTest, AnUndoAfterAHandEditKeepsTheModsOwnFile) {
  lib.tree.Write(kFlashPath, "the mod's own flash");
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  lib.tree.Write(kFlashPath, "edited by hand");
  const UndoReport undone = Undo();
  EXPECT_TRUE(undone.Succeeded());
  ASSERT_EQ(undone.cleanup.changedByHand.size(), 1u);
  EXPECT_EQ(lib.tree.Read(kFlashPath), "edited by hand");
  ASSERT_TRUE(lib.tree.Exists(kOriginals));
  EXPECT_EQ(lib.tree.Read(kOriginals), "the mod's own flash");
}

// A step whose index lost lines, or whose kept copy is gone, is not taken back as if whole.
TEST_F(HostileHistoryTest, ACutIndexOrAMissingKeptFileIsNeverUndoneAsIfWhole) {
  TwoSteps();
  const std::string full = lib.tree.Read(Index(2));
  const std::string ak74 = KeptNumber(2, "mods\\mymod\\weapons-gfx\\ak74.bmp");
  ASSERT_FALSE(ak74.empty());

  // Cut after its first three entries: the others' kept copies would be lost with the step.
  std::size_t cut = 0;
  for (int entries = 0; entries < 4; ++entries) cut = full.find("\nfile\t", cut + 1);
  ASSERT_NE(cut, std::string::npos);
  lib.tree.Write(Index(2), full.substr(0, cut + 1));
  const State cutState = Now();
  const UndoReport refused = Undo();
  EXPECT_FALSE(refused.Succeeded());
  EXPECT_TRUE(Says(refused.failures, "cut short")) << refused.failures[0].reason;
  EXPECT_TRUE(Now() == cutState) << "nothing was undone";
  EXPECT_EQ(Steps(), 2u);

  // Whole again, but the kept copy of a file that still holds the step's bytes is gone.
  lib.tree.Write(Index(2), full);
  fs::remove(lib.tree.Root() / (kHistory + std::string("2/") + ak74));
  const UndoReport missing = Undo();
  EXPECT_FALSE(missing.Succeeded());
  EXPECT_TRUE(Says(missing.failures, "is gone")) << missing.failures.size();
  EXPECT_EQ(Steps(), 2u) << "the step stays, to say what it could not give back";
}

// Entries no step writes (device names Windows keeps, paths out of the mod) are named as refused;
// the rest of the step is taken back and the step is done with, so that the next undo takes the
// one before.
TEST_F(HostileHistoryTest, EntriesNoStepWritesAreRefusedAndTheRestIsTakenBack) {
  for (const char* path : {"mods\\mymod\\CON", "mods\\mymod\\weapons-gfx\\nul.bmp",
                           "mods\\mymod\\..\\othermod\\x.txt", "C:\\Windows\\win.ini"}) {
    SCOPED_TRACE(path);
    fs::remove_all(lib.tree.Root() / "game");
    TwoSteps();
    lib.tree.Write(Index(2), lib.tree.Read(Index(2)) + "file\t9999\tnew\t" + path + "\r\n");
    const UndoReport undone = Undo();
    EXPECT_TRUE(undone.failures.empty()) << undone.failures[0].reason;
    ASSERT_EQ(undone.refused.size(), 1u);
    EXPECT_FALSE(undone.Succeeded());
    EXPECT_TRUE(Now() == afterFirst);
    EXPECT_EQ(Steps(), 1u);
  }
}

// The game folder and the library moved together: the stored selection the step kept is put back
// where it is now.
TEST_F(HostileHistoryTest, AStoredSelectionThatMovedIsPutBackWhereItIsNow) {
  TwoSteps();
  const std::string index = lib.tree.Read(Index(2));
  const std::regex selection(R"((file\t[0-9]+\tkept\t)[^\r\n]*([\\/]loadout\.ini))");
  ASSERT_TRUE(std::regex_search(index, selection)) << index;
  lib.tree.Write(Index(2), std::regex_replace(index, selection, "$1/moved/away$2"));
  const UndoReport undone = Undo();
  EXPECT_TRUE(undone.Succeeded()) << (undone.refused.empty() ? "" : undone.refused[0].reason);
  EXPECT_TRUE(Now() == afterFirst);
}

// File services where the history lies on another volume than the mod: no kept file can be
// renamed back, only copied.
class OtherVolume : public platform::ForwardingFiles {
 public:
  using ForwardingFiles::ForwardingFiles;
  platform::Result Rename(const std::string& from, const std::string& to) override {
    if (from.find(".history") != std::string::npos && to.find(".history") == std::string::npos) {
      platform::Result failed = platform::Result::Fail("Invalid cross-device link");
      failed.otherVolume = true;
      return failed;
    }
    return ForwardingFiles::Rename(from, to);
  }
};

TEST_F(HostileHistoryTest, AHistoryOnAnotherVolumeIsUndoneByCopies) {
  TwoSteps();
  platform::OsFiles os(lib.GameFolder());
  OtherVolume files(os);
  EXPECT_TRUE(Undo(files).Succeeded());
  EXPECT_TRUE(Now() == afterFirst);
  EXPECT_EQ(Steps(), 1u);
}

// A step folder numbered at the top of the range is none of loadout's: the next step is numbered
// after loadout's own, and undo takes back the step just made.
TEST_F(HostileHistoryTest, APlantedStepAtTheTopOfTheRangeIsPassedOver) {
  lib.tree.Write(kFlashPath, "the mod's own flash");
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  lib.tree.Write(kHistory + std::string("2147483647/index.txt"), lib.tree.Read(Index(1)));
  afterFirst = Now();
  ASSERT_TRUE(Run(Input("New", false)).Succeeded());
  EXPECT_TRUE(lib.tree.Exists(Index(2)));
  EXPECT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == afterFirst);
}

// A disk that fills up part-way through an Apply, at ten levels over its writes: once space is
// freed, each Apply is undone to the mod as it was, or wrote nothing.
TEST_F(HostileHistoryTest, AnApplyOnADiskThatFillsUpIsUndoneOnceThereIsSpace) {
  lib.tree.Write(kFlashPath, "the mod's own flash");
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  afterFirst = Now();
  const fs::path game = lib.tree.Root() / "game";
  const fs::path saved = lib.tree.Root() / "saved";
  fs::copy(game, saved, fs::copy_options::recursive);
  const std::string selection = lib.tree.Read("loadout.ini");
  int writes = 0;
  {
    test::FaultyFiles counter(lib.GameFolder(), 0);
    ASSERT_TRUE(Apply(counter, Input("New", false)).Succeeded());
    writes = counter.Writes();
  }
  ASSERT_GE(writes, 10);
  for (int level = 0; level < 10; ++level) {
    const int full = 1 + level * (writes - 1) / 9;
    SCOPED_TRACE("full from write " + std::to_string(full) + " of " + std::to_string(writes));
    fs::remove_all(game);
    fs::copy(saved, game, fs::copy_options::recursive);
    lib.tree.Write("loadout.ini", selection);
    ApplyReport report;
    {
      test::FaultyFiles disk(lib.GameFolder(), full, true);
      report = Apply(disk, Input("New", false));
    }
    EXPECT_FALSE(report.Succeeded());
    if (Steps() == 2) {
      EXPECT_TRUE(Undo().Succeeded());
    }
    EXPECT_TRUE(Now() == afterFirst);
    EXPECT_EQ(Steps(), 1u);
  }
}

// With the oldest steps dropped, a new step is numbered after the highest kept, never into one
// that is there.
TEST_F(HostileHistoryTest, ANewStepIsNumberedAfterTheHighestKept) {
  std::vector<State> after;
  for (const char* variant : {"Old", "New", "Old", "New"}) {
    ApplyInput input = Input(variant, false);
    input.historySteps = 2;
    ASSERT_TRUE(Run(input).Succeeded());
    after.push_back(Now());
  }
  EXPECT_FALSE(lib.tree.Exists(Index(2)));
  EXPECT_TRUE(lib.tree.Exists(Index(3)));
  EXPECT_TRUE(lib.tree.Exists(Index(4)));
  EXPECT_EQ(Steps(), 2u);
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == after[2]);
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_TRUE(Now() == after[1]);
}

// Before an Apply, the files it would replace that were changed by hand since loadout wrote them
// are told: an edited one is, one that is gone or untouched is not.
TEST_F(HostileHistoryTest, OnlyFilesChangedByHandAreToldBeforeTheNextApply) {
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  platform::OsFiles files(lib.GameFolder());
  EXPECT_TRUE(HandEditsApplyWouldReplace(files, Input("New", false)).empty());
  lib.tree.Write("game/mods/mymod/weapons-gfx/ak74.bmp", "edited by hand");
  fs::remove(lib.tree.Root() / kFlashPath);
  const std::vector<TouchedFile> edits = HandEditsApplyWouldReplace(files, Input("Old", false));
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_NE(edits[0].path.find("ak74.bmp"), std::string::npos) << edits[0].path;
  // A write an Apply stopped in the middle of is its own, not the user's.
  const std::string record = "game/loadout-records/mymod.record";
  std::string text = lib.tree.Read(record);
  const std::string line = "file\t\\weapons-gfx\\ak74.bmp\t";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  text.replace(text.find(line), 4, "pending");
  lib.tree.Write(record, text);
  EXPECT_TRUE(HandEditsApplyWouldReplace(files, Input("Old", false)).empty());
}

// Reading the status of a mod whose record is damaged writes nothing, however often.
TEST_F(HostileHistoryTest, StatusWritesNothing) {
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  lib.tree.Write("game/loadout-records/mymod.record", "no record of loadout's\r\n");
  const State before = Now();
  platform::OsFiles files(lib.GameFolder());
  for (int run = 0; run < 2; ++run) {
    ReadModStatus(files, "mymod", SelectionFilePath(lib.LibraryRoot()));
  }
  EXPECT_TRUE(Now() == before);
}

// The stored selection a step kept is counted among its files: a step may keep nothing else.
TEST_F(HostileHistoryTest, StatusCountsTheStoredSelectionAStepKept) {
  TwoSteps();
  platform::OsFiles files(lib.GameFolder());
  const ModStatus status = ReadModStatus(files, "mymod", SelectionFilePath(lib.LibraryRoot()));
  const std::vector<HistoryStep> withoutIt = ReadHistory(files, "mymod");
  ASSERT_EQ(status.history.size(), 2u);
  EXPECT_EQ(status.history[1].filesKept, withoutIt[1].filesKept + 1);
  EXPECT_GT(status.history[1].bytesKept, withoutIt[1].bytesKept);
}

}  // namespace
}  // namespace loadout
