/*
 * Checks the words shown for a chosen variant and for the outcome of an Apply, from values built
 * in memory. One test compares a variant with the applied one and reads the resulting lines by
 * position. The others fill an ApplyReport by hand, as an Apply would, and compare the text made
 * from it. The limits passed in count listed lines, and whatever is cut off is told as a number.
 */
#include <gtest/gtest.h>

#include "apply/apply_words.h"
#include "library/variant_info.h"
#include "platform/text.h"

namespace loadout {
namespace {

using platform::ShownPath;

// An empty statistic is the game's default, and says so; only a value that differs from the
// applied variant's shows what it was.
TEST(ReportText, VariantSummaryShowsDefaultsAndWhatChanged) {
  const VariantInfo applied{"AK-74", {"114", "", "40", "", "", "", "", "", ""}, {}};
  const VariantInfo chosen{"AK-74 Desert", {"125", "", "40", "", "", "", "", "", "0.5"}, {}};
  const std::vector<SummaryLine> lines = VariantSummary(3, chosen, &applied);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].value, "AK-74 Desert");
  EXPECT_EQ(lines[1].label, "Damage");
  EXPECT_EQ(lines[1].before, "114");
  EXPECT_TRUE(lines[1].changed);
  EXPECT_EQ(lines[2].value, "(default)");
  EXPECT_FALSE(lines[2].changed);
  EXPECT_FALSE(lines[3].changed);
  EXPECT_EQ(lines[9].before, "(default)");
  EXPECT_EQ(lines[9].value, "0.5");
  // Without statistics only the name line is left, and a null applied variant means there is
  // nothing to compare with.
  EXPECT_EQ(VariantSummary(15, VariantInfo{"Red", {}, {}}, nullptr).size(), 1u);
}

TEST(ReportText, LackingFilesAreGroupedBySlotAndCutWithACount) {
  ApplyReport report;
  ModSelection selection;
  EXPECT_EQ(LackingText(report, selection, 40), "The chosen variants hold every file.");
  // The assignment has to reach the selection's own strings although the pair is taken by value;
  // otherwise the header below would name more slots than the two emptied here.
  for (auto [slot, variant] : selection.variants) variant = "V";
  selection.Variant(1) = "";
  selection.Variant(2) = "MP";
  selection.Variant(15) = "Red";
  selection.Variant(16) = "";
  report.Lacks(1, "\\1.bmp");
  report.Lacks(2, "\\sfx\\mp5-fire.wav");
  report.Lacks(2, "\\stats.ini", "not a regular file");
  report.Lacks(15, "\\gostek-gfx\\klata.bmp");
  report.Lacks(16, "\\pic.bmp");
  // Slots 1 and 16 have no variant, so their entries drop out of the count: five files are noted
  // above, but the header tells of 3.
  report.NoteSlotsWithoutVariant(selection.variants);
  const std::string header =
      "The chosen variants lack 3 files; the mod keeps an earlier copy of each, or none:\n"
      "Desert Eagles: no variant chosen\nTeam Bravo: no variant chosen";
  EXPECT_EQ(LackingText(report, selection, 40), header + "\nHK MP5 (MP), 2 files:\n    " +
                                                    ShownPath("sfx\\mp5-fire.wav") +
                                                    "\n    stats.ini (not a regular file)\n"
                                                    "Team Alpha (Red), 1 file:\n    " +
                                                    ShownPath("gostek-gfx\\klata.bmp"));
  EXPECT_EQ(LackingText(report, selection, 1), header + "\n... and 3 more files")
      << "a heading alone does not fit";
  // Two lines hold the MP5 heading and its first file, which leaves stats.ini and klata.bmp as the
  // 2 more. The header lines do not use up the limit.
  EXPECT_EQ(LackingText(report, selection, 2), header + "\nHK MP5 (MP), 2 files:\n    " +
                                                   ShownPath("sfx\\mp5-fire.wav") +
                                                   "\n... and 2 more files");
  EXPECT_EQ(LackingText(report, selection, 0), header + "\n... and 3 more files");
  // A clean Apply removed what earlier variants left: the words follow it.
  const std::string clean = LackingText(report, selection, 0, true);
  EXPECT_EQ(clean.find("the mod keeps"), std::string::npos) << clean;
  EXPECT_NE(clean.find("copy of each was removed"), std::string::npos) << clean;

  ApplyReport onlyEmpty;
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
  // Below, at and past the count it lists.
  for (const std::size_t most : {12, 2}) {
    EXPECT_EQ(FailuresText(report.failures, most),
              "Apply could not write everything:\n" + a + "\n" + b);
  }
  // No group heading takes up a line here, so a limit of 1 still lists one failure.
  EXPECT_EQ(FailuresText(report.failures, 1),
            "Apply could not write everything:\n" + a + "\n... and 1 more");
  report.refusal = "The mod name in mod.ini (its second line) is empty.";
  EXPECT_EQ(RefusalText(report),
            "The mod name in mod.ini (its second line) is empty. Nothing was written.");
}

}  // namespace
}  // namespace loadout
