#include <gtest/gtest.h>

#include "assembly/report_text.h"

namespace loadout {
namespace {

TEST(ReportText, LackingFilesAreNamedByWeaponAndVariantAndCut) {
  ApplyReport report;
  ModSelection selection;
  EXPECT_EQ(LackingText(report, selection, 40), "The chosen variants hold every file.");
  selection.Variant(2) = "MP";
  selection.Variant(15) = "Red";
  report.Lacks(2, "\\sfx\\mp5-fire.wav");
  report.Lacks(2, "\\stats.ini", "not a regular file");
  report.Lacks(15, "\\gostek-gfx\\klata.bmp");
  EXPECT_EQ(LackingText(report, selection, 40),
            "The chosen variants lack 3 files; the mod keeps an earlier copy of each, or none:\n"
            "HK MP5 (MP): sfx\\mp5-fire.wav\n"
            "HK MP5 (MP): stats.ini (not a regular file)\n"
            "Team Alpha (Red): gostek-gfx\\klata.bmp");
  EXPECT_EQ(LackingText(report, selection, 1),
            "The chosen variants lack 3 files; the mod keeps an earlier copy of each, or none:\n"
            "HK MP5 (MP): sfx\\mp5-fire.wav\n"
            "... and 2 more");
}

TEST(ReportText, FailuresAndRefusal) {
  ApplyReport report;
  report.Fail("mods\\m\\a.bmp", "Disk full");
  report.Fail("mods\\m\\b.bmp", "Disk full");
  EXPECT_EQ(
      FailuresText(report, 12),
      "Apply could not write everything:\nmods\\m\\a.bmp: Disk full\nmods\\m\\b.bmp: Disk full");
  EXPECT_EQ(FailuresText(report, 1),
            "Apply could not write everything:\nmods\\m\\a.bmp: Disk full\n... and 1 more");
  report.refusal = "The mod name in mod.ini (its second line) is empty.";
  EXPECT_EQ(RefusalText(report),
            "The mod name in mod.ini (its second line) is empty. Nothing was written.");
}

}  // namespace
}  // namespace loadout
