/*
 * Checks how library paths are derived from the executable's path, how a slot and a variant become
 * a file path, and how the mod's title and name are read from mod.ini. The path tests compare
 * plain strings; only the description test writes files, in a temporary tree.
 */
#include <gtest/gtest.h>

#include "library/install_layout.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

// The cut is by length, not at a dot, so "tool" vanishes whole. "Tool-CLI.exe" first loses ".exe"
// and then "-CLI" too, while "loadout-cli" loses just its last four characters.
TEST(LibraryRoot, DropsTheLastFourCharacters) {
  EXPECT_EQ(LibraryRootFromExecutable("C:\\Games\\Tool.exe"), "C:\\Games\\Tool");
  EXPECT_EQ(LibraryRootFromExecutable("/opt/game/loadout.bin"), "/opt/game/loadout");
  EXPECT_EQ(LibraryRootFromExecutable("/opt/game/tool"), "/opt/game/") << "whatever they are";
  EXPECT_EQ(LibraryRootFromExecutable("abcd"), "");
  EXPECT_EQ(LibraryRootFromExecutable("abc"), "abc") << "shorter paths stay";
  EXPECT_EQ(LibraryRootFromExecutable("/opt/game/loadout-cli"), "/opt/game/loadout");
  EXPECT_EQ(LibraryRootFromExecutable("C:\\Games\\Tool-CLI.exe"), "C:\\Games\\Tool")
      << "the command line tool finds the window's library";
}

TEST(LibraryRoot, FilesBesideAndInside) {
  EXPECT_EQ(ModDescriptionPath("C:\\Games\\Tool"), "C:\\Games\\Tool\\mod.ini");
  EXPECT_EQ(IconPath("C:\\Games\\Tool"), "C:\\Games\\Tool\\icon.ico");
  EXPECT_EQ(SelectionFilePath("C:\\Games\\Tool"), "C:\\Games\\Tool.ini");
}

TEST(SlotTable, FoldersAndPieces) {
  EXPECT_EQ(SlotFolderPiece(SlotAt(1)), "\\1\\");
  EXPECT_EQ(SlotFolderPiece(SlotAt(10)), "\\0\\");
  EXPECT_EQ(SlotFolderPiece(SlotAt(11)), "\\socom\\");
  EXPECT_EQ(SlotFolderPiece(SlotAt(15)), SlotFolderPiece(SlotAt(16)));
  EXPECT_EQ(VariantFilePath("R", SlotAt(2), "V", "\\2.bmp"), "R\\2\\V\\2.bmp");
  // An empty variant name still leaves its separator, hence two backslashes in a row.
  EXPECT_EQ(VariantFilePath("R", SlotAt(2), "", "\\2.bmp"), "R\\2\\\\2.bmp");
  for (int n = 1; n <= kSlotCount; ++n) EXPECT_EQ(SlotAt(n).number, n);
}

struct DescriptionCase {
  const char* what;
  const char* bytes;  // null: no file
  const char* title;
  const char* name;
};

TEST(ModDescription, TakesTheFirstTwoLinesVerbatim) {
  const DescriptionCase cases[] = {
      {"two lines", "My Mod\r\nmymod\r\nignored\r\n", "My Mod", "mymod"},
      {"one line", "Only Title\r\n", "Only Title", ""},
      {"spaces kept", " T \n  spaced name  \n", " T ", "  spaced name  "},
      {"empty title", "\r\nname", "", "name"},
      {"missing file", nullptr, "", ""},
  };
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new tree for each case keeps an earlier mod.ini from being found by the "missing file"
    // case.
    test::TempTree tree;
    if (c.bytes != nullptr) tree.Write("loadout/mod.ini", c.bytes);
    platform::OsFiles files;
    const ModDescription description = ReadModDescription(files, tree.Path() + "\\loadout");
    EXPECT_EQ(description.ModTitle, c.title);
    EXPECT_EQ(description.ModName.Text(), c.name);
  }
}

}  // namespace
}  // namespace loadout
