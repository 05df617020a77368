// The animations the game loads, judged by walking their lines as the game's reader does: one
// table, each shape a row, with what the game does with it.
#include <gtest/gtest.h>

#include <string>

#include "library/animation_format.h"

namespace loadout {
namespace {

// One point: its number, then its three coordinates, one line each.
std::string Point(int number, const std::string& x = "0.5", const std::string& z = "1.25") {
  // The second coordinate is fixed at 0 because the reader skips it. A point takes four lines,
  // which the line numbers in the table below rest on.
  return std::to_string(number) + "\n" + x + "\n0\n" + z + "\n";
}

// A frame of the game's shape: twenty points.
std::string Frame() {
  std::string text;
  for (int point = 1; point <= 20; ++point) text += Point(point);
  return text;
}

std::string Frames(int count) {
  std::string text;
  for (int frame = 0; frame < count; ++frame) text += (frame > 0 ? "NEXTFRAME\n" : "") + Frame();
  return text;
}

struct Row {
  const char* what;
  std::string bytes;
  // "" when the game reads it as written; else "error:" or "warning:" and words of the finding.
  std::string expected;
};

TEST(AnimationFormat, EachShapeAsTheGamesReaderTakesIt) {
  const Row rows[] = {
      {"the game's own shape", Frames(3) + "ENDFILE\n", ""},
      {"CR LF line ends, which the reader drops", "1\r\n0.5\r\n0\r\n1\r\nENDFILE\r\n", ""},
      {"the end without a line feed after it", Frame() + "ENDFILE", ""},
      {"lines after the end are never read", Frame() + "ENDFILE\nwhatever\n", ""},
      {"exactly forty frames", Frames(40) + "ENDFILE\n", ""},
      {"the second coordinate is never read", "1\n0.5\nnot a number\n1\nENDFILE\n", ""},
      {"numbers as the reader takes them", Point(1, " -2.5e-3 ", "7") + "ENDFILE\n", ""},
      {"no ENDFILE", Frame(), "error:no line ENDFILE after its last point"},
      {"the sample's old one-line file", "sample knife animation\r\n",
       "error:no line ENDFILE after its last point"},
      {"an empty file", "", "error:the file is empty"},
      {"ENDFILE in another case", Frame() + "EndFile\n", "error:line 81 (\"EndFile\")"},
      {"ENDFILE with a space after it", Frame() + "ENDFILE \n", "error:line 81 (\"ENDFILE \")"},
      {"ENDFILE where a coordinate is read", "1\n0.5\nENDFILE\n",
       "error:line 3, of the point on line 1"},
      {"carriage returns alone", "1\r0.5\r0\r1\rENDFILE\r", "error:carriage return alone"},
      {"a coordinate that is no number", Point(3, "1,5") + "ENDFILE\n",
       "error:line 2 (\"1,5\"), a coordinate of point 3, is no number"},
      {"a third coordinate that is no number", Point(4, "1", "x") + "ENDFILE\n",
       "error:line 4 (\"x\"), a coordinate of point 4"},
      {"an empty coordinate", Point(1, "") + "ENDFILE\n", "error:line 2 (\"\")"},
      {"more than forty frames", Frames(41) + "ENDFILE\n",
       "warning:more than 40 frames: the game reads the first 40 and stops at line 3240"},
      {"a point numbered 0", Point(0) + Point(21) + Point(20) + "ENDFILE\n",
       "warning:line 1 (\"0\") and 1 more should each be a point's number, 1 to 20"},
      {"a point number with a space after it", Point(1) + "2 \n1\n0\n1\nENDFILE\n",
       "warning:line 5 (\"2 \") should each be a point's number"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<AnimationFinding> findings = JudgeAnimation(row.bytes);
    if (row.expected.empty()) {
      // The message after << is evaluated only when the check fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(findings.empty()) << findings.front().message;
      continue;
    }
    // The assertion ends the test before front() could be called on an empty list, and it also
    // rules out a second finding that follows from the first.
    ASSERT_EQ(findings.size(), 1u);
    const bool error = row.expected.rfind("error:", 0) == 0;
    EXPECT_EQ(findings.front().error, error);
    // Cuts off the prefix: "error:" has 6 characters and "warning:" has 8.
    const std::string words = row.expected.substr(error ? 6 : 8);
    EXPECT_NE(findings.front().message.find(words), std::string::npos) << findings.front().message;
  }
}

// The table looks for words anywhere in a message; here the message must begin with what the game
// does. The file is one complete point with no ENDFILE after it.
TEST(AnimationFormat, AFileThatNeverEndsSaysTheGameStopsThere) {
  const std::vector<AnimationFinding> findings = JudgeAnimation("1\n0\n0\n0\n");
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings.front().message.rfind("never ends: the game stops loading here", 0), 0u);
}

// The ending is compared without regard to case, must include the dot and must come last in the
// name.
TEST(AnimationFormat, KnowsItsFilesByName) {
  EXPECT_TRUE(EndsWithPoa("\\bije.poa"));
  EXPECT_TRUE(EndsWithPoa("BIJE.POA"));
  EXPECT_TRUE(EndsWithPoa(".poa")) << "the ending alone";
  EXPECT_FALSE(EndsWithPoa("bije.poa.bak"));
  EXPECT_FALSE(EndsWithPoa("poa"));
}

}  // namespace
}  // namespace loadout
