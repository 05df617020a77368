/*
 * Checks the rows CopyListFor gives for each slot, where a row pairs a source file with its
 * destination in the game. Some tests walk slots 1 to kSlotCount for what holds over the whole
 * table: distinct targets, the same rows in the same order as test::kCopyRows, the table on the
 * library page and the longest destination. The others pin slots with unusual rows: 2, 15 and 16.
 * No file is copied, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "library/copy_lists.h"
#include "library/game_layout.h"
#include "library/slot_table.h"
#include "platform/files.h"
#include "platform/process.h"

namespace loadout {
namespace test {
extern const std::string kCopyRows;  // tests/data/copy_rows.tsv: slot, source, destination
}  // namespace test
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for bytes above 127.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The counts per slot are the golden table's to fix (below); here, what holds across slots.
TEST(CopyLists, DistinctTargets) {
  std::set<std::string> targets;  // the game's file system ignores case, so compare folded
  std::size_t rows = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (const CopyRow& row : CopyListFor(slot)) {
      EXPECT_EQ(row.source.front(), '\\');
      EXPECT_EQ(row.destination.front(), '\\');
      targets.insert(Lower(row.destination));
      ++rows;
    }
  }
  // The set drops repeats, so its size equals the row count only if no two folded destinations are
  // equal.
  EXPECT_EQ(targets.size(), rows) << "no two rows write the same file";
}

TEST(CopyLists, EveryRowAsTheGoldenTableHasIt) {
  // One stream runs through all slots, so the golden lines must stand in slot order and, within a
  // slot, in row order.
  std::istringstream golden(test::kCopyRows);
  std::string line;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    int row = 0;
    for (const CopyRow& copy : CopyListFor(slot)) {
      ++row;
      ASSERT_TRUE(std::getline(golden, line)) << "the golden table ends before slot " << slot;
      std::ostringstream ours;
      ours << slot << '\t' << copy.source << '\t' << copy.destination;
      EXPECT_EQ(ours.str(), line) << "slot " << slot << ", row " << row;
    }
  }
  EXPECT_FALSE(std::getline(golden, line)) << "the golden table has more rows: " << line;
}

// The library page's table of the files each slot reads is the copy rows' own, so that it cannot
// drift.
TEST(CopyLists, TheLibraryPagesTableOfFilesIsTheRows) {
  std::string table =
      "| slot | weapon or team | folder | files a variant holds |\n|---|---|---|---|\n";
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const WeaponSlot& at = SlotAt(slot);
    table += "| " + std::to_string(slot) + " | " + std::string(at.weapon) + " | `" +
             std::string(at.folder) + "` | ";
    std::string files;
    std::set<std::string_view> listed;  // a file that two rows read is listed once
    for (const CopyRow& row : CopyListFor(slot)) {
      if (!listed.insert(row.source).second) continue;
      // substr(1) cuts the leading backslash: "\weapons-gfx\fire2.bmp" is listed as
      // `weapons-gfx\fire2.bmp`.
      files += (files.empty() ? "`" : ", `") + std::string(row.source.substr(1)) + "`";
    }
    if (IsWeaponSlot(slot)) files += ", `name.txt`, `stats.ini`";
    table += files + " |\n";
  }
  std::ifstream page(LOADOUT_LIBRARY_PAGE, std::ios::binary);
  if (!page && platform::IsWindows()) GTEST_SKIP() << "the library page is out of reach here";
  ASSERT_TRUE(page) << LOADOUT_LIBRARY_PAGE;
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  // The table must occur as one unbroken block. The page is read in binary, so its line ends must
  // be bare "\n" to match.
  EXPECT_NE(text.find(table), std::string::npos) << "the library page's table should read:\n"
                                                 << table;
}

TEST(CopyLists, TheLongestDestinationIsTheOneTheModNameRuleAllowsFor) {
  std::size_t longest = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    for (const CopyRow& row : CopyListFor(slot))
      longest = std::max(longest, row.destination.size());
  }
  // Equality guards both ways: a longer row would let a mod name through whose paths pass the
  // limit, a shorter one would refuse names that fit.
  EXPECT_EQ(longest, kLongestModFileTail);
}

TEST(CopyLists, RowsThatReadOneFileTwice) {
  std::multiset<std::string_view> mp5Sources;
  for (const CopyRow& row : CopyListFor(2)) mp5Sources.insert(row.source);
  EXPECT_EQ(mp5Sources.count("\\weapons-gfx\\fire2.bmp"), 2u);
  EXPECT_EQ(mp5Sources.count("\\weapons-gfx\\mp5-fire.bmp"), 0u);

  for (const int team : {15, 16}) {
    const auto& rows = CopyListFor(team);
    const auto metal = std::find_if(rows.begin(), rows.end(), [](const CopyRow& r) {
      return Lower(r.destination).find("\\metal.bmp") != std::string::npos;
    });
    ASSERT_NE(metal, rows.end());
    EXPECT_EQ(metal->source, "\\Gostek-gfx\\cygaro2.bmp");
    std::set<std::string_view> sources;
    for (const CopyRow& row : rows) sources.insert(row.source);
    EXPECT_EQ(sources.size(), 61u);
  }
}

TEST(CopyLists, TeamBravoWritesBelowTeam2InBothSpellings) {
  int upper = 0;
  int lower = 0;
  for (const CopyRow& row : CopyListFor(16)) {
    // rfind with position 0 can match only at the start, so this is a prefix test. It minds case,
    // so a row counts for one spelling at most.
    if (row.destination.rfind("\\gostek-gfx\\Team2\\", 0) == 0) ++upper;
    if (row.destination.rfind("\\gostek-gfx\\team2\\", 0) == 0) ++lower;
  }
  EXPECT_EQ(upper, 60);
  EXPECT_EQ(lower, 2);
}

}  // namespace
}  // namespace loadout
