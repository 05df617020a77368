#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "platform/os_files.h"
#include "platform/os_shared.h"
#include "platform/process.h"
#include "support/attributes.h"
#include "support/temp_tree.h"

namespace loadout::platform {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  std::string At(const std::string& joinedTail) const { return tree.Path() + joinedTail; }
  test::TempTree tree;
  OsFiles files;
};

TEST_F(FilesTest, MakeFolderMakesOneLevel) {
  EXPECT_TRUE(files.MakeFolder(At("\\a")).Done());
  EXPECT_TRUE(fs::is_directory(tree.Root() / "a"));
  EXPECT_TRUE(files.MakeFolder(At("\\a")).Done()) << "an existing folder is no error";
  const Result deep = files.MakeFolder(At("\\missing\\b"));
  EXPECT_TRUE(deep.Failed());
  EXPECT_FALSE(deep.reason.empty());
  EXPECT_FALSE(tree.Exists("missing"));
}

TEST_F(FilesTest, RemoveTellsAbsentFromDone) {
  tree.Write("f.txt", "x");
  EXPECT_TRUE(files.Remove(At("\\f.txt")).Done());
  EXPECT_FALSE(tree.Exists("f.txt"));
  EXPECT_TRUE(files.Remove(At("\\f.txt")).Absent());
}

TEST_F(FilesTest, CopyReplacesTheTarget) {
  tree.Write("src.bin", std::string("new\0bytes\r\n", 11));
  tree.Write("dst.bin", "old content that is longer");
  EXPECT_TRUE(files.Copy(At("\\src.bin"), At("\\dst.bin")).Done());
  EXPECT_EQ(tree.Read("dst.bin"), std::string("new\0bytes\r\n", 11));
}

TEST_F(FilesTest, CopyReportsWhatWentWrong) {
  tree.Write("src.bin", "x");
  tree.Write("dst.bin", "earlier");
  EXPECT_TRUE(files.Copy(At("\\absent.bin"), At("\\dst.bin")).Absent());
  EXPECT_EQ(tree.Read("dst.bin"), "earlier");

  const Result noFolder = files.Copy(At("\\src.bin"), At("\\nofolder\\dst.bin"));
  EXPECT_TRUE(noFolder.Failed()) << "the source exists, so this is a failed write";
  EXPECT_FALSE(noFolder.reason.empty());

  tree.MakeFolder("folder.bin");
  EXPECT_TRUE(files.Copy(At("\\folder.bin"), At("\\dst.bin")).Unusable());
  EXPECT_EQ(tree.Read("dst.bin"), "earlier") << "a folder as the source leaves the target alone";

  fs::permissions(tree.Root() / "dst.bin",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(files.Copy(At("\\src.bin"), At("\\dst.bin")).Failed());
  EXPECT_EQ(tree.Read("dst.bin"), "earlier");
}

TEST_F(FilesTest, ReplaceWritesWholeFiles) {
  EXPECT_TRUE(files.Replace(At("\\out.txt"), "a\r\nb\r\n").Done());
  EXPECT_EQ(tree.Read("out.txt"), "a\r\nb\r\n");
  EXPECT_TRUE(files.Replace(At("\\out.txt"), "c\r\n").Done());
  EXPECT_EQ(tree.Read("out.txt"), "c\r\n");
  EXPECT_TRUE(files.Replace(At("\\out.txt"), "").Done());
  EXPECT_EQ(tree.Read("out.txt"), "");
}

TEST_F(FilesTest, FailedReplaceLeavesTheEarlierFileWhole) {
  // A name the file system takes, but not with the temporary file's suffix: the write fails
  // before the target is touched.
  const std::string name(250, 'o');
  tree.Write(name, "earlier\r\n");
  OsFiles here(tree.Path());
  const Result blocked = here.Replace(name, "new\r\n");
  EXPECT_TRUE(blocked.Failed());
  EXPECT_FALSE(blocked.reason.empty());
  EXPECT_EQ(tree.Read(name), "earlier\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Root()), fs::directory_iterator()), 1);

  const Result noFolder = files.Replace(At("\\nofolder\\out.txt"), "x");
  EXPECT_TRUE(noFolder.Failed());
  EXPECT_FALSE(tree.Exists("nofolder"));
}

TEST_F(FilesTest, ConcurrentReplacesLeaveOneWholeFile) {
  const std::string contents[2] = {std::string(20000, 'a'), std::string(30000, 'b')};
  for (int round = 0; round < 300; ++round) {
    Result results[2];
    std::atomic<bool> go{false};
    std::thread other([&] {
      while (!go) std::this_thread::yield();
      results[1] = OsFiles().Replace(At("\\out.txt"), contents[1]);
    });
    go = true;
    results[0] = OsFiles().Replace(At("\\out.txt"), contents[0]);
    other.join();
    // Windows may refuse one of two renames onto the same file at once; that one says so.
    for (const Result& result : results) ASSERT_TRUE(result.Done() || !result.reason.empty());
    ASSERT_TRUE(results[0].Done() || results[1].Done());
    const std::string written = tree.Read("out.txt");
    ASSERT_TRUE(written == contents[0] || written == contents[1]) << "round " << round;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Root()), fs::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(FilesTest, FailedCopyLeavesTheEarlierFileWhole) {
  // As for Replace: the temporary file's name is too long, so the copy fails.
  const std::string name(250, 'c');
  tree.Write("src.bin", "new");
  tree.Write(name, "earlier");
  OsFiles here(tree.Path());
  EXPECT_TRUE(here.Copy("src.bin", name).Failed());
  EXPECT_EQ(tree.Read(name), "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(tree.Root()), fs::directory_iterator()), 2);
}

TEST_F(FilesTest, ACopyOfTheSameBytesWritesNothingLinuxOnly) {
  if (IsWindows()) GTEST_SKIP() << "Windows copies whatever the target holds";
  tree.Write("src.bin", "same");
  const fs::path target = tree.Write("dst.bin", "same");
  const auto old = fs::last_write_time(target) - std::chrono::hours(1);
  fs::last_write_time(target, old);
  EXPECT_TRUE(files.Copy(At("\\src.bin"), At("\\dst.bin")).Done());
  EXPECT_EQ(fs::last_write_time(target), old) << "the same bytes are not written again";
  tree.Write("src.bin", "diff");  // the same size, other bytes
  EXPECT_TRUE(files.Copy(At("\\src.bin"), At("\\dst.bin")).Done());
  EXPECT_EQ(tree.Read("dst.bin"), "diff");
}

// A target that holds other bytes is replaced whatever it shares with the source: its start, all
// but its last byte, all but a byte past the first 64 KiB, or more than the source.
TEST_F(FilesTest, ACopySeesEveryByteOfSourceAndTarget) {
  std::string source(200 * 1024, '\0');
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 131 % 251);
  const auto changed = [&](std::size_t at) {
    std::string bytes = source;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
    return bytes;
  };
  const struct {
    const char* what;
    std::string target;
  } cases[] = {
      {"the last byte differs", changed(source.size() - 1)},
      {"a byte past 64 KiB differs", changed(70 * 1024)},
      {"the first byte differs", changed(0)},
      {"the source and more", source + "more"},
      {"the source less its last byte", source.substr(0, source.size() - 1)},
      {"empty", ""},
  };
  tree.Write("src.bin", source);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tree.Write("dst.bin", c.target);
    EXPECT_TRUE(files.Copy(At("\\src.bin"), At("\\dst.bin")).Done());
    EXPECT_TRUE(tree.Read("dst.bin") == source);
  }
}

TEST_F(FilesTest, ReplaceLeavesAReadOnlyFileAlone) {
  tree.Write("ro.txt", "keep");
  fs::permissions(tree.Root() / "ro.txt",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const Result result = files.Replace(At("\\ro.txt"), "changed");
  EXPECT_TRUE(result.Failed());
  EXPECT_EQ(result.reason, "the file is read-only");
  EXPECT_EQ(tree.Read("ro.txt"), "keep");
  EXPECT_FALSE(tree.Exists("ro.txt.loadout-new"));
}

TEST_F(FilesTest, NamesMatchWithoutRegardToCase) {
  tree.Write("lib/V/gostek-gfx/klata.bmp", "K");
  tree.MakeFolder("mod/gostek-gfx/team2");
  // The joined tails spell folders in other cases than the disk holds them.
  EXPECT_TRUE(
      files.Copy(At("\\lib\\V\\Gostek-gfx\\KLATA.bmp"), At("\\mod\\gostek-gfx\\Team2\\klata.bmp"))
          .Done());
  EXPECT_EQ(tree.Read("mod/gostek-gfx/team2/klata.bmp"), "K");
  EXPECT_TRUE(files.MakeFolder(At("\\mod\\GOSTEK-GFX\\TEAM2")).Done());
  EXPECT_TRUE(files.Replace(At("\\mod\\Gostek-gfx\\team2\\KLATA.BMP"), "W").Done());
  EXPECT_EQ(tree.Read("mod/gostek-gfx/team2/klata.bmp"), "W") << "the existing entry is reused";
  // Later writes and reads of the same operation find that entry too, in any spelling.
  EXPECT_TRUE(files.Replace(At("\\mod\\Gostek-gfx\\team2\\KLATA.BMP"), "X").Done());
  EXPECT_TRUE(
      files.Copy(At("\\lib\\V\\gostek-gfx\\klata.bmp"), At("\\mod\\gostek-gfx\\team2\\Klata.Bmp"))
          .Done());
  std::string bytes;
  EXPECT_TRUE(files.ReadBytes(At("\\MOD\\gostek-gfx\\team2\\kLATA.bmp"), bytes, 10).Done());
  EXPECT_EQ(bytes, "K");
  EXPECT_EQ(files.OpenText(At("\\mod\\gostek-gfx\\TEAM2\\KLATA.bmp")).NextLine(), "K");
  const auto namesIn = [this](const char* folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tree.Root() / folder)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  };
  EXPECT_EQ(namesIn("mod/gostek-gfx"), std::vector<std::string>{"team2"});
  EXPECT_EQ(namesIn("mod/gostek-gfx/team2"), std::vector<std::string>{"klata.bmp"});
  // A second name for a file spelt in another case is a second name for that file.
  const Result linked = files.HardLink(At("\\mod\\GOSTEK-GFX\\team2\\KLATA.BMP"), At("\\kept"));
  EXPECT_TRUE(linked.Done()) << linked.reason;
  EXPECT_EQ(tree.Read("kept"), "K");
}

// A name taken exactly is matched by no other spelling, before or after it was looked up; the
// entries that differ from it in letter case alone are named. Where the file system takes them
// for one file, there is nothing to name.
TEST_F(FilesTest, ANameTakenExactlyIsNeverAnotherSpelling) {
  tree.Write("mods/MyMod.smod", "theirs");
  tree.Write("mods/MYMOD.SMOD", "theirs too");
  tree.Write("mods/other.smod", "other");
  if (fs::exists(tree.Root() / "mods/mymod.smod")) {
    EXPECT_TRUE(files.TakeExactly(At("\\mods\\mymod.smod")).empty());
    return;
  }
  EXPECT_TRUE(files.IsFile(At("\\mods\\mymod.smod"))) << "found in another case until taken";
  std::vector<std::string> others = files.TakeExactly(At("\\mods\\mymod.smod"));
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{At("\\mods\\MYMOD.SMOD"), At("\\mods\\MyMod.smod")}));
  std::string bytes;
  EXPECT_TRUE(files.ReadBytes(At("\\mods\\mymod.smod"), bytes, 100).Absent());
  EXPECT_FALSE(files.IsFile(At("\\mods\\mymod.smod")));
  EXPECT_FALSE(files.StampOf(At("\\mods\\mymod.smod")).Known());
  EXPECT_TRUE(files.Replace(At("\\mods\\mymod.smod"), "ours").Done());
  tree.Write("source", "copied");
  EXPECT_TRUE(files.Copy(At("\\source"), At("\\mods\\mymod.smod")).Done());
  EXPECT_EQ(tree.Read("mods/mymod.smod"), "copied");
  EXPECT_EQ(tree.Read("mods/MyMod.smod"), "theirs");
  EXPECT_EQ(tree.Read("mods/MYMOD.SMOD"), "theirs too");
  EXPECT_TRUE(files.Remove(At("\\mods\\mymod.smod")).Done());
  EXPECT_TRUE(files.Remove(At("\\mods\\mymod.smod")).Absent());
  EXPECT_EQ(tree.Read("mods/MyMod.smod"), "theirs");
  EXPECT_TRUE(files.IsFile(At("\\mods\\Other.smod"))) << "other names still match in any case";
}

// Writes that fail once their temporary file exists: the disk full part-way (the file-size limit
// stands in for it), or the last rename refused (another program holds the target open, as
// Windows lets it). Each write fails, the earlier file stays whole, and no temporary is left.
TEST_F(FilesTest, AWriteThatFailsAfterItsTemporaryExistsLeavesNoneBehind) {
  const std::string small(4 * 1024, 's');
  const std::string large(200 * 1024, 'l');  // copied as a stream, not from memory
  tree.Write("small", small);
  tree.Write("large", large);
  const struct {
    const char* what;
    std::function<Result(Files&)> write;
  } writes[] = {
      {"replace", [&](Files& files) { return files.Replace(At("\\out\\target"), small); }},
      {"copy a small file",
       [&](Files& files) { return files.Copy(At("\\small"), At("\\out\\target")); }},
      {"copy a large file",
       [&](Files& files) { return files.Copy(At("\\large"), At("\\out\\target")); }},
      {"copy a file watched",
       [&](Files& files) {
         CopyWatch watch;
         watch.stampWanted = true;
         return files.Copy(At("\\large"), At("\\out\\target"), &watch);
       }},
      {"make a new file", [&](Files& files) { return files.MakeFile(At("\\out\\new"), small); }},
  };
  bool tried = false;
  for (const auto& w : writes) {
    for (const bool full : {true, false}) {
      SCOPED_TRACE(std::string(w.what) + (full ? ", disk full" : ", target held"));
      fs::remove_all(tree.Root() / "out");
      tree.Write("out/target", "earlier");
      OsFiles files;  // nothing remembered of the folder made again
      Result result;
      const bool ran =
          full ? test::WithFileSizeLimit(1024, [&] { result = w.write(files); })
               : test::WithFileHeld(tree.Root() / "out/target", [&] { result = w.write(files); });
      const bool fails = full || std::string(w.what) != "make a new file";
      if (!ran) continue;
      tried = true;
      EXPECT_EQ(result.Done(), !fails) << result.reason;
      EXPECT_EQ(tree.Read("out/target"), "earlier");
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(tree.Root() / "out")) {
        names.push_back(entry.path().filename().string());
      }
      std::sort(names.begin(), names.end());
      const std::vector<std::string> left =
          fails ? std::vector<std::string>{"target"} : std::vector<std::string>{"new", "target"};
      EXPECT_EQ(names, left);
    }
  }
  if (!tried) GTEST_SKIP() << "no file-size limit and no held files here";
}

TEST_F(FilesTest, DoubledSeparatorReadsAsOne) {
  tree.Write("lib/1/V/1.bmp", "icon");
  tree.MakeFolder("out");
  EXPECT_TRUE(files.Copy(At("\\lib\\1\\\\V\\1.bmp"), At("\\out\\\\1.bmp")).Done());
  EXPECT_EQ(tree.Read("out/1.bmp"), "icon");
  EXPECT_TRUE(files.IsFolder(At("\\lib\\\\1\\")));
}

// As on Windows, ".." takes away the component before it, whether that exists or not.
TEST_F(FilesTest, DotDotIsTakenLexically) {
  tree.Write("lib/1.bmp", "top");
  std::string bytes;
  EXPECT_TRUE(files.ReadBytes(At("\\lib\\missing\\..\\.\\1.bmp"), bytes, 100).Done());
  EXPECT_EQ(bytes, "top");
}

TEST_F(FilesTest, FilesMadeInAnOperationAreSeenByItsLaterLookups) {
  tree.MakeFolder("mod");
  EXPECT_TRUE(files.IsFolder(At("\\mod")));
  EXPECT_TRUE(files.MakeFolder(At("\\mod\\Sub")).Done());
  EXPECT_TRUE(files.Replace(At("\\mod\\sub\\f.txt"), "1").Done());
  EXPECT_TRUE(files.IsFile(At("\\MOD\\SUB\\F.TXT")));
  EXPECT_EQ(tree.Read("mod/Sub/f.txt"), "1");
  EXPECT_TRUE(files.Remove(At("\\mod\\sub\\F.txt")).Done());
  EXPECT_FALSE(files.IsFile(At("\\mod\\sub\\f.txt")));
}

TEST_F(FilesTest, RelativePathsStartAtTheWorkingFolder) {
  tree.MakeFolder("game/mods");
  OsFiles game((tree.Root() / "game").string());
  EXPECT_TRUE(game.MakeFolder("mods\\m").Done());
  EXPECT_TRUE(fs::is_directory(tree.Root() / "game" / "mods" / "m"));
  EXPECT_TRUE(game.IsFolder("mods"));
  EXPECT_EQ(fs::path(game.WorkingFolder()), tree.Root() / "game");
}

TEST_F(FilesTest, MakeFileMakesANewFileAndReplacesNone) {
  tree.MakeFolder("v");
  EXPECT_TRUE(files.MakeFile(At("\\v\\stats.ini"), "Damage=1\r\n").Done());
  EXPECT_EQ(tree.Read("v/stats.ini"), "Damage=1\r\n");
  EXPECT_FALSE(files.MakeFile(At("\\v\\stats.ini"), "other").Done());
  EXPECT_EQ(tree.Read("v/stats.ini"), "Damage=1\r\n");
  EXPECT_TRUE(files.IsFile(At("\\v\\stats.ini")));
}

// A folder's look-up is remembered, but not past its removal: made again in another letter case,
// it is found under the old spelling.
TEST_F(FilesTest, AFolderRemovedAndMadeAgainInAnotherCaseIsFoundThere) {
  tree.Write("lib/Sub/a.txt", "1");
  std::string bytes;
  EXPECT_TRUE(files.ReadBytes(At("\\lib\\Sub\\a.txt"), bytes, 10).Done());
  EXPECT_TRUE(files.RemoveTree(At("\\lib\\Sub")).Done());
  EXPECT_TRUE(files.MakeFolder(At("\\lib\\sub")).Done());
  EXPECT_TRUE(files.Replace(At("\\lib\\sub\\a.txt"), "2").Done());
  EXPECT_TRUE(files.ReadBytes(At("\\lib\\Sub\\a.txt"), bytes, 10).Done());
  EXPECT_EQ(bytes, "2");
  EXPECT_TRUE(files.IsFile(At("\\lib\\SUB\\A.TXT")));
}

TEST_F(FilesTest, ListGivesFoldersAndFiles) {
  tree.MakeFolder("lib/B");
  tree.Write("lib/C.txt", "c");
  const Listing listing = files.List(At("\\lib\\"));
  EXPECT_TRUE(listing.result.Done());
  std::vector<std::pair<std::string, bool>> seen;
  for (const DirEntry& e : listing.entries) {
    if (e.name != "." && e.name != "..") seen.emplace_back(e.name, e.isFolder);
  }
  std::sort(seen.begin(), seen.end());
  const std::vector<std::pair<std::string, bool>> expected = {{"B", true}, {"C.txt", false}};
  EXPECT_EQ(seen, expected);
  // A plain file is told as one where the listing can tell it; a folder or a link never is.
  if (!IsWindows()) fs::create_symlink(tree.Root() / "lib" / "C.txt", tree.Root() / "lib" / "L");
  for (const DirEntry& e : files.List(At("\\lib")).entries) {
    EXPECT_EQ(e.isPlainFile, e.name == "C.txt" && !IsWindows()) << e.name;
  }

  const Listing missing = files.List(At("\\nothing"));
  EXPECT_TRUE(missing.result.Absent());
  EXPECT_TRUE(missing.entries.empty());
}

TEST_F(FilesTest, DotNamesAreListedLinuxOnly) {
  if (IsWindows()) GTEST_SKIP() << "Wine gives names that begin with a dot the hidden attribute";
  tree.MakeFolder("lib/.dotted");
  const Listing listing = files.List(At("\\lib"));
  EXPECT_TRUE(std::any_of(listing.entries.begin(), listing.entries.end(),
                          [](const DirEntry& e) { return e.name == ".dotted" && e.isFolder; }));
}

TEST_F(FilesTest, ReadBytesReadsWholeFilesUpToALimit) {
  tree.Write("pic.bmp", std::string("BM\0\r\n\x1a", 6));
  std::string bytes;
  EXPECT_TRUE(files.ReadBytes(At("\\pic.bmp"), bytes, 6).Done());
  EXPECT_EQ(bytes, std::string("BM\0\r\n\x1a", 6));
  const Result large = files.ReadBytes(At("\\pic.bmp"), bytes, 5);
  EXPECT_TRUE(large.Failed());
  EXPECT_NE(large.reason.find("6 bytes"), std::string::npos);
  EXPECT_TRUE(bytes.empty());
  const Result missing = files.ReadBytes(At("\\none.bmp"), bytes, 100);
  EXPECT_TRUE(missing.Absent());
  EXPECT_FALSE(missing.reason.empty()) << "the OS's own words";
}

TEST_F(FilesTest, ExecutablePathNamesThisProgram) {
  const fs::path self = ExecutablePath();
  EXPECT_TRUE(fs::is_regular_file(self)) << self;
  EXPECT_NE(self.filename().string().find("platform_tests"), std::string::npos);
}

}  // namespace
}  // namespace loadout::platform

namespace loadout::platform {
namespace {

// A temporary file is this run's own while its writer runs; one of a dead writer, or of another
// run that had the same process id (Wine gives its first process after a restart the same id),
// is a leftover to sweep.
TEST(Temporaries, ALiveWritersOwnAreSparedAndEveryOtherIsALeftover) {
  std::string ours;
  ASSERT_FALSE(MakeTemporary("x.bmp", [&ours](const std::string& name) {
                 ours = name;
                 return Creation::kMade;
               }).empty());
  EXPECT_FALSE(IsLeftoverTemporary(ours)) << ours;
  const std::string process = std::to_string(ProcessId());
  // The same id with another token: a dead run's.
  const std::size_t token = ours.find('-', ours.rfind(".loadout-") + 9) + 1;
  std::string sameId = ours;
  sameId[token] = sameId[token] == '0' ? '1' : '0';
  EXPECT_TRUE(IsLeftoverTemporary(sameId)) << sameId;
  // Names of earlier versions, without a token: this process's own are spared.
  EXPECT_FALSE(IsLeftoverTemporary("x.bmp.loadout-" + process + "-3"));
  // A writer that is no more: an id past any process's.
  EXPECT_TRUE(IsLeftoverTemporary("x.bmp.loadout-4000000000-0000abcd-1"));
  EXPECT_TRUE(IsLeftoverTemporary("x.bmp.loadout-4000000000-1"));
  for (const char* other : {"x.bmp", "x.bmp.loadout-", "x.bmp.loadout-12", "x.bmp.loadout-1-2-3-4",
                            "x.bmp.loadout-a-1", "x.bmp.loadout-1-xyz-1", ".loadout-1-2"}) {
    EXPECT_FALSE(IsLeftoverTemporary(other)) << other;
  }
}

}  // namespace
}  // namespace loadout::platform
