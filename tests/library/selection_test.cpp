/*
 * Checks the selection file: sixteen variant names, one per line in slot order, then a line for
 * the useModifiedWeapons flag. WriteSelectionFile and ReadSelectionFile work on the file beside
 * the library root and are checked apart and as a round trip. ReadSelectionFile is lenient about
 * short, long and missing files, while ReadSelectionFrom, used for presets, refuses a file of the
 * wrong shape.
 */
#include <gtest/gtest.h>

#include "library/install_layout.h"
#include "library/selection.h"
#include "platform/os_files.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

// GoogleTest builds a new fixture object for each test, so each starts with its own tree; within
// one test, a later write replaces loadout.ini.
class SelectionFileTest : public ::testing::Test {
 protected:
  std::string Root() const { return tree.Path() + "\\loadout"; }
  // tickedBefore sets the flag before reading, since the reader can turn it on but leaves it alone
  // otherwise. Without it, a test could not tell "left as it was" from "read as off".
  ModSelection Read(bool tickedBefore = false) {
    ModSelection selection;
    selection.useModifiedWeapons = tickedBefore;
    platform::OsFiles files;
    ReadSelectionFile(files, Root(), selection);
    return selection;
  }
  test::TempTree tree;
};

TEST_F(SelectionFileTest, WritesSeventeenCrlfLines) {
  ModSelection selection;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    selection.Variant(slot) = "v" + std::to_string(slot);
  // An empty name must still take up its line. If it were left out, the names of slots 4 to 16 and
  // the flag would each move up one line.
  selection.Variant(3) = "";
  selection.Variant(4) = " spaced ";
  selection.useModifiedWeapons = true;
  platform::OsFiles files;
  ASSERT_TRUE(WriteSelectionFile(files, Root(), selection).Done());
  EXPECT_EQ(tree.Read("loadout.ini"),
            "v1\r\nv2\r\n\r\n spaced \r\nv5\r\nv6\r\nv7\r\nv8\r\nv9\r\nv10\r\nv11\r\nv12\r\nv13\r\n"
            "v14\r\nv15\r\nv16\r\n1\r\n");
  selection.useModifiedWeapons = false;
  ASSERT_TRUE(WriteSelectionFile(files, Root(), selection).Done());
  EXPECT_EQ(tree.Read("loadout.ini").substr(tree.Read("loadout.ini").size() - 3), "0\r\n");
}

TEST_F(SelectionFileTest, RoundTrip) {
  ModSelection written;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    written.Variant(slot) = "Name " + std::to_string(slot);
  written.Variant(7) = "";
  written.useModifiedWeapons = true;
  platform::OsFiles files;
  ASSERT_TRUE(WriteSelectionFile(files, Root(), written).Done());
  const ModSelection read = Read();
  EXPECT_EQ(read.variants, written.variants);
  EXPECT_TRUE(read.useModifiedWeapons);
}

TEST_F(SelectionFileTest, MissingFileGivesEmptyNamesAndLeavesTheFlag) {
  const ModSelection unticked = Read(false);
  for (const auto [slot, v] : unticked.variants) EXPECT_EQ(v, "") << slot;
  EXPECT_FALSE(unticked.useModifiedWeapons);
  EXPECT_TRUE(Read(true).useModifiedWeapons) << "the reader never clears the flag";
}

TEST_F(SelectionFileTest, ShortAndLongFiles) {
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "n" + std::to_string(i) + "\r\n";
  tree.Write("loadout.ini", ten);
  ModSelection read = Read();
  EXPECT_EQ(read.Variant(10), "n10");
  for (int slot = 11; slot <= kSlotCount; ++slot) EXPECT_EQ(read.Variant(slot), "") << slot;
  EXPECT_FALSE(read.useModifiedWeapons);

  std::string twenty;
  for (int i = 1; i <= 16; ++i) twenty += "n" + std::to_string(i) + "\n";
  twenty += "1\n1\nextra\nmore\n";
  tree.Write("loadout.ini", twenty);
  read = Read();
  EXPECT_EQ(read.Variant(16), "n16");
  EXPECT_TRUE(read.useModifiedWeapons);
}

TEST_F(SelectionFileTest, OnlyAnExactOneTicksTheFlag) {
  for (const char* line17 : {"1 ", " 1", "0", "", "yes", "01", "1\x1a"}) {
    std::string text(16, '\n');
    text += line17;
    text += "\r\n";
    tree.Write("loadout.ini", text);
    EXPECT_EQ(Read().useModifiedWeapons, std::string(line17) == "1\x1a") << '"' << line17 << '"';
  }
  tree.Write("loadout.ini", std::string(16, '\n') + "0\r\n");
  EXPECT_TRUE(Read(true).useModifiedWeapons) << "\"0\" does not clear a ticked flag";
}

// A preset must be shaped like a selection file to the end: sixteen names, 0 or 1, and nothing
// after but empty lines. Anything else is refused and the selection is left as it was.
TEST_F(SelectionFileTest, APresetIsShapedLikeASelectionFileToItsEnd) {
  std::string names;
  for (int i = 1; i <= 16; ++i) names += "n" + std::to_string(i) + "\r\n";
  const struct {
    const char* after;  // what follows the sixteen names
    bool taken;
  } cases[] = {
      {"1\r\n", true},
      {"0", true},
      {"1\r\n\r\n\r\n", true},
      {"1\r\njunk\r\n", false},
      {"1\r\n\r\njunk\r\n", false},
      {"1\r\n\r\n\r\n\r\njunk", false},
      {"2\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    tree.Write("preset.txt", names + c.after);
    ModSelection selection;
    selection.Variant(1) = "before";
    platform::OsFiles files;
    EXPECT_EQ(ReadSelectionFrom(files, tree.Path() + "\\preset.txt", selection).Done(), c.taken);
    // A refused preset must not leave a half-filled selection, so slot 1 keeps "before" even
    // though the file's first sixteen lines were good names.
    EXPECT_EQ(selection.Variant(1), c.taken ? "n1" : "before");
  }
}

}  // namespace
}  // namespace loadout
