// The mod's record is a text file in the game folder that anyone can edit: its paths are outside
// input. An entry whose path leaves the mod folder is refused and nothing is done for it; a
// damaged or lost record never costs the mod its own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "history/mod_record.h"
#include "library/game_layout.h"
#include "platform/os_files.h"
#include "platform/text.h"
#include "support/attributes.h"
#include "support/clean_mod_fixture.h"

namespace loadout {
namespace {

constexpr char kRecord[] = "game/loadout-records/mymod.record";

std::string Hex(std::uint64_t value) {
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
  return buffer;
}

std::string Print(const std::string& bytes) {
  const FileFingerprint print = FingerprintOf(bytes);
  return std::to_string(print.size) + "\t" + Hex(print.hash);
}

class HostileRecordTest : public CleanModTest {
 protected:
  HostileRecordTest() {
    lib.tree.Write("game/soldat.exe", "the game");
    lib.tree.Write("game/mods/othermod/file.txt", "another mod's file");
    lib.tree.Write("outside.txt", "outside the game folder");
    lib.tree.MakeFolder("game/emptydir");
  }
  // Everything but the mod folder, the records and the stored selection, which Apply and restore
  // may change, and the library.
  std::map<std::string, std::string> Outside() const {
    std::map<std::string, std::string> tree = TreeOf(lib.tree.Root());
    for (auto it = tree.begin(); it != tree.end();) {
      const bool ours = it->first.rfind("game/mods/mymod", 0) == 0 ||
                        it->first.rfind("game/loadout-records", 0) == 0 ||
                        it->first.rfind("loadout", 0) == 0;
      it = ours ? tree.erase(it) : std::next(it);
    }
    return tree;
  }
  void AddToRecord(const std::string& line) {
    lib.tree.Write(kRecord, lib.tree.Read(kRecord) + line + "\r\n");
  }
};

TEST_F(HostileRecordTest, EntriesThatLeaveTheModAreRefusedAndNothingIsDoneForThem) {
  const std::string other = "another mod's file";
  const std::string longPath = "\\" + std::string(10 * 1024 * 1024, 'a');
  struct Case {
    const char* what;
    std::string entry;
  };
  const Case cases[] = {
      {"a pending file two levels up", "pending\t\\..\\..\\soldat.exe\t-\t-\t1\t3\tOld"},
      {"another mod's file with its fingerprint",
       "file\t\\..\\othermod\\file.txt\t" + Print(other) + "\t1\t3\tOld"},
      {"out of the game folder", "pending\t\\..\\..\\..\\outside.txt\t-\t-\t1\t3\tOld"},
      {"an original put back over another mod's file",
       "original\t\\..\\othermod\\file.txt\t" + Print("planted") + ""},
      {"an empty folder outside", "folder\t\\..\\..\\emptydir"},
      {"a root", "pending\t\\\\soldat.exe\t-\t-\t1\t3\tOld"},
      {"a drive", "pending\t\\C:\\soldat.exe\t-\t-\t1\t3\tOld"},
      {"a slash", "pending\t\\../../soldat.exe\t-\t-\t1\t3\tOld"},
      {"a control character", "pending\t\\weapons-gfx\\a\x01.bmp\t-\t-\t1\t3\tOld"},
      {"a path of ten megabytes", "pending\t" + longPath + "\t-\t-\t1\t3\tOld"},
  };
  for (const bool clean : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (clean ? ", clean Apply" : ", restore"));
      fs::remove_all(Mods() / "mymod");
      fs::remove_all(lib.tree.Root() / "game" / "loadout-records");
      ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
      lib.tree.Write("game/loadout-records/othermod/file.txt", "planted");
      AddToRecord(c.entry);
      const auto before = Outside();

      std::vector<WriteFailure> failures;
      if (clean) {
        const ApplyReport report = Run(Input("New", true));
        failures = report.failures;
        EXPECT_TRUE(report.cleanup.removed.size() == 1) << "the valid entries still count";
      } else {
        const RestoreReport report = Restore();
        EXPECT_TRUE(report.failures.empty()) << "refused, not failed: restore again does no more";
        failures = report.refused;
      }
      EXPECT_EQ(Outside(), before);
      ASSERT_EQ(failures.size(), 1u);
      EXPECT_EQ(failures[0].path, ModRecordPath("mymod"));
      EXPECT_NE(failures[0].reason.find("no plain path inside the mod folder"), std::string::npos);
      EXPECT_LT(failures[0].reason.size(), 600u) << "the entry is abridged";

      // The refused entry is not written back: the next restore knows only the mod's own.
      const RestoreReport again = Restore();
      EXPECT_TRUE(again.Succeeded()) << (again.failures.empty() ? "" : again.failures[0].reason);
      EXPECT_EQ(Outside(), before);
      EXPECT_TRUE(fs::is_empty(Mods() / "othermod") == false);
      EXPECT_FALSE(fs::exists(Mods() / "mymod"));
    }
  }
}

// A pending entry removes a file only when it holds what an Apply wrote: never a file of unknown
// content that happens to stand at a path Apply writes.
TEST_F(HostileRecordTest, APendingEntryRemovesOnlyWhatAnApplyWrote) {
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  const std::string gun = "game/mods/mymod/weapons-gfx/ak74.bmp";
  lib.tree.Write(gun, "someone else's picture");
  std::string record = lib.tree.Read(kRecord);
  const std::string file = "file\t\\weapons-gfx\\ak74.bmp\t";
  const std::size_t at = record.find(file);
  ASSERT_NE(at, std::string::npos);
  record.replace(at, record.find('\r', at) - at,
                 "pending\t\\weapons-gfx\\ak74.bmp\t-\t-\t1\t3\tOld");
  lib.tree.Write(kRecord, record);
  const RestoreReport report = Restore();
  EXPECT_EQ(lib.tree.Read(gun), "someone else's picture");
  ASSERT_EQ(report.cleanup.changedByHand.size(), 1u);
  EXPECT_EQ(report.cleanup.removed.size(), 9u) << "the Ak-74's other files";

  // Holding the variant's own file, it goes.
  lib.tree.Write(gun, test::LibraryFixture::SourceContent(3, "Old", "\\weapons-gfx\\ak74.bmp"));
  EXPECT_TRUE(Restore().Succeeded());
  EXPECT_FALSE(lib.GameHas("mods/mymod/weapons-gfx/ak74.bmp"));
}

// A record saved by an editor with LF line ends, truncated, holding junk or deleted: the next
// Apply never takes the tool's earlier copies for the mod's own, so restore gives the base mod
// back, and a record it could not read is kept aside.
TEST_F(HostileRecordTest, ADamagedOrLostRecordNeverCostsTheModItsOwnFiles) {
  const std::map<std::string, std::function<std::string(const std::string&)>> damages = {
      {"LF line ends",
       [](std::string text) {
         for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
         return text;
       }},
      {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
      {"a junk line", [](const std::string& text) { return text + "junk\r\n"; }},
      {"its originals' lines lost",
       [](std::string text) {
         for (std::size_t at; (at = text.find("original\t")) != std::string::npos;) {
           text.erase(at, text.find('\n', at) + 1 - at);
         }
         return text;
       }},
      {"deleted", [](const std::string&) { return std::string(); }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    fs::remove_all(lib.tree.Root() / "game");
    lib.tree.Write(kFlashPath, "the base mod's own flash");
    lib.tree.Write("game/mods/mymod/weapons.ini", "the base mod's own statistics");
    const auto base = TreeOf(Mods());
    ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
    const std::string damaged = damage(lib.tree.Read(kRecord));
    if (damaged.empty()) {
      fs::remove(lib.tree.Root() / fs::path(kRecord));
    } else {
      lib.tree.Write(kRecord, damaged);
    }
    const ApplyReport again = Run(Input("Old", false));
    EXPECT_TRUE(again.Succeeded());
    const bool unreadable = what == std::string("truncated") || what == std::string("a junk line");
    EXPECT_EQ(!again.recordSetAside.empty(), unreadable);
    if (unreadable) {
      EXPECT_EQ(lib.tree.Read(kRecord + std::string(".damaged-1")), damaged);
    }
    EXPECT_EQ(lib.tree.Read("game/loadout-records/mymod.originals/weapons-gfx/ak74-fire.bmp"),
              "the base mod's own flash")
        << "kept once, never overwritten";
    EXPECT_TRUE(Restore().Succeeded());
    if (damaged.empty()) {
      // Without any record, the folders the first Apply made are not known to be the tool's.
      auto files = TreeOf(Mods());
      for (auto it = files.begin(); it != files.end();) {
        it = it->second == "<folder>" ? files.erase(it) : std::next(it);
      }
      auto baseFiles = base;
      for (auto it = baseFiles.begin(); it != baseFiles.end();) {
        it = it->second == "<folder>" ? baseFiles.erase(it) : std::next(it);
      }
      EXPECT_EQ(files, baseFiles);
    } else {
      EXPECT_EQ(TreeOf(Mods()), base);
    }
  }
}

// Restore itself takes back a kept copy whose line the record lost.
TEST_F(HostileRecordTest, RestorePutsBackAKeptCopyTheRecordNoLongerNames) {
  lib.tree.Write(kFlashPath, "the base mod's own flash");
  const auto base = TreeOf(Mods());
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  std::string text = lib.tree.Read(kRecord);
  const std::size_t at = text.find("original\t");
  ASSERT_NE(at, std::string::npos);
  text.erase(at, text.find('\n', at) + 1 - at);
  lib.tree.Write(kRecord, text);
  EXPECT_TRUE(Restore().Succeeded());
  EXPECT_EQ(TreeOf(Mods()), base);
}

// Writes that fail part-way, once their temporary file exists (the file-size limit stands in for a
// full disk): nothing is left of them in the mod, the records or anywhere in the game folder.
TEST_F(HostileRecordTest, AWriteThatFailsPartWayLeavesNoTemporaryFile) {
  lib.AddVariantFile(3, "Old", kFlash, std::string(64 * 1024, 'f'));
  lib.tree.Write("game/mods/mymod/weapons-gfx/ak74.bmp", std::string(48 * 1024, 'b'));
  ApplyReport report;
  if (!test::WithFileSizeLimit(32 * 1024, [&] { report = Run(Input("Old", true)); })) {
    GTEST_SKIP() << "no file-size limit here";
  }
  EXPECT_FALSE(report.Succeeded());
  for (const auto& entry : fs::recursive_directory_iterator(lib.tree.Root() / "game")) {
    EXPECT_EQ(entry.path().filename().string().find(".loadout-"), std::string::npos)
        << "left behind: " << entry.path();
  }
  EXPECT_TRUE(Restore().Succeeded());
}

// A kept copy that could not be put back (a folder stands in its place) keeps the record, whatever
// else the record lost, so that a second restore still knows the mod and finishes.
TEST_F(HostileRecordTest, TheRecordStaysWhileAKeptCopyCouldNotBePutBack) {
  lib.tree.Write(kFlashPath, "the base mod's own flash");
  const auto base = TreeOf(Mods());
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  // The record no longer names the flash as loadout's; only its kept copy is left to settle.
  std::string text = lib.tree.Read(kRecord);
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at) + 1;
    const std::string line = text.substr(at, end - at);
    const bool flashFile =
        line.rfind("file\t", 0) == 0 && line.find("ak74-fire.bmp") != std::string::npos;
    if (!flashFile) kept += line;
    at = end;
  }
  ASSERT_NE(kept, text);
  lib.tree.Write(kRecord, kept);
  fs::remove(lib.tree.Root() / kFlashPath);
  fs::create_directories(lib.tree.Root() / kFlashPath / "in the way");

  const RestoreReport first = Restore();
  EXPECT_FALSE(first.Succeeded());
  EXPECT_TRUE(lib.tree.Exists(kRecord)) << "a kept copy is still to be put back";
  fs::remove_all(lib.tree.Root() / kFlashPath);
  const RestoreReport second = Restore();
  EXPECT_FALSE(second.nothingKnown);
  EXPECT_TRUE(second.Succeeded());
  EXPECT_EQ(TreeOf(Mods()), base);
}

// A link where the mod's statistics file or a kept copy should be leads outside: neither is
// followed, and removing one never removes what it leads to.
TEST_F(HostileRecordTest, LinksInTheModAndAmongTheKeptCopiesAreNotFollowed) {
  const fs::path outside = lib.tree.Root() / "outside.txt";
  const fs::path stats = Mods() / "mymod" / "weapons.ini";
  fs::create_directories(stats.parent_path());
  std::error_code error;
  if (std::string why; !test::MakeLink(outside, stats, false, why)) {
    GTEST_SKIP() << "no symbolic links here: " << why;
  }
  const ApplyReport report = Run(Input("Old", false));  // the weapon lists off: it would go
  EXPECT_EQ(lib.tree.Read("outside.txt"), "outside the game folder");
  EXPECT_FALSE(lib.GameHas("loadout-records/mymod.originals/weapons.ini")) << "not kept";
  if (test::IsLink(stats)) {  // Windows: refused, and said
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_NE(report.failures[0].reason.find("link"), std::string::npos);
  }
  test::RemoveLink(stats);

  // The mod's own statistics, kept by the first Apply; then the kept copy becomes a link.
  fs::remove_all(lib.tree.Root() / "game");
  lib.tree.Write("game/mods/mymod/weapons.ini", "the base mod's own statistics");
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  const fs::path kept = lib.tree.Root() / "game/loadout-records/mymod.originals/weapons.ini";
  ASSERT_TRUE(fs::exists(kept));
  fs::remove(kept);
  ASSERT_TRUE(test::MakeLink(outside, kept));
  const RestoreReport restored = Restore();
  EXPECT_EQ(lib.tree.Read("outside.txt"), "outside the game folder");
  EXPECT_FALSE(lib.GameHas("mods/mymod/weapons.ini")) << "nothing read through the link";
  ASSERT_FALSE(restored.Succeeded());
  EXPECT_NE(restored.failures[0].reason.find("is a link"), std::string::npos);
}

// Whatever stands where the lock file goes (a folder, a dangling link), two writers could pass
// it: Apply and restore refuse, naming it, and write nothing.
TEST_F(HostileRecordTest, AnythingButALockFileInTheLocksPlaceRefusesApplyAndRestore) {
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  const fs::path lock = Mods() / "mymod.loadout-lock";
  const auto before = TreeOf(Mods() / "mymod");
  std::error_code error;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a dangling link" : "a folder");
    if (link) {
      if (std::string why; !test::MakeLink(lib.tree.Root() / "nowhere", lock, false, why)) {
        GTEST_SKIP() << "no symbolic links here: " << why;
      }
    } else {
      fs::create_directory(lock);
    }
    const ApplyReport applied = Run(Input("New", true));
    ASSERT_FALSE(applied.Succeeded());
    EXPECT_NE(applied.failures[0].reason.find("cannot be taken"), std::string::npos)
        << applied.failures[0].reason;
    EXPECT_NE(Restore().refusal.find("cannot be taken"), std::string::npos);
    EXPECT_EQ(TreeOf(Mods() / "mymod"), before);
    if (link) {
      test::RemoveLink(lock);
    } else {
      fs::remove(lock);
    }
  }
}

// A folder of the mod that leads outside the game folder, to files of other content named like
// the mod's: nothing there is written, removed or put back by any step.
TEST_F(HostileRecordTest, AModFolderLinkedOutsideIsNeverWrittenThrough) {
  const fs::path elsewhere = lib.tree.Root() / "elsewhere";
  lib.tree.Write("elsewhere/ak74.bmp", "someone else's rifle");
  lib.tree.Write("elsewhere/ak74-fire.bmp", "someone else's flash");
  lib.tree.Write("elsewhere/notes.txt", "someone else's notes");
  fs::create_directories(Mods() / "mymod");
  std::error_code error;
  if (std::string why; !test::MakeLink(elsewhere, Mods() / "mymod" / "weapons-gfx", true, why)) {
    GTEST_SKIP() << "no symbolic links here: " << why;
  }
  const auto outside = TreeOf(elsewhere);
  struct Step {
    const char* what;
    std::function<bool()> run;
    bool succeeds;  // Apply names each write it refused; restore has nothing there to undo
  };
  const Step steps[] = {
      {"Apply", [&] { return Run(Input("Old", false)).Succeeded(); }, false},
      {"clean Apply", [&] { return Run(Input("New", true)).Succeeded(); }, false},
      {"restore", [&] { return Restore().Succeeded(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(step.run(), step.succeeds);
    EXPECT_EQ(TreeOf(elsewhere), outside);
    EXPECT_TRUE(test::IsLink(Mods() / "mymod" / "weapons-gfx"));
  }
}

// Another writer (here a thread with a lock of its own, as the OS sees a second process's) holds
// the mod: Apply and restore refuse at once and write nothing; once it lets go, both run.
TEST_F(HostileRecordTest, AnotherWriterHoldingTheLockKeepsApplyAndRestoreOut) {
  ASSERT_TRUE(Run(Input("Old", false)).Succeeded());
  const auto before = TreeOf(Mods());
  std::promise<bool> taken;
  std::promise<void> letGo;
  std::thread other([&] {
    platform::OsFiles files;
    platform::FileLock lock;
    taken.set_value(files.TryLock((Mods() / "mymod.loadout-lock").string(), lock).Done());
    letGo.get_future().wait();
  });
  const bool held = taken.get_future().get();
  const ApplyReport applied = held ? Run(Input("New", true)) : ApplyReport();
  const RestoreReport restored = held ? Restore() : RestoreReport();
  letGo.set_value();
  other.join();
  ASSERT_TRUE(held);
  ASSERT_FALSE(applied.Succeeded());
  ASSERT_EQ(applied.failures.size(), 1u);
  EXPECT_NE(applied.failures[0].reason.find("another Apply"), std::string::npos)
      << applied.failures[0].reason;
  EXPECT_NE(restored.refusal.find("another Apply"), std::string::npos) << restored.refusal;
  EXPECT_EQ(TreeOf(Mods()), before);
  EXPECT_TRUE(Run(Input("New", true)).Succeeded());
  EXPECT_TRUE(Restore().Succeeded());
}

}  // namespace
}  // namespace loadout
