// The whole library checked: each mistake a mod maker makes by hand gets its finding, and a
// library without mistakes gets none.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "check/library_check.h"
#include "library/copy_lists.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "platform/text.h"
#include "support/attributes.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

// The line end follows the last line too. Passing "\r" as the end makes a file that has carriage
// returns alone.
std::string Lines(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  std::string text;
  for (const char* line : lines) text += std::string(line) + end;
  return text;
}

// The order is that of the keys: Damage, FireInterval, Ammo, ReloadTime, Speed, BulletStyle,
// StartUpTime, Bink, MovementAcc. The tests below spoil single lines of this list, so a change
// here has to be made there as well.
const std::string kNineValues = Lines({"1.5", "10", "30", "60", "20", "1", "0", "0", "1"});

// A library whose variants hold real pictures: slot 1 "Good" and the teams' "Look", with
// "mod.ini" and "icon.ico".
struct CheckedLibrary {
  // One weapon slot and the teams' slot are enough to reach both kinds of variant. This state must
  // give no findings except for the slots without a folder, because the tests below plant one
  // mistake and expect exactly its finding.
  CheckedLibrary() {
    AddVariant(1, "Good");
    AddVariant(15, "Look");
    lib.tree.Write("loadout/mod.ini", "Sample\r\nsample\r\n");
    lib.tree.Write("loadout/icon.ico", test::SmallIcon());
  }
  // Fills a variant with what its slot reads, taken from the program's own copy lists, so the
  // library stays complete when a list changes. With `under`, the same files go one folder deeper,
  // as when an archive is unpacked into a folder of its own.
  void AddVariant(int slot, const std::string& variant, const std::string& under = {}) const {
    const std::string folder = under.empty() ? variant : variant + "/" + under;
    // A look for the teams has to hold what both slots 15 and 16 read, and all of it is put in
    // slot 15's folder. For another slot the pair names the same slot twice, which merely writes
    // the same files again.
    for (int other : {slot, slot == 15 ? 16 : slot}) {
      for (const CopyRow& row : CopyListFor(other)) {
        // The check looks into pictures and sounds, so each file needs content that fits its
        // ending. The length is tested first because size() - 4 would wrap around for a shorter
        // name and make substr throw.
        const bool bitmap =
            row.source.size() > 4 && row.source.substr(row.source.size() - 4) == ".bmp";
        lib.AddVariantFile(slot, folder, row.source,
                           bitmap ? test::SmallBitmap() : test::SmallWav("sound"));
      }
    }
    // Weapon variants also need a name and statistics, a team's look needs its preview picture.
    if (IsWeaponSlot(slot)) {
      lib.AddVariantFile(slot, folder, "\\name.txt", "Good gun\r\n");
      lib.AddVariantFile(slot, folder, "\\stats.ini", kNineValues);
    } else {
      lib.AddVariantFile(slot, folder, "\\pic.bmp", test::SmallBitmap());
    }
  }
  // Reads the library from disk afresh on each call, so a test can change files between two
  // checks.
  LibraryCheckReport Check() const {
    platform::OsFiles files;
    return CheckLibrary(files, lib.LibraryRoot());
  }
  test::LibraryFixture lib;
};

// The findings other than the slots without a folder, which every small library has.
std::vector<LibraryFinding> Findings(const LibraryCheckReport& report) {
  std::vector<LibraryFinding> found;
  for (const LibraryFinding& finding : report.findings) {
    // The finding is recognised by its wording, so a change to that message has to be made here
    // too, or nearly every test in this file gains extra findings.
    if (finding.what.find("the slot's folder is missing") == std::string::npos) {
      found.push_back(finding);
    }
  }
  return found;
}

// One finding to a line, for comparing with an empty text and for showing what was found when a
// check fails.
std::string Shown(const std::vector<LibraryFinding>& findings) {
  std::string text;
  for (const LibraryFinding& finding : findings) text += FindingLine(finding) + "\n";
  return text;
}

TEST(LibraryCheckTest, ALibraryWithoutMistakesHasNoFindings) {
  const CheckedLibrary library;
  const LibraryCheckReport report = library.Check();
  // Comparing the text instead of the count makes a failure print the unexpected findings.
  EXPECT_EQ(Shown(Findings(report)), "");
  EXPECT_EQ(report.variants, 2);
  // Fourteen slots have no folder: warnings, not errors.
  EXPECT_EQ(report.Count(false), 13);
  EXPECT_EQ(report.Count(true), 0);

  // A slot folder spelt in another case is the slot's, as Apply takes it.
  const auto root = library.lib.tree.Root() / "loadout";
  // Were the renamed folder not taken as the teams' slot, it would be told as a folder that is no
  // slot and its variant would drop out of the count.
  std::filesystem::rename(root / "gostek", root / "GOSTEK");
  const LibraryCheckReport cased = library.Check();
  EXPECT_EQ(Shown(Findings(cased)), "");
  EXPECT_EQ(cased.variants, 2);
}

// A change made to a library without mistakes, and the one finding it must give. Slot 0 with an
// empty variant stands for a finding about the library as a whole; an empty file stands for one
// about the variant or the folder.
struct Mistake {
  const char* name;
  std::function<void(const CheckedLibrary&)> make;
  bool error;
  int slot;
  const char* variant;
  const char* file;
  const char* said;  // in the finding's text
};

TEST(LibraryCheckTest, EachMistakeGetsItsOneFinding) {
  // Makes the change that replaces the statistics of the good variant. The content is captured by
  // value because the returned function runs long after the argument is gone.
  const auto stats = [](const std::string& content) {
    return [content](const CheckedLibrary& l) {
      l.lib.AddVariantFile(1, "Good", "\\stats.ini", content);
    };
  };
  const Mistake mistakes[] = {
      {"a folder that is no slot",
       [](const CheckedLibrary& l) {
         // The finding has slot 0 because the folder belongs to no slot; its name appears in the
         // text alone.
         l.lib.tree.Write("loadout/minigun/Gold/0.bmp", test::SmallBitmap());
       },
       false, 0, "", "", "\"minigun\": not a slot folder; the slots are 1, 2, 3"},
      {"a variant one level too deep",
       [](const CheckedLibrary& l) { l.AddVariant(1, "Green", "Green"); }, true, 1, "Green", "",
       "the files may be one level down, in \"Green\""},
      {"a file missing: the mod keeps its own",
       [](const CheckedLibrary& l) {
         l.lib.RemoveVariantFile(1, "Good", "\\sfx\\deserteagle-fire.wav");
       },
       false, 1, "Good", "sfx\\deserteagle-fire.wav", "missing"},
      {"many files missing, in one finding",
       [](const CheckedLibrary& l) {
         // Up to three lacking files get a finding each; with four they are gathered into one,
         // which therefore names no single file in its file field.
         for (const char* tail :
              {"\\1.bmp", "\\sfx\\deserteagle-fire.wav", "\\sfx\\deserteagle-reload.wav",
               "\\weapons-gfx\\deserteagle.bmp"}) {
           l.lib.RemoveVariantFile(1, "Good", tail);
         }
       },
       false, 1, "Good", "", "lacks 4 of the files its slot reads: 1.bmp, "},
      {"a sound misnamed",
       [](const CheckedLibrary& l) {
         l.lib.AddVariantFile(1, "Good", "\\sfx\\deserteagle_fire.wav", "sound");
       },
       false, 1, "Good", "sfx\\deserteagle_fire.wav",
       "no row of the slot reads it; the closest name it reads is "},
      {"a sound one folder too high",
       [](const CheckedLibrary& l) {
         l.lib.AddVariantFile(1, "Good", "\\deserteagle-reload.wav", "sound");
       },
       false, 1, "Good", "deserteagle-reload.wav", "the closest name it reads is "},
      {"a PNG saved as a bitmap",
       [](const CheckedLibrary& l) {
         l.lib.AddVariantFile(1, "Good", "\\1.bmp", "\x89PNG\r\n\x1a\n0000IHDR and the rest");
       },
       true, 1, "Good", "1.bmp", "not a bitmap"},
      {"a bitmap cut short",
       [](const CheckedLibrary& l) {
         // Sixty bytes keep enough of the headers for the check to reach the pixels, so the
         // finding is about those and not about a file that is no bitmap.
         l.lib.AddVariantFile(1, "Good", "\\weapons-gfx\\eagles-bullet.bmp",
                              test::SmallBitmap().substr(0, 60));
       },
       true, 1, "Good", "weapons-gfx\\eagles-bullet.bmp", "the pixels are cut short"},
      {"a sound of 24-bit samples",
       [](const CheckedLibrary& l) {
         std::string wav = test::SmallWav("sound!");
         // In a plain WAV header, byte 34 is the low byte of the bits per sample. Only this field
         // is changed, so the file stays a WAV in form and is refused for its sample size.
         wav[34] = 24;
         l.lib.AddVariantFile(1, "Good", "\\sfx\\deserteagle-reload.wav", wav);
       },
       true, 1, "Good", "sfx\\deserteagle-reload.wav",
       "no sound the game can load: 24-bit integer samples"},
      {"a sound that is no WAV",
       [](const CheckedLibrary& l) {
         // The content is what is judged: the name is right and the slot does read it, so the file
         // counts neither as missing nor as misnamed.
         l.lib.AddVariantFile(1, "Good", "\\sfx\\deserteagle-fire.wav", "ID3 an MP3");
       },
       true, 1, "Good", "sfx\\deserteagle-fire.wav", "not a RIFF/WAVE file"},
      {"a team without its preview, which Apply does not need",
       [](const CheckedLibrary& l) { l.lib.RemoveVariantFile(15, "Look", "\\pic.bmp"); }, false, 15,
       "Look", "pic.bmp", "missing: the window shows no picture of this team"},
      {"no icon",
       [](const CheckedLibrary& l) { fs::remove(l.lib.tree.Root() / "loadout" / "icon.ico"); },
       true, 0, "", "icon.ico", "missing; the window shows an error at every start"},
      {"an icon that is a bitmap",
       [](const CheckedLibrary& l) { l.lib.tree.Write("loadout/icon.ico", test::SmallBitmap()); },
       true, 0, "", "icon.ico", "not an icon"},
      {"no mod.ini",
       [](const CheckedLibrary& l) { fs::remove(l.lib.tree.Root() / "loadout" / "mod.ini"); }, true,
       0, "", "mod.ini", "missing"},
      {"a mod name that is no folder name",
       [](const CheckedLibrary& l) { l.lib.tree.Write("loadout/mod.ini", "Title\r\na/b\r\n"); },
       true, 0, "", "mod.ini", "The mod name \"a/b\""},
      {"three statistics", stats(Lines({"1.5", "10", "30"})), false, 1, "Good", "stats.ini",
       "3 lines, not nine; the values missing keep the game's defaults"},
      {"ten statistics", stats(kNineValues + "5\r\n"), false, 1, "Good", "stats.ini",
       "10 lines, not nine; the lines after the ninth are not read"},
      {"keys before the values",
       stats(Lines({"Damage=97", "FireInterval=10", "Ammo=30", "ReloadTime=60", "Speed=20",
                    "BulletStyle=1", "StartUpTime=0", "Bink=0", "MovementAcc=1"})),
       true, 1, "Good", "stats.ini",
       "lines 1, 2, 3, 4, 5, 6, 7, 8 and 9 name their key (line 1: \"Damage=97\"); the file holds "
       "values only"},
      {"lines ended by CR alone",
       stats(Lines({"1.5", "10", "30", "60", "20", "1", "0", "0", "1"}, "\r")), true, 1, "Good",
       "stats.ini", "carriage return alone"},
      {"a value the game rejects",
       stats(Lines({"1.5", "10", "3x0", "60", "20", "1", "0", "0", "1"})), true, 1, "Good",
       "stats.ini", "line 3 (Ammo): "},
      {"a value the game reads otherwise",
       stats(Lines({"1.5", "$1F", "30", "60", "20", "1", "0", "0", "1"})), false, 1, "Good",
       "stats.ini", "line 2 (FireInterval): "},
  };
  for (const Mistake& mistake : mistakes) {
    SCOPED_TRACE(mistake.name);
    // A fresh library for each row, so that mistakes do not add up.
    const CheckedLibrary library;
    mistake.make(library);
    const LibraryCheckReport report = library.Check();
    const std::vector<LibraryFinding> found = Findings(report);
    // Exactly one finding is wanted: a mistake that also sets off a second message, such as a
    // misplaced variant whose files are then told as missing as well, fails here.
    ASSERT_EQ(found.size(), 1u) << Shown(found);
    const LibraryFinding& finding = found.front();
    EXPECT_EQ(finding.error, mistake.error) << Shown(found);
    EXPECT_EQ(finding.slot, mistake.slot);
    EXPECT_EQ(finding.variant, mistake.variant);
    EXPECT_EQ(finding.file, mistake.file);
    EXPECT_NE(FindingLine(finding).find(mistake.said), std::string::npos) << FindingLine(finding);
    // A finding must also say what to do about it; the wording is left open.
    EXPECT_FALSE(finding.todo.empty());
  }
}

// The closest name a misnamed file's slot reads is the one meant, whatever went wrong with it.
TEST(LibraryCheckTest, AMisnamedFileIsToldTheNameItsSlotReads) {
  // In order: an underscore for a hyphen, a letter left out, the right name in the wrong folder,
  // and another case with an ending added. The file that is meant stays in place, so no finding
  // about a missing file joins in.
  const struct {
    const char* planted;
    const char* meant;
  } cases[] = {{"\\sfx\\deserteagle_fire.wav", "sfx\\deserteagle-fire.wav"},
               {"\\weapons-gfx\\eagles-bulet.bmp", "weapons-gfx\\eagles-bullet.bmp"},
               {"\\deserteagle-reload.wav", "sfx\\deserteagle-reload.wav"},
               {"\\SFX\\Deserteagle-Fire.WAV.bak", "sfx\\deserteagle-fire.wav"}};
  for (const auto& planted : cases) {
    SCOPED_TRACE(planted.planted);
    const CheckedLibrary library;
    // The content is no sound or picture, yet gives no finding of its own, because a file that no
    // row reads is told by its name alone.
    library.lib.AddVariantFile(1, "Good", planted.planted, "a file");
    const std::vector<LibraryFinding> found = Findings(library.Check());
    ASSERT_EQ(found.size(), 1u) << Shown(found);
    EXPECT_NE(
        found[0].what.find("the closest name it reads is " + platform::ShownPath(planted.meant)),
        std::string::npos)
        << FindingLine(found[0]);
  }
}

// A variant lacking more than three files gets one finding, which names eight of them at most
// and counts the rest.
TEST(LibraryCheckTest, ALongLackIsOneFindingThatNamesEightAndCountsTheRest) {
  // Several rows may copy from the same source. Doubles are dropped, in list order, because
  // removing one file twice would leave fewer missing than `removed` says.
  std::vector<std::string_view> sources;
  for (const CopyRow& row : CopyListFor(1)) {
    if (std::find(sources.begin(), sources.end(), row.source) == sources.end()) {
      sources.push_back(row.source);
    }
  }
  // The loop below indexes up to ten sources; a shorter list would run past the end.
  ASSERT_GE(sources.size(), 10u);
  // Four is the smallest number that gives one joint finding, eight is the most that are all
  // named, and nine and ten leave one and two to be counted.
  for (const std::size_t removed : {4u, 8u, 9u, 10u}) {
    SCOPED_TRACE(removed);
    const CheckedLibrary library;
    for (std::size_t at = 0; at < removed; ++at) {
      library.lib.RemoveVariantFile(1, "Good", std::string(sources[at]));
    }
    const std::vector<LibraryFinding> found = Findings(library.Check());
    ASSERT_EQ(found.size(), 1u) << Shown(found);
    const std::string& what = found[0].what;
    EXPECT_EQ(what.rfind("lacks " + std::to_string(removed) + " of the files its slot reads: ", 0),
              0u)
        << what;
    // The finding names files in the order of the copy list, so the last one named is at index
    // named - 1: for 10 removed that is sources[7], followed by " and 2 more". The leading
    // backslash is dropped, as in the finding.
    const std::size_t named = std::min<std::size_t>(removed, 8);
    EXPECT_NE(what.find(platform::ShownPath(std::string(sources[named - 1].substr(1)))),
              std::string::npos)
        << what;
    if (removed > 8) {
      EXPECT_EQ(what.find(platform::ShownPath(std::string(sources[8].substr(1))) + ","),
                std::string::npos)
          << what;
      EXPECT_NE(what.find(" and " + std::to_string(removed - 8) + " more"), std::string::npos)
          << what;
    } else {
      EXPECT_EQ(what.find(" more"), std::string::npos) << what;
    }
  }
}

// Files no row reads are named one by one up to twenty; past that the rest are counted, all of
// them, in whichever folders of the variant they lie.
TEST(LibraryCheckTest, FilesNoRowReadsAreNamedUpToTheirLimitAndTheRestCounted) {
  // Just under the limit, at it, one past it, and far past it.
  for (const std::size_t planted : {19u, 20u, 21u, 45u}) {
    SCOPED_TRACE(planted);
    const CheckedLibrary library;
    for (std::size_t at = 0; at < planted; ++at) {
      // Spread over folders, so that a count that stops at a folder's end shows.
      library.lib.AddVariantFile(
          1, "Good", "\\extra" + std::to_string(at % 4) + "\\x" + std::to_string(at) + ".txt", "x");
    }
    const std::vector<LibraryFinding> found = Findings(library.Check());
    std::size_t named = 0;
    std::string counted;
    for (const LibraryFinding& finding : found) {
      // The closing " it" tells a finding about one file from the counting one, whose text stops
      // at "reads".
      if (finding.what.find("no row of the slot reads it") != std::string::npos) ++named;
      if (finding.what.find("more files that no row of the slot reads") != std::string::npos) {
        counted = finding.what;
      }
    }
    EXPECT_EQ(named, std::min<std::size_t>(planted, 20));
    // With 21 planted the text is "1 more files", with 45 it is "25 more files": the wording stays
    // in the plural. Up to 20 there must be no counting finding at all.
    EXPECT_EQ(counted, planted > 20 ? std::to_string(planted - 20) +
                                          " more files that no row of the slot reads"
                                    : std::string())
        << Shown(found);
  }
}

// The files no row reads are looked for in folders three deep below the variant, no deeper.
TEST(LibraryCheckTest, FilesNoRowReadsAreLookedForThreeFoldersDeep) {
  const CheckedLibrary library;
  // Folder c is the third below the variant, so its file is found; d is the fourth, and its file
  // gives no finding whatever, not even a counted one.
  library.lib.AddVariantFile(1, "Good", "\\a\\b\\c\\deep.txt", "x");
  library.lib.AddVariantFile(1, "Good", "\\a\\b\\c\\d\\deeper.txt", "x");
  const std::vector<LibraryFinding> found = Findings(library.Check());
  ASSERT_EQ(found.size(), 1u) << Shown(found);
  EXPECT_EQ(found[0].file, "a\\b\\c\\deep.txt");
}

// Something other than a file where the slot reads one (a link, a FIFO, a folder) is named as
// such, not as missing.
TEST(LibraryCheckTest, WhatStandsWhereAFileBelongsIsNamedNotCalledMissing) {
  const char* const tail = "weapons-gfx/deserteagle.bmp";
  for (const char* kind : {"folder", "link", "fifo"}) {
    SCOPED_TRACE(kind);
    const CheckedLibrary library;
    const fs::path path = library.lib.tree.Root() / "loadout/1/Good" / tail;
    // The real file has to go first, since its place is where the folder, link or FIFO is made.
    fs::remove(path);
    const std::string made = kind;
    if (made == "folder") fs::create_directory(path);
    // A link to a folder: Wine shows no link that leads nowhere.
    fs::create_directories(library.lib.tree.Root() / "outside");
    std::string why;
    // Where the system cannot make a link or a FIFO, that kind is passed over without failing the
    // test.
    if (made == "link" && !test::MakeLink(library.lib.tree.Root() / "outside", path, true, why)) {
      continue;
    }
    if (made == "fifo" && !test::MakeFifo(path)) continue;
    const std::vector<LibraryFinding> found = Findings(library.Check());
    // One finding alone: the same path must not also be told as missing.
    ASSERT_EQ(found.size(), 1u) << Shown(found);
    EXPECT_NE(found[0].what.find("not a file of its own"), std::string::npos)
        << FindingLine(found[0]);
  }
}

// Every statistic is judged, with its line, whatever else the file holds.
TEST(LibraryCheckTest, EveryStatisticFindingIsToldWithItsLine) {
  const CheckedLibrary library;
  library.lib.AddVariantFile(1, "Good", "\\stats.ini",
                             Lines({"Damage=97", "10", "3x0", "60", "20", "99", "0", "0", "1"}));
  const std::vector<LibraryFinding> found = Findings(library.Check());
  ASSERT_EQ(found.size(), 3u) << Shown(found);
  EXPECT_NE(found[0].what.find("line 1 names its key (line 1: \"Damage=97\")"), std::string::npos)
      << Shown(found);
  EXPECT_NE(found[1].what.find("line 3 (Ammo): "), std::string::npos) << Shown(found);
  EXPECT_NE(found[2].what.find("line 6 (BulletStyle): "), std::string::npos) << Shown(found);
}

TEST(LibraryCheckTest, TheTextEndsWithTheCounts) {
  const CheckedLibrary library;
  // The missing picture is a warning, the spoilt bitmap an error. Together with the 13 warnings
  // that this small library has anyway, that makes 1 error and 14 warnings.
  library.lib.RemoveVariantFile(1, "Good", "\\1.bmp");
  library.lib.AddVariantFile(1, "Good", "\\weapons-gfx\\eagles-bullet.bmp", "no bitmap");
  const std::string text = LibraryCheckText(library.Check());
  // The line names the severity, the slot with its title, the variant and the file, then what is
  // wrong and what to do.
  EXPECT_NE(text.find("warning: slot 1 (Desert Eagles), \"Good\", " + std::string("1.bmp") +
                      ": missing — put the file in"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("1 error and 14 warnings in 2 variants checked."), std::string::npos) << text;
}

}  // namespace
}  // namespace loadout
