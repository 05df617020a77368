/*
 * Checks the wording that turns an ApplyReport into text for the user: files the variants lack,
 * writes that failed and an Apply that was refused. The reports are filled by hand, so no files
 * are touched. Expected paths go through ShownPath, as the texts' own do, which leaves the form of
 * a shown path out of these tests.
 */
#include <gtest/gtest.h>

#include "assembly/report_text.h"
#include "platform/text.h"

namespace loadout {
namespace {

using platform::ShownPath;

TEST(ReportText, LackingFilesAreGroupedBySlotAndCutWithACount) {
  ApplyReport report;
  ModSelection selection;
  EXPECT_EQ(LackingText(report, selection, 40), "The chosen variants hold every file.");
  // The assignment has to reach the selection itself, although the pair is taken by value:
  // otherwise the other slots would stay empty and be listed as having no variant chosen.
  for (auto [slot, variant] : selection.variants) variant = "V";
  selection.Variant(1) = "";
  selection.Variant(2) = "MP";
  selection.Variant(15) = "Red";
  selection.Variant(16) = "";
  // Five lacks are noted, but those of slots 1 and 16, which have no variant, are left out of the
  // count: 5 - 2 gives the 3 in the header. These slots get a line of their own instead.
  report.Lacks(1, "\\1.bmp");
  report.Lacks(2, "\\sfx\\mp5-fire.wav");
  report.Lacks(2, "\\stats.ini", "not a regular file");
  report.Lacks(15, "\\gostek-gfx\\klata.bmp");
  report.Lacks(16, "\\pic.bmp");
  report.NoteSlotsWithoutVariant(selection.variants);
  const std::string header =
      "The chosen variants lack 3 files; the mod keeps an earlier copy of each, or none:\n"
      "Desert Eagles: no variant chosen\nTeam Bravo: no variant chosen";
  EXPECT_EQ(LackingText(report, selection, 40), header + "\nHK MP5 (MP), 2 files:\n    " +
                                                    ShownPath("sfx\\mp5-fire.wav") +
                                                    "\n    stats.ini (not a regular file)\n"
                                                    "Team Alpha (Red), 1 file:\n    " +
                                                    ShownPath("gostek-gfx\\klata.bmp"));
  // The limit counts headings and files together, but not the header or the closing count. With 1,
  // the heading would use up the only line and name no file, so it is dropped and 3 files remain;
  // with 2, the heading and one file fit and 2 remain.
  EXPECT_EQ(LackingText(report, selection, 1), header + "\n... and 3 more files")
      << "a heading alone does not fit";
  EXPECT_EQ(LackingText(report, selection, 2), header + "\nHK MP5 (MP), 2 files:\n    " +
                                                   ShownPath("sfx\\mp5-fire.wav") +
                                                   "\n... and 2 more files");
  EXPECT_EQ(LackingText(report, selection, 0), header + "\n... and 3 more files");
  // A clean Apply removed what earlier variants left: the words follow it.
  const std::string clean = LackingText(report, selection, 0, true);
  EXPECT_EQ(clean.find("the mod keeps"), std::string::npos) << clean;
  EXPECT_NE(clean.find("copy of each was removed"), std::string::npos) << clean;

  ApplyReport onlyEmpty;
  // The one file noted belongs to a slot without a variant, so the count is 0 and the text opens
  // as if nothing were lacking, yet still names the slots left empty.
  onlyEmpty.Lacks(16, "\\pic.bmp");
  onlyEmpty.NoteSlotsWithoutVariant(selection.variants);
  EXPECT_EQ(onlyEmpty.LackingCount(), 0u);
  EXPECT_EQ(LackingText(onlyEmpty, selection, 40),
            "The chosen variants hold every file.\nDesert Eagles: no variant chosen\n"
            "Team Bravo: no variant chosen");
}

TEST(ReportText, FailuresAndRefusal) {
  ApplyReport report;
  report.Fail("mods\\m\\a.bmp", "Disk full");
  report.Fail("mods\\m\\b.bmp", "Disk full");
  const std::string a = ShownPath("mods\\m\\a.bmp") + ": Disk full";
  const std::string b = ShownPath("mods\\m\\b.bmp") + ": Disk full";
  EXPECT_EQ(FailuresText(report.failures, 12),
            "Apply could not write everything:\n" + a + "\n" + b);
  EXPECT_EQ(FailuresText(report.failures, 1),
            "Apply could not write everything:\n" + a + "\n... and 1 more");
  report.refusal = "The mod name in mod.ini (its second line) is empty.";
  EXPECT_EQ(RefusalText(report),
            "The mod name in mod.ini (its second line) is empty. Nothing was written.");
}

}  // namespace
}  // namespace loadout
