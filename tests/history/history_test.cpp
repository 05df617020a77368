// The mod's history: every Apply, clean Apply and restore can be undone, byte for byte, with
// replaced files kept by a second name rather than a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "apply/apply.h"
#include "archive/zip_archive.h"
#include "history/game_options.h"
#include "history/history_files.h"
#include "history/history_words.h"
#include "history/restore.h"
#include "history/undo.h"
#include "platform/os_files.h"
#include "platform/process.h"
#include "support/attributes.h"
#include "support/clean_mod_fixture.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

const CheckedModName kMod("mymod");
constexpr char kBaseFlash[] = "base flash";

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() {
    for (const int slot : {1, 3, 12, 15}) {
      lib.AddVariant(slot, "A");
      lib.AddVariant(slot, "B");
    }
    lib.RemoveVariantFile(3, "B", kFlash);
    lib.tree.Write(kFlashPath, kBaseFlash);  // the base mod's own file
    // The open-source line's files of the user's own, which its Applies replace.
    lib.tree.Write("game/mods/mymod.smod", archive::PackZip({{"sfx/own.wav", "own"}}).bytes);
    lib.tree.Write("game/configs/weapons.ini", "[Info]\nName=own\n");
  }
  State Now() const { return StateOf(lib.tree.Root()); }
  UndoReport Undo(platform::Files& files) const {
    return UndoLastStep(files, lib.LibraryRoot(), kMod);
  }
  UndoReport Undo() const {
    platform::OsFiles files(lib.GameFolder());
    return Undo(files);
  }
  std::vector<HistoryStep> Steps() const {
    platform::OsFiles files(lib.GameFolder());
    return ReadHistory(files, "mymod");
  }
  ApplyInput RandomInput(std::mt19937& random) const {
    ApplyInput input = lib.Input("", random() % 2 == 0);
    for (const int slot : {1, 3, 12, 15}) {
      const char* const names[] = {"", "A", "B"};
      input.selection.Variant(slot) = names[random() % 3];
    }
    input.clean = random() % 2 == 0;
    input.line = random() % 3 == 0 ? GameLine::kOpen : GameLine::kClassic;
    return input;
  }

  test::LibraryFixture lib;
};

// File services on a file system that cannot make two files trade places, where a replaced file
// is kept by a second name; with `links` false, one without hard links either, where it is copied.
class Unexchanging : private test::OwnOsFiles, public platform::ForwardingFiles {
 public:
  Unexchanging(std::string folder, bool links)
      : OwnOsFiles(std::move(folder)), ForwardingFiles(os), links_(links) {}
  platform::Result Copy(const std::string& source, const std::string& target,
                        platform::CopyWatch* watch) override {
    if (watch != nullptr) watch->keepAs.clear();
    return ForwardingFiles::Copy(source, target, watch);
  }
  platform::Result HardLink(const std::string& existing, const std::string& link) override {
    if (!links_) return platform::Result::Fail("hard links are not supported");
    return ForwardingFiles::HardLink(existing, link);
  }

 private:
  bool links_;
};

TEST_F(HistoryTest, UndoRepeatedWalksBackThroughRandomAppliesAndRestores) {
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    // Odd seeds keep replaced files as the file system lets them, even ones by second names.
    const bool exchanges = seed % 2 == 1;
    SCOPED_TRACE("seed " + std::to_string(seed) + (exchanges ? "" : ", hard links"));
    std::mt19937 random(seed);
    std::vector<State> before;
    for (int step = 0; step < 10; ++step) {
      before.push_back(Now());
      platform::OsFiles plain(lib.GameFolder());
      Unexchanging linking(lib.GameFolder(), true);
      platform::Files& files = exchanges ? static_cast<platform::Files&>(plain) : linking;
      if (random() % 5 == 0) {
        // With nothing to restore, nothing is done and no step is kept.
        if (RestoreMod(files, lib.LibraryRoot(), kMod).nothingKnown) before.pop_back();
      } else {
        ASSERT_TRUE(Apply(files, RandomInput(random)).Succeeded());
      }
    }
    ASSERT_EQ(Steps().size(), before.size());
    while (!before.empty()) {
      SCOPED_TRACE("undo to before step " + std::to_string(before.size()));
      const UndoReport undone = Undo();
      ASSERT_TRUE(undone.Succeeded()) << undone.failures.front().reason;
      EXPECT_TRUE(undone.cleanup.changedByHand.empty());
      EXPECT_TRUE(Now() == before.back());
      EXPECT_EQ(undone.stepsLeft, static_cast<int>(before.size()) - 1);
      before.pop_back();
    }
    EXPECT_TRUE(Undo().nothingToUndo);
    EXPECT_FALSE(lib.GameHas("loadout-records")) << "an empty history leaves nothing behind";
    EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/ak74-fire.bmp"), kBaseFlash);
  }
}

// Undo names the mod's files it put back or removed, as "put back" and "removed"; loadout's own
// bookkeeping (the record, the copies of the mod's own files) goes back with them unnamed.
TEST_F(HistoryTest, UndoTellsTheModsFilesAndNotItsBookkeeping) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  platform::OsFiles files(lib.GameFolder());
  ASSERT_TRUE(RestoreMod(files, lib.LibraryRoot(), kMod).Succeeded());
  const UndoReport undone = Undo();
  ASSERT_TRUE(undone.Succeeded());
  ASSERT_FALSE(undone.cleanup.putBack.empty());
  for (const auto* group : {&undone.cleanup.removed, &undone.cleanup.putBack}) {
    for (const TouchedFile& file : *group) {
      EXPECT_EQ(file.path.rfind("mods\\mymod\\", 0), 0u) << file.path;
    }
  }
  const std::string text = UndoOutcomeText("mods/mymod", undone, 500);
  EXPECT_NE(text.find("\nput back: "), std::string::npos) << text;
  EXPECT_EQ(text.find("\nput: "), std::string::npos) << text;
  EXPECT_EQ(text.find("loadout-records"), std::string::npos) << text;
}

TEST_F(HistoryTest, AReplacedFileIsKeptByASecondNameNotACopy) {
  const auto flash = lib.tree.Root() / "game/mods/mymod/weapons-gfx/ak74.bmp";
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const std::uint64_t first = test::FileId(flash);
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(lib.RunApply(lib.Input("B", false)).Succeeded());
  bool found = false;
  for (const auto& entry : fs::recursive_directory_iterator(lib.tree.Root() / "game")) {
    if (entry.is_regular_file() && entry.path().parent_path().filename() == "2" &&
        test::FileId(entry.path()) == first) {
      found = true;
      EXPECT_EQ(test::ReadBytes(entry.path()),
                test::LibraryFixture::SourceContent(3, "A", "\\weapons-gfx\\ak74.bmp"));
    }
  }
  EXPECT_TRUE(found) << "the second step keeps the file the first wrote under its own file ID";
  EXPECT_NE(test::FileId(flash), first);
}

// File services on a file system without hard links.
// An Apply killed while its new files trade places with the old ones: each file whose trade was
// made comes back, one whose trade was not is left as it is, and one the step cannot tell about
// (its kept file neither the old bytes nor the new) is left and named.
TEST_F(HistoryTest, AnUndoTellsWhichTradesOfPlacesAKilledApplyMade) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const State afterFirst = Now();
  ASSERT_TRUE(lib.RunApply(lib.Input("B", false)).Succeeded());
  const fs::path step = lib.tree.Root() / "game/loadout-records/mymod.history/2";
  std::string index = lib.tree.Read("game/loadout-records/mymod.history/2/index.txt");
  if (index.find("\tswapped\t") == std::string::npos) GTEST_SKIP() << "no trades of places here";
  // As the index stood before the step ended: no last states, not finished.
  std::string unfinished;
  std::map<std::string, std::string> kept;  // mod file -> its kept file in the step
  for (std::size_t at = 0; at < index.size();) {
    const std::size_t end = index.find('\n', at);
    const std::string line = index.substr(at, end - at);
    at = end + 1;
    if (line.rfind("done\t", 0) == 0 || line == "finished") continue;
    unfinished += line + "\n";
    if (line.find("\tswapped\t") != std::string::npos) {
      const std::string number = line.substr(5, line.find('\t', 5) - 5);
      std::string path = line.substr(line.rfind('\t') + 1);
      std::replace(path.begin(), path.end(), '\\', '/');
      kept[path] = number;
    }
  }
  lib.tree.Write("game/loadout-records/mymod.history/2/index.txt", unfinished);
  const auto tradeBack = [&](const std::string& path) {
    const fs::path mine = lib.tree.Root() / "game" / path;
    const fs::path theirs = step / kept.at(path);
    const std::string bytes = test::ReadBytes(mine);
    lib.tree.Write("game/" + path, test::ReadBytes(theirs));
    return bytes;
  };
  // Never traded: the kept file holds the incoming bytes, the mod file its own.
  const std::string never = "mods/mymod/weapons-gfx/ak74.bmp";
  lib.tree.Write("game/loadout-records/mymod.history/2/" + kept.at(never), tradeBack(never));
  // Cut short while the new file was written, before the trade.
  const std::string cut = "mods/mymod/weapons-gfx/ak74-2.bmp";
  tradeBack(cut);
  lib.tree.Write("game/loadout-records/mymod.history/2/" + kept.at(cut), "sl");

  const UndoReport undone = Undo();
  ASSERT_EQ(undone.cleanup.changedByHand.size(), 1u);
  EXPECT_EQ(undone.cleanup.changedByHand[0].path, "mods\\mymod\\weapons-gfx\\ak74-2.bmp");
  EXPECT_TRUE(Now() == afterFirst) << "every other file as before the step";
}

// A step killed while it appended to its index, or cut short by a full disk, leaves half a last
// line: it is dropped, and the step is still taken back whole.
TEST_F(HistoryTest, AHalfWrittenLastLineOfAnIndexIsDroppedAndTheStepTakenBack) {
  for (const char* half : {"file\t9", "done\t1\tsa", "finish", "file\t3\tnew\tmods\\mymod\\x"}) {
    SCOPED_TRACE(half);
    fs::remove_all(lib.tree.Root() / "game");
    lib.tree.MakeFolder("game/mods");
    ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
    const State afterFirst = Now();
    ASSERT_TRUE(lib.RunApply(lib.Input("B", false)).Succeeded());
    const std::string path = "game/loadout-records/mymod.history/2/index.txt";
    std::string index = lib.tree.Read(path);
    const std::size_t finished = index.rfind("finished");
    ASSERT_NE(finished, std::string::npos) << index;
    lib.tree.Write(path, index.substr(0, finished) + half);
    const UndoReport undone = Undo();
    EXPECT_TRUE(undone.Succeeded()) << (undone.failures.empty() ? "" : undone.failures[0].reason);
    EXPECT_TRUE(Now() == afterFirst);
  }
}

TEST_F(HistoryTest, WithoutHardLinksTheReplacedFilesAreCopiedAndUndoneAlike) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", true)).Succeeded());
  const State afterFirst = Now();
  Unexchanging files(lib.GameFolder(), false);
  ApplyInput input = lib.Input("B", false);
  input.clean = true;
  ASSERT_TRUE(Apply(files, input).Succeeded());
  const auto kept = lib.tree.Root() / "game/loadout-records/mymod.history/2";
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(kept)) {
    if (entry.path().filename() != "index.txt") ++copies;
  }
  EXPECT_GT(copies, test::kCopyRowCount / 16);
  Unexchanging undoing(lib.GameFolder(), false);
  ASSERT_TRUE(Undo(undoing).Succeeded());
  EXPECT_TRUE(Now() == afterFirst);
}

TEST_F(HistoryTest, AFileChangedSinceTheStepIsKeptAndNamed) {
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  ASSERT_TRUE(lib.RunApply(lib.Input("B", false)).Succeeded());
  lib.tree.Write("game/mods/mymod/weapons-gfx/ak74.bmp", "edited by hand");
  // An edit that keeps the size: the copy reads the file whole to compare, and that reading tells.
  std::string sameSize = lib.Game("mods/mymod/weapons-gfx/ak74-2.bmp");
  sameSize[0] ^= 1;
  lib.tree.Write("game/mods/mymod/weapons-gfx/ak74-2.bmp", sameSize);
  ASSERT_EQ(sameSize.size(),
            test::LibraryFixture::SourceContent(3, "A", "\\weapons-gfx\\ak74-2.bmp").size());
  ApplyReport replaced = lib.RunApply(lib.Input("A", false));
  ASSERT_EQ(replaced.replacedChanged.size(), 2u);
  EXPECT_EQ(replaced.replacedChanged[0].path, "mods\\mymod\\weapons-gfx\\ak74-2.bmp");
  EXPECT_EQ(replaced.replacedChanged[1].path, "mods\\mymod\\weapons-gfx\\ak74.bmp");
  ASSERT_TRUE(Undo().Succeeded());
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/ak74.bmp"), "edited by hand")
      << "the hand edit the Apply replaced comes back";
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/ak74-2.bmp"), sameSize);
  const UndoReport second = Undo();
  ASSERT_EQ(second.cleanup.changedByHand.size(), 2u);
  EXPECT_EQ(second.cleanup.changedByHand[0].path, "mods\\mymod\\weapons-gfx\\ak74.bmp");
  EXPECT_EQ(second.cleanup.changedByHand[1].path, "mods\\mymod\\weapons-gfx\\ak74-2.bmp");
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/ak74.bmp"), "edited by hand");
}

// A file that still bears the stamp (size, time, file id) it was written with is taken to hold
// what was written, unread; but not when the record was written within the same tick of the
// clock, and never to leave out a write: where the source matches what was written, the bytes are
// compared. Each edit here keeps the file's size, time and id, as only a tool that sets times can.
TEST_F(HistoryTest, AStampStandsForTheBytesOnlyWhereItCanTell) {
  const fs::path file = lib.tree.Root() / "game/mods/mymod/weapons-gfx/ak74-2.bmp";
  const fs::path record = lib.tree.Root() / "game/loadout-records/mymod.record";
  const auto editKeepingStamp = [&file] {
    const auto written = fs::last_write_time(file);
    std::string bytes = test::ReadBytes(file);
    bytes[0] ^= 1;
    {
      std::fstream same(file, std::ios::in | std::ios::out | std::ios::binary);
      same.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::last_write_time(file, written);
    return bytes;
  };
  const std::string aBytes =
      test::LibraryFixture::SourceContent(3, "A", "\\weapons-gfx\\ak74-2.bmp");

  // The record bears the file's own time: the edit may have come within the tick, so it is read.
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  {
    platform::OsFiles files(lib.GameFolder());
    const RecordedFile written =
        ReadModRecord(files, "mymod").files.at("\\weapons-gfx\\ak74-2.bmp");
    EXPECT_EQ(written.stamp.Known(), !platform::IsWindows());
    if (written.stamp.Known()) {
      EXPECT_EQ(written.stamp, files.StampOf("mods\\mymod\\weapons-gfx\\ak74-2.bmp"));
    }
  }
  editKeepingStamp();
  fs::last_write_time(record, fs::last_write_time(file));
  ApplyReport report = lib.RunApply(lib.Input("B", false));
  ASSERT_EQ(report.replacedChanged.size(), 1u);
  EXPECT_EQ(report.replacedChanged[0].path, "mods\\mymod\\weapons-gfx\\ak74-2.bmp");

  // The same selection again, the record later than the edit: the source matches what the record
  // says was written, so the file is compared, found changed, and written.
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  editKeepingStamp();
  report = lib.RunApply(lib.Input("A", false));
  EXPECT_EQ(lib.Game("mods/mymod/weapons-gfx/ak74-2.bmp"), aBytes);
  ASSERT_EQ(report.replacedChanged.size(), 1u);
}

TEST_F(HistoryTest, OnlyTheLastStepsAreKept) {
  for (int i = 0; i < 4; ++i) {
    ApplyInput input = lib.Input(i % 2 == 0 ? "A" : "B", false);
    input.historySteps = 3;
    ASSERT_TRUE(lib.RunApply(input).Succeeded());
  }
  const std::vector<HistoryStep> steps = Steps();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps.front().number, 2);
  EXPECT_EQ(steps.back().number, 4);
  EXPECT_TRUE(steps.back().finished);
  EXPECT_EQ(steps.back().kind, "apply");
  EXPECT_GT(steps.back().bytesKept, 0u);
}

// The kept steps as the options file gives them: from none to the most, at and past each end;
// anything else is a slip, and the default serves.
TEST_F(HistoryTest, TheStoredNumberOfStepsIsTakenWithinItsRangeAlone) {
  const std::pair<const char*, int> rows[] = {
      {"0", 0},   {"1", 1},    {"999", 999}, {"1000", kMaxHistorySteps}, {"1001", 10},
      {"-1", 10}, {"10x", 10}, {"", 10},     {"99999999999", 10},
  };
  platform::OsFiles files((lib.tree.Root() / "game").string());
  for (const auto& [written, taken] : rows) {
    SCOPED_TRACE(written);
    lib.tree.Write("game/loadout-records/clean-apply.ini",
                   std::string("clean=0\r\nhistory-steps=") + written + "\r\n");
    EXPECT_EQ(ReadGameOptions(files).historySteps, taken);
  }
}

// A fault at any write of an Apply or of an undo: afterwards one or two undos give the mod back
// as it was before that Apply, and the base mod's own file is never lost.
TEST_F(HistoryTest, AFaultAnywhereInAnApplyOrAnUndoIsFinishedByTheNextUndo) {
  ApplyInput second = lib.Input("B", true);
  second.clean = true;
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const State start = Now();
  const fs::path game = lib.tree.Root() / "game";
  const fs::path saved = lib.tree.Root() / "saved";
  fs::copy(game, saved, fs::copy_options::recursive);
  const auto reset = [&] {
    fs::remove_all(game);
    fs::copy(saved, game, fs::copy_options::recursive);
    lib.tree.Write("loadout.ini", start.selection);
  };
  // Counted once; the counters go before the runs, their open files with them. A copy of a file
  // the variant lacks writes nothing, and is passed over.
  std::vector<int> applyWrites;
  std::vector<int> undoWrites;
  {
    test::FaultyFiles applyCounter(lib.GameFolder(), 0);
    ASSERT_TRUE(Apply(applyCounter, second).Succeeded());
    for (int n = 1; n <= applyCounter.Writes(); ++n) {
      if (applyCounter.HadSomethingToWrite(n)) applyWrites.push_back(n);
    }
    test::FaultyFiles undoCounter(lib.GameFolder(), 0);
    ASSERT_TRUE(Undo(undoCounter).Succeeded());
    for (int n = 1; n <= undoCounter.Writes(); ++n) undoWrites.push_back(n);
  }
  ASSERT_TRUE(Now() == start);
  ASSERT_GT(applyWrites.size(), 40u);
  // Under Wine each run takes a second: every third write of the Apply there, every one here.
  if (platform::IsWindows()) {
    std::vector<int> some;
    for (std::size_t i = 0; i < applyWrites.size(); i += 3) some.push_back(applyWrites[i]);
    some.push_back(applyWrites.back());
    applyWrites = some;
  }

  for (const int n : applyWrites) {
    SCOPED_TRACE("Apply, write " + std::to_string(n));
    reset();
    ApplyReport report;
    {
      // Gone before the history is read: on Windows its open index is not shared with readers.
      test::FaultyFiles faulty(lib.GameFolder(), n);
      report = Apply(faulty, second);
    }
    EXPECT_FALSE(report.Succeeded());
    if (Steps().size() == 2) {
      ASSERT_TRUE(Undo().Succeeded());
      EXPECT_TRUE(Now() == start);
    } else {
      // A history that cannot begin stops the Apply before it writes; one that breaks later is
      // dropped and said to be.
      const auto says = [&](const char* words) {
        return std::any_of(report.failures.begin(), report.failures.end(), [&](const auto& f) {
          return f.reason.find(words) != std::string::npos;
        });
      };
      if (says("nothing was written")) {
        EXPECT_TRUE(Now() == start);
      } else {
        EXPECT_TRUE(says("cannot be undone"));
      }
    }
    EXPECT_EQ(lib.Game("loadout-records/mymod.originals/weapons-gfx/ak74-fire.bmp"), kBaseFlash);
  }
  for (const int n : undoWrites) {
    SCOPED_TRACE("undo, write " + std::to_string(n));
    reset();
    ASSERT_TRUE(lib.RunApply(second).Succeeded());
    UndoReport failed;
    int writes = 0;
    {
      test::FaultyFiles faulty(lib.GameFolder(), n);
      failed = Undo(faulty);
      writes = faulty.Writes();
    }
    // An undo may make a write fewer than the one counted (the index's last line): then no
    // fault was met, and it succeeded.
    EXPECT_EQ(failed.Succeeded(), writes < n);
    // A step not taken back whole, or not dropped whole, stays; the next undo finishes it.
    if (!(Now() == start)) {
      ASSERT_EQ(Steps().size(), 2u) << "a step not taken back whole stays";
    }
    if (Steps().size() == 2) {
      ASSERT_TRUE(Undo().Succeeded());
    }
    EXPECT_TRUE(Now() == start);
    EXPECT_EQ(Steps().size(), 1u);
  }
}

TEST_F(HistoryTest, AnIndexNamingAFileOutsideTheModIsRefusedForThatFile) {
  lib.tree.Write("game/outside.txt", "not the mod's");
  ASSERT_TRUE(lib.RunApply(lib.Input("A", false)).Succeeded());
  const State before = Now();
  ASSERT_TRUE(lib.RunApply(lib.Input("B", false)).Succeeded());
  const std::string index = "game/loadout-records/mymod.history/2/index.txt";
  lib.tree.Write(index, lib.tree.Read(index) + "file\t9999\tnew\toutside.txt\n" +
                            "file\t9998\tnew\tmods\\mymod\\..\\..\\outside.txt\n");
  const UndoReport undone = Undo();
  EXPECT_TRUE(undone.failures.empty());
  EXPECT_EQ(undone.refused.size(), 2u);
  EXPECT_FALSE(undone.Succeeded());
  EXPECT_EQ(lib.Game("outside.txt"), "not the mod's");
  EXPECT_TRUE(Now() == before);
  // The rest was taken back: the step is done with, and the next undo takes the one before.
  EXPECT_EQ(Steps().size(), 1u);
}

}  // namespace
}  // namespace loadout
