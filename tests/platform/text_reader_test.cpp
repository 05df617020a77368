/*
 * Writes small files into a temporary folder, opens them through OsFiles::OpenText and checks what
 * the returned TextReader gives line by line. NextLine returns "" both for an empty line and once
 * nothing more can be read, so IsOpen and Problem are what tell a missing file or an overlong line
 * from a short text. A table of contents and expected lines drives the first test; the others
 * cover files that cannot be opened, the path length limit and a reader moved half-way. The text
 * helpers TrimReason and ShownPath are checked at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/os_files.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/temp_tree.h"

namespace loadout::platform {
namespace {

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;  // the first lines read, then two more that must be empty
};

// A hex escape swallows all hex digits after it, so "\x1a" ends its own literal before "cd" or
// "b". Contents with a NUL pass their length, or the string would stop there. After 4095
// characters the "\r" is byte 4096 and its "\n" byte 4097.
std::vector<ReadCase> ReadCases() {
  const std::string thousand(1000, 'x');
  return {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf only", "a\nb\n", {"a", "b"}},
      {"lone cr dropped", "a\rb\r\nc", {"ab", "c"}},
      {"cr before end of file dropped", "a\r", {"a"}},
      {"cr cr lf", "a\r\r\nb", {"a", "b"}},
      {"no final line end", "last", {"last"}},
      {"empty lines kept", "\r\n\nx", {"", "", "x"}},
      {"byte 26 ends the text",
       std::string("ab\x1a"
                   "cd\nef",
                   8),
       {"ab"}},
      {"byte 26 at line start",
       std::string("a\n\x1a"
                   "b\n",
                   5),
       {"a", ""}},
      {"spaces and tabs kept", " a\t \r\n", {" a\t "}},
      {"nul bytes kept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
      {"1000 characters", thousand + "\r\nz", {thousand, "z"}},
      {"line across buffer", std::string(10000, 'q') + "\r\nz", {std::string(10000, 'q'), "z"}},
      {"crlf split across buffer", std::string(4095, 'q') + "\r\nz", {std::string(4095, 'q'), "z"}},
      {"empty file", "", {}},
      {"a line at the longest",
       std::string(kMaxLineLength, 'm') + "\r\nz",
       {std::string(kMaxLineLength, 'm'), "z"}},
      {"a line one past the longest", std::string(kMaxLineLength + 1, 'm') + "\r\nz", {""}},
  };
}

TEST(TextReader, ReadsLinesByTheTextFileRules) {
  test::TempTree tree;
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.what);
    tree.Write("in.txt", c.bytes);
    OsFiles files;
    TextReader reader = files.OpenText(tree.Path() + "\\in.txt");
    ASSERT_TRUE(reader.IsOpen());
    for (const std::string& expected : c.lines) EXPECT_EQ(reader.NextLine(), expected);
    // These reads also prove that text behind byte 26 stays unread: after "ab" comes "", not "ef".
    EXPECT_EQ(reader.NextLine(), "");
    EXPECT_EQ(reader.NextLine(), "");
    // Only a line past the longest is a problem, and the rest of the file reads as empty lines.
    EXPECT_EQ(reader.Problem().empty(), std::string(c.what) != "a line one past the longest")
        << reader.Problem();
  }
}

TEST(TextReader, MissingFileReadsAsEmptyLines) {
  test::TempTree tree;
  OsFiles files;
  TextReader reader = files.OpenText(tree.Path() + "\\absent.txt");
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.NextLine(), "");
  EXPECT_EQ(reader.NextLine(), "");
}

TEST(TextReader, FolderReadsAsEmptyLines) {
  test::TempTree tree;
  tree.MakeFolder("dir");
  OsFiles files;
  // On Linux a folder can be opened for reading and only the read fails, so a successful open call
  // alone must not count as open.
  EXPECT_FALSE(files.OpenText(tree.Path() + "\\dir").IsOpen());
}

// A path of 259 characters opens; one of 260 counts as a file that cannot be opened.
TEST(TextReader, PathsOf260CharactersCannotBeOpened) {
  test::TempTree tree;
  const std::string base = tree.Path() + "\\";
  // Keeps the base below 240 characters: at least 20 are left for the relative part, and the
  // unsigned subtractions below cannot wrap.
  ASSERT_LT(base.size() + 10, 250u) << "temporary folder too deep for this test";
  for (const std::size_t length : {std::size_t{259}, std::size_t{260}}) {
    // Long paths are split into folders so that no name passes the OS's own limit for one name.
    std::size_t rest = length - base.size();
    std::string relative;
    // Each turn spends 100 characters, 99 on a folder name and one on its slash. With a base of 40
    // and a length of 259, 219 becomes 119, then 19: two folders, then 15 times "n" and ".txt".
    while (rest > 105) {
      relative += std::string(99, 'd') + "/";
      rest -= 100;
    }
    relative += std::string(rest - 4, 'n') + ".txt";
    // The file is made at both lengths, so at 260 it is the length that keeps it from opening, not
    // its absence.
    tree.Write(relative, "hello\r\n");
    std::string joined = base + relative;
    for (char& c : joined) {
      if (c == '/') c = '\\';
    }
    ASSERT_EQ(joined.size(), length);
    OsFiles files;
    TextReader reader = files.OpenText(joined);
    EXPECT_EQ(reader.IsOpen(), length == 259) << length;
    EXPECT_EQ(reader.NextLine(), length == 259 ? "hello" : "") << length;
  }
}

TEST(TextReader, MovedReaderKeepsItsPlace) {
  test::TempTree tree;
  tree.Write("in.txt", "one\ntwo\nthree\n");
  OsFiles files;
  TextReader first = files.OpenText(tree.Path() + "\\in.txt");
  EXPECT_EQ(first.NextLine(), "one");
  TextReader second = std::move(first);
  // Getting "two" shows that the position in the text moved along with the reader.
  EXPECT_EQ(second.NextLine(), "two");
  EXPECT_EQ(second.NextLine(), "three");
}

TEST(TrimReason, CutsTrailingBlanksAndPeriods) {
  // The period stands before a blank and a line end, so cutting only one kind of character would
  // leave it in place.
  EXPECT_EQ(TrimReason("The system cannot find the file specified. \r\n"),
            "The system cannot find the file specified");
  EXPECT_EQ(TrimReason("Access denied..."), "Access denied");
  EXPECT_EQ(TrimReason(""), "");
}

// Paths are shown with the system's own separator alone, also one a file dialog gave with "/".
TEST(ShownPath, UsesTheSystemsSeparatorAlone) {
  if (IsWindows()) {
    EXPECT_EQ(ShownPath("Z:/tmp/mix\\pack.zip"), "Z:\\tmp\\mix\\pack.zip");
  } else {
    EXPECT_EQ(ShownPath("mods\\mymod/a.bmp"), "mods/mymod/a.bmp");
  }
}

}  // namespace
}  // namespace loadout::platform
