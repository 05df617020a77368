/*
 * Checks what CheckStatValue reports for one value of a weapon's stats, given the index of its
 * line and its text, and what CheckStats reports for a whole set. An error means the game rejects
 * the weapon file; a warning means it takes the value but may read something other than what was
 * written. The cases form a table, and one loop compares the findings of each, message for
 * message.
 */
#include <gtest/gtest.h>

#include "library/stat_rules.h"

namespace loadout {
namespace {

// Each value on its line: what the game makes of it.
TEST(StatRules, ValuesTheGameRejectsOrMisreads) {
  struct Case {
    // Zero-based index into kStatRules, which supplies the key and so decides the rule: 0 is
    // Damage, 1 FireInterval, 2 Ammo, 5 BulletStyle, 7 Bink.
    std::size_t line;
    // A std::string rather than a char pointer, because one case holds a NUL byte inside its three
    // characters and would otherwise end at "10".
    std::string value;
    std::vector<std::string> expected;  // "error: message" or "warning: message"
  };
  // Whole numbers out of range keep their low bits: Ammo 300 becomes 300 - 256 = 44, Bink 40000
  // becomes 40000 - 65536 = -25536, and 9999999999 leaves 58367 modulo 65536. A number must first
  // fit a signed 64-bit integer: 9223372036854775808 is one too large and an error, while its
  // negative fits and is read as 0. Decimals are bounded by single precision, so 1e39 becomes
  // infinity and 1e-50 becomes 0, but "0e-99" draws no warning because it really is zero.
  const Case cases[] = {
      {0, "1.81", {}},
      {0, "-0.5e2", {}},
      {8, "1", {}},
      {0, "", {}},  // the game's default
      {1, "65535", {}},
      {7, "-32768", {}},
      {5, "14", {}},
      {2, "+5", {}},
      {0, "1.", {}},
      {0, "1e5", {}},
      {0,
       "1e",
       {"error: Damage \"1e\": not a number to the game (\".\" before the decimals): it reports "
        "Value \"Damage\" is not a number and rejects the weapon file"}},
      {0,
       "1,5",
       {"error: Damage \"1,5\": not a number to the game (\".\" before the decimals): it reports "
        "Value \"Damage\" is not a number and rejects the weapon file"}},
      {1,
       "1.5",
       {"error: FireInterval \"1.5\": not a whole number: the game reports Value \"FireInterval\" "
        "is not a number and rejects the weapon file"}},
      {3,
       "9999999999",
       {"warning: ReloadTime \"9999999999\": the game reads 58367 (it takes 0 to 65535)"}},
      {1,
       "2147483648",
       {"warning: FireInterval \"2147483648\": the game reads 0 (it takes 0 to 65535)"}},
      {1,
       "4294967296",
       {"warning: FireInterval \"4294967296\": the game reads 0 (it takes 0 to 65535)"}},
      {3,
       "9223372036854775808",
       {"error: ReloadTime \"9223372036854775808\": not a whole number: the game reports "
        "Value \"ReloadTime\" is not a number and rejects the weapon file"}},
      {7,
       "-9223372036854775808",
       {"warning: Bink \"-9223372036854775808\": the game reads 0 (it takes -32768 to 32767)"}},
      {3,
       "99999999999999999999",
       {"error: ReloadTime \"99999999999999999999\": not a whole number: the game reports "
        "Value \"ReloadTime\" is not a number and rejects the weapon file"}},
      {1,
       "$1F",
       {"warning: FireInterval \"$1F\": a hexadecimal number to the game, which reads 31"}},
      {1,
       "0x1F",
       {"warning: FireInterval \"0x1F\": a hexadecimal number to the game, which reads 31"}},
      {2, "&17", {"warning: Ammo \"&17\": an octal number to the game, which reads 15"}},
      {2, "%101", {"warning: Ammo \"%101\": a binary number to the game, which reads 5"}},
      {7, "-$10", {"warning: Bink \"-$10\": a hexadecimal number to the game, which reads -16"}},
      {1,
       "$FFFFF",
       {"warning: FireInterval \"$FFFFF\": a hexadecimal number to the game, which reads 1048575",
        "warning: FireInterval \"$FFFFF\": the game reads 65535 (it takes 0 to 65535)"}},
      {1,
       "$G",
       {"error: FireInterval \"$G\": not a whole number: the game reports Value \"FireInterval\" "
        "is not a number and rejects the weapon file"}},
      {2,
       "&8",
       {"error: Ammo \"&8\": not a whole number: the game reports Value \"Ammo\" is not a number "
        "and rejects the weapon file"}},
      {0, "inf", {"warning: Damage \"inf\": the game reads infinity"}},
      {4, "-inf", {"warning: Speed \"-inf\": the game reads -infinity"}},
      {8,
       "nan",
       {"warning: MovementAcc \"nan\": the game reads NaN, not a number, which no weapon can use"}},
      {0, ".", {"warning: Damage \".\": the game reads 0"}},
      {0,
       "1e39",
       {"warning: Damage \"1e39\": the game reads infinity: its numbers hold at most about "
        "3.4e38"}},
      {0,
       "-1e39",
       {"warning: Damage \"-1e39\": the game reads -infinity: its numbers hold at most about "
        "3.4e38"}},
      {0,
       "1e-50",
       {"warning: Damage \"1e-50\": the game reads 0: its numbers hold at least about 1.4e-45"}},
      {0, "3e38", {}},
      {0, "1e-44", {}},
      {0, "0e-99", {}},
      {2, "300", {"warning: Ammo \"300\": the game reads 44 (it takes 0 to 255)"}},
      {1, "-1", {"warning: FireInterval \"-1\": the game reads 65535 (it takes 0 to 65535)"}},
      {1, "65536", {"warning: FireInterval \"65536\": the game reads 0 (it takes 0 to 65535)"}},
      {7, "40000", {"warning: Bink \"40000\": the game reads -25536 (it takes -32768 to 32767)"}},
      {5, "15", {"warning: BulletStyle \"15\": the game knows bullet styles 1 to 14"}},
      {5, "0", {"warning: BulletStyle \"0\": the game knows bullet styles 1 to 14"}},
      {2, " 10", {"warning: Ammo \" 10\": spaces around the value"}},
      {2, "10\t", {"warning: Ammo \"10\t\": spaces around the value"}},
      {2,
       "\v10",
       {"warning: Ammo \"\v10\": control characters around the value, which the game drops"}},
      {2,
       std::string("10\0", 3),
       {std::string("warning: Ammo \"10") + '\0' +
        "\": control characters around the value, which the game drops"}},
      {0,
       "1,5 ",
       {"warning: Damage \"1,5 \": spaces around the value",
        "error: Damage \"1,5 \": not a number to the game (\".\" before the decimals): it reports "
        "Value \"Damage\" is not a number and rejects the weapon file"}},
      {8,
       "fast",
       {"error: MovementAcc \"fast\": not a number to the game (\".\" before the "
        "decimals): it reports Value \"MovementAcc\" is not a number and rejects the "
        "weapon file"}},
  };
  for (const Case& c : cases) {
    // Names the key and value in each failure, since all cases share the same assertions.
    SCOPED_TRACE(std::string(kStatRules[c.line].key) + " = \"" + c.value + "\"");
    std::vector<std::string> found;
    for (const StatFinding& finding : CheckStatValue(c.line, c.value)) {
      // A finding must carry the line and the untouched value, spaces and control characters
      // included, so that a caller can point at what was written.
      EXPECT_EQ(finding.line, c.line);
      EXPECT_EQ(finding.value, c.value);
      // The severity goes in front of the text, so a right message with the wrong severity fails
      // too.
      found.push_back((finding.error ? "error: " : "warning: ") + finding.message);
    }
    // Compares whole lists, so order and number count. "$FFFFF" gives the hexadecimal warning
    // before the range warning, and "1,5 " gives the warning about spaces before the error.
    EXPECT_EQ(found, c.expected);
  }
  // Nine values, one per rule in line order. Only "300" for Ammo at index 2 is out of range; "6"
  // at index 5 is a known bullet style, so exactly one finding is left.
  EXPECT_EQ(CheckStats({"1", "2", "300", "4", "5", "6", "7", "8", "9"}).size(), 1u);
}

}  // namespace
}  // namespace loadout
