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
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

std::string Lines(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  std::string text;
  for (const char* line : lines) text += std::string(line) + end;
  return text;
}

const std::string kNineValues = Lines({"1.5", "10", "30", "60", "20", "1", "0", "0", "1"});

// A library whose variants hold real pictures: slot 1 "Good" and the teams' "Look", with
// "mod.ini" and "icon.ico".
struct CheckedLibrary {
  CheckedLibrary() {
    AddVariant(1, "Good");
    AddVariant(15, "Look");
    lib.tree.Write("loadout/mod.ini", "Sample\r\nsample\r\n");
    lib.tree.Write("loadout/icon.ico", test::SmallIcon());
  }
  void AddVariant(int slot, const std::string& variant, const std::string& under = {}) const {
    const std::string folder = under.empty() ? variant : variant + "/" + under;
    for (int other : {slot, slot == 15 ? 16 : slot}) {
      for (const CopyRow& row : CopyListFor(other)) {
        const bool bitmap =
            row.source.size() > 4 && row.source.substr(row.source.size() - 4) == ".bmp";
        lib.AddVariantFile(slot, folder, row.source, bitmap ? test::SmallBitmap() : "sound");
      }
    }
    if (IsWeaponSlot(slot)) {
      lib.AddVariantFile(slot, folder, "\\name.txt", "Good gun\r\n");
      lib.AddVariantFile(slot, folder, "\\stats.ini", kNineValues);
    } else {
      lib.AddVariantFile(slot, folder, "\\pic.bmp", test::SmallBitmap());
    }
  }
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
    if (finding.what.find("the slot's folder is missing") == std::string::npos) {
      found.push_back(finding);
    }
  }
  return found;
}

std::string Shown(const std::vector<LibraryFinding>& findings) {
  std::string text;
  for (const LibraryFinding& finding : findings) text += FindingLine(finding) + "\n";
  return text;
}

TEST(LibraryCheckTest, ALibraryWithoutMistakesHasNoFindings) {
  const CheckedLibrary library;
  const LibraryCheckReport report = library.Check();
  EXPECT_EQ(Shown(Findings(report)), "");
  EXPECT_EQ(report.variants, 2);
  // Fourteen slots have no folder: warnings, not errors.
  EXPECT_EQ(report.Count(false), 13);
  EXPECT_EQ(report.Count(true), 0);
}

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
  const auto stats = [](const std::string& content) {
    return [content](const CheckedLibrary& l) {
      l.lib.AddVariantFile(1, "Good", "\\stats.ini", content);
    };
  };
  const Mistake mistakes[] = {
      {"a folder that is no slot",
       [](const CheckedLibrary& l) {
         l.lib.tree.Write("loadout/minigun/Gold/0.bmp", test::SmallBitmap());
       },
       false, 0, "", "", "\"minigun\": not a slot folder; the slots are 1, 2, 3"},
      {"a variant one level too deep",
       [](const CheckedLibrary& l) { l.AddVariant(1, "Green", "Green"); }, true, 1, "Green", "",
       "the files may be one level down, in \"Green\""},
      {"a file missing",
       [](const CheckedLibrary& l) {
         l.lib.RemoveVariantFile(1, "Good", "\\sfx\\deserteagle-fire.wav");
       },
       true, 1, "Good", "sfx\\deserteagle-fire.wav", "missing"},
      {"a PNG saved as a bitmap",
       [](const CheckedLibrary& l) {
         l.lib.AddVariantFile(1, "Good", "\\1.bmp", "\x89PNG\r\n\x1a\n0000IHDR and the rest");
       },
       true, 1, "Good", "1.bmp", "not a bitmap"},
      {"a bitmap cut short",
       [](const CheckedLibrary& l) {
         l.lib.AddVariantFile(1, "Good", "\\weapons-gfx\\eagles-bullet.bmp",
                              test::SmallBitmap().substr(0, 60));
       },
       true, 1, "Good", "weapons-gfx\\eagles-bullet.bmp", "the pixels are cut short"},
      {"a team without its preview",
       [](const CheckedLibrary& l) { l.lib.RemoveVariantFile(15, "Look", "\\pic.bmp"); }, true, 15,
       "Look", "pic.bmp", "missing"},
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
       "9 line(s) such as \"Damage=97\" name their key; the file holds values only — write the "
       "values alone, one per line, in this order: Damage, FireInterval, Ammo"},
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
    const CheckedLibrary library;
    mistake.make(library);
    const LibraryCheckReport report = library.Check();
    const std::vector<LibraryFinding> found = Findings(report);
    ASSERT_EQ(found.size(), 1u) << Shown(found);
    const LibraryFinding& finding = found.front();
    EXPECT_EQ(finding.error, mistake.error) << Shown(found);
    EXPECT_EQ(finding.slot, mistake.slot);
    EXPECT_EQ(finding.variant, mistake.variant);
    EXPECT_EQ(finding.file, mistake.file);
    EXPECT_NE(FindingLine(finding).find(mistake.said), std::string::npos) << FindingLine(finding);
    EXPECT_FALSE(finding.todo.empty());
  }
}

TEST(LibraryCheckTest, TheTextEndsWithTheCounts) {
  const CheckedLibrary library;
  library.lib.RemoveVariantFile(1, "Good", "\\1.bmp");
  EXPECT_NE(LibraryCheckText(library.Check())
                .find("error: slot 1 (Desert Eagles), \"Good\", " + std::string("1.bmp") +
                      ": missing — put the file in"),
            std::string::npos);
  EXPECT_NE(
      LibraryCheckText(library.Check()).find("1 error and 13 warnings in 2 variants checked."),
      std::string::npos);
}

}  // namespace
}  // namespace loadout
