// What the window shows of a pack's export and import: every variant and how it went in, what was
// left out, the failures, and a long list cut with a count.
#include "pack/pack_report.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace loadout {
namespace {

TEST(PackReport, TheExportNamesWhatWasLeftOut) {
  PackExport pack;
  pack.bytes = "12345";
  pack.files = 1;
  // A default variant will do, as the text gives the number of variants and not their names.
  pack.variants.resize(1);
  EXPECT_EQ(PackExportText(pack, "/x/mix.zip"),
            "Packed 1 variant (1 file) in 5 bytes to /x/mix.zip");
  pack.leftOut = {"lib\\3\\V\\link.bmp"};
  // The path goes through ShownPath on both sides of the comparison, so the expectation holds
  // however the platform writes its separators.
  EXPECT_EQ(PackExportText(pack, "/x/mix.zip"),
            "Packed 1 variant (1 file) in 5 bytes to /x/mix.zip\n\nLeft out (1 link or special "
            "file, which Apply never reads):\n    " +
                platform::ShownPath("lib\\3\\V\\link.bmp"));
}

TEST(PackReport, TheImportListsEachVariantAndCutsALongList) {
  PackImportReport report;
  // The fields are the slots, the name in the pack, the name in the library, how the variant was
  // placed, and whether it was written. One row for each way of placing lets a single report cover
  // all three wordings.
  report.placed = {{{3}, "Mix", "Mix", PlacedAs::kAdded, false},
                   {{15, 16}, "Red", "Red", PlacedAs::kReused, false},
                   {{12}, "Quiet", "Quiet (from mix)", PlacedAs::kRenamed, false}};
  const std::string planned = PackImportText(report, true, 3);
  EXPECT_EQ(planned,
            "Would take 3 variants from the pack (1 to add, 1 to add under a new name, 1 the "
            "library has already; nothing was written):\n"
            "slot 3 (Ak-74): \"Mix\" to add\n"
            "slot 15 (Team Alpha) and slot 16 (Team Bravo): \"Red\", the library's own with the "
            "same files\n"
            "slot 12 (Combat Knife): \"Quiet\" to add as \"Quiet (from mix)\" (the library's "
            "\"Quiet\" holds other files)");
  // "Red" keeps made as false, since reusing a variant writes nothing. It still counts as taken,
  // which is how the total reaches 3.
  report.placed[0].made = report.placed[2].made = true;
  EXPECT_EQ(PackImportCounts(report, false, "mix.zip"),
            "Took 3 variants from mix.zip (1 added, 1 added under a new name, 1 the library had "
            "already)");
  const std::string cut = PackImportText(report, false, 2);
  EXPECT_NE(cut.find("\nslot 3 (Ak-74): \"Mix\" added\n"), std::string::npos) << cut;
  EXPECT_EQ(cut.find("Quiet"), std::string::npos) << cut;
  // A limit of 2 shows "Mix" and "Red" and leaves one of three over. Searching from the last
  // newline proves that the count is the final line.
  EXPECT_EQ(cut.substr(cut.rfind('\n')), "\n... and 1 more") << cut;

  report.failures = {{"lib\\12\\Quiet (from mix)", "disk full"}};
  // A variant that was to be added but was not made counts as a failure: "Mix" added and "Red"
  // reused give 2 of 3.
  report.placed[2].made = false;
  const std::string failed = PackImportText(report, false, 3);
  // The first blank line parts the list from the failures, which are checked below by fragments
  // alone.
  EXPECT_EQ(failed.substr(0, failed.find("\n\n")),
            "Took 2 of 3 variants from the pack (1 added, 1 the library had already, 1 not "
            "added):\n"
            "slot 3 (Ak-74): \"Mix\" added\n"
            "slot 15 (Team Alpha) and slot 16 (Team Bravo): \"Red\", the library's own with the "
            "same files\n"
            "slot 12 (Combat Knife): \"Quiet\" not added as \"Quiet (from mix)\" (the library's "
            "\"Quiet\" holds other files)");
  EXPECT_EQ(failed.find("more"), std::string::npos) << failed;
  EXPECT_NE(failed.find("\n\nImport could not write everything:"), std::string::npos) << failed;
  EXPECT_NE(failed.find("disk full"), std::string::npos) << failed;

  // A second import of the same pack finds every variant in the library and adds none.
  for (PlacedVariant& placed : report.placed) placed.how = PlacedAs::kReused;
  // The made flag of "Mix" is still set from before, yet the counts below show no addition: a
  // reused variant is counted by how it was placed. Groups with a count of zero are left out of
  // the brackets.
  report.failures.clear();
  EXPECT_EQ(PackImportCounts(report, false, "the pack"),
            "Took 3 variants from the pack (3 the library had already)");
  report.placed.clear();
  EXPECT_EQ(PackImportCounts(report, true, "the pack"),
            "Would take 0 variants from the pack (nothing was written)");

  // A refusal replaces the whole text, counts and list included.
  report.refusal = "the pack is refused: no manifest";
  EXPECT_EQ(PackImportText(report, true, 3),
            "the pack is refused: no manifest; nothing was written");
}

TEST(PackReport, APacksOriginIsItsFileNameWithoutTheExtension) {
  // Both kinds of slash end the folder part, whatever the platform. Only the last dot starts the
  // extension, so "mix.v2.zip" keeps "mix.v2", and a dot at the very start belongs to the name.
  const struct {
    const char* path;
    const char* origin;
  } cases[] = {{"/home/a/shared mix.zip", "shared mix"},
               {"C:\\packs\\mix.v2.zip", "mix.v2"},
               {"mix", "mix"},
               {"/a/.hidden", ".hidden"}};
  for (const auto& c : cases) EXPECT_EQ(PackOrigin(c.path), c.origin) << c.path;
}

}  // namespace
}  // namespace loadout
