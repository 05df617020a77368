// The open-source line's server statistics: the classic values in its units, exactly, and what it
// cannot take left to the server.
#include "apply/open_line_weapons.h"

#include <gtest/gtest.h>

#include <optional>

#include "apply/weapon_order.h"
#include "library/stat_rules.h"

namespace loadout {
namespace {

TEST(OpenLineWeapons, EachValueInTheServersUnitsOrLeftToIt) {
  const struct {
    const char* key;
    const char* classic;
    std::optional<std::string> open;
  } cases[] = {
      {"Damage", "181", "1.81"},
      {"Damage", "150000", "1500"},
      {"Damage", "49", "0.49"},
      {"Damage", "46.8", "0.468"},
      {"Damage", "-5", "-0.05"},
      {"Damage", "+5", "0.05"},
      {"Damage", "0", "0"},
      {"Damage", "-0.00", "0"},
      {"Damage", "007", "0.07"},
      {"Damage", ".5", "0.005"},
      {"Damage", "5.", "0.05"},
      {"Damage", "120.50", "1.205"},
      {"Speed", "190", "19"},
      {"Speed", "189", "18.9"},
      {"Speed", "5", "0.5"},
      {"FireInterval", "24", "24"},
      {"Bink", "-3", "-3"},
      {"Ammo", "0", "0"},
      {"Damage", "", std::nullopt},
      {"Damage", "1e3", std::nullopt},
      {"Damage", "1,5", std::nullopt},
      {"Damage", "-", std::nullopt},
      {"Damage", ".", std::nullopt},
      {"Speed", "fast", std::nullopt},
      {"Bink", "-", std::nullopt},
      {"Ammo", "3.5", std::nullopt},
      {"MovementAcc", "11", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.classic);
    EXPECT_EQ(OpenLineStatValue(c.key, c.classic), c.open);
  }
}

// The fixed weapons that both lines share, converted, give the open line's own values: the
// conversion is the one its server's units need.
TEST(OpenLineWeapons, TheSharedFixedWeaponsAgreeWithTheOpenLinesOwnFile) {
  const struct {
    const char* weapon;
    const char* damage;
    const char* speed;
  } open[] = {{"Rambo Bow", "12", "21"},
              {"Flamed Arrows", "8", "18"},
              {"Punch", "330", "5"},
              {"Grenade", "1500", "5"},
              {"Stationary Gun", "1.8", "36"}};
  for (const auto& weapon : open) {
    SCOPED_TRACE(weapon.weapon);
    const WeaponEntry* fixed = nullptr;
    for (const WeaponEntry& entry : kWeaponOrder) {
      if (entry.name == weapon.weapon) fixed = &entry;
    }
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(OpenLineStatValue("Damage", fixed->values[0]), weapon.damage);
    EXPECT_EQ(OpenLineStatValue("Speed", fixed->values[4]), weapon.speed);
  }
}

// The whole file: the Info section the server requires, the fourteen weapons in the classic
// file's order with their values converted, MovementAcc and the fixed weapons left to the server,
// and a value it cannot take named.
TEST(OpenLineWeapons, TheServersFileHoldsTheFourteenWeaponsConverted) {
  PerSlot<std::vector<std::string>> values;
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    values[slot] = {"181", "24", "7", "87", "190", "1", "0", "-3", "11"};
  }
  values[3][0] = "abc";
  values[4][2] = "";
  const OpenLineWeapons weapons = OpenLineWeaponsText("mymod", values);
  const std::string eagles =
      "[Desert Eagles]\nDamage=1.81\nFireInterval=24\nAmmo=7\nReloadTime=87\nSpeed=19\n"
      "BulletStyle=1\nStartUpTime=0\nBink=-3\n";
  EXPECT_EQ(weapons.text.substr(0, 30), "[Info]\nName=mymod\nVersion=1\n\n[");
  EXPECT_NE(weapons.text.find("\n" + eagles + "\n"), std::string::npos) << weapons.text;
  EXPECT_NE(weapons.text.find("[Ak-74]\nFireInterval=24\n"), std::string::npos);
  EXPECT_NE(weapons.text.find("[Steyr AUG]\nDamage=1.81\nFireInterval=24\nReloadTime=87\n"),
            std::string::npos);
  EXPECT_EQ(weapons.text.find("MovementAcc"), std::string::npos);
  EXPECT_EQ(weapons.text.find('\r'), std::string::npos);
  std::size_t sections = 0;
  std::size_t last = 0;
  for (const WeaponEntry& weapon : kWeaponOrder) {
    if (weapon.slot == 0) {
      EXPECT_EQ(weapons.text.find("[" + std::string(weapon.name) + "]"), std::string::npos);
      continue;
    }
    const std::size_t at = weapons.text.find(std::string(SlotAt(weapon.slot).section));
    ASSERT_NE(at, std::string::npos) << SlotAt(weapon.slot).section;
    EXPECT_GT(at, last) << "sections in the classic file's order";
    last = at;
    ++sections;
  }
  EXPECT_EQ(sections, 14u);
  EXPECT_EQ(weapons.notConverted, std::vector<std::string>{"[Ak-74] Damage=abc"});
}

// Over the server's own file: each converted value replaces its key, and every other key, section,
// comment and line stays byte for byte; a key or a section the file lacks joins it.
TEST(OpenLineWeapons, TheServersOwnFileKeepsEveryValueLoadoutDoesNotSet) {
  PerSlot<std::vector<std::string>> values;
  for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
    values[slot] = {"181", "24", "7", "87", "190", "1", "0", "-3", "11"};
  }
  values[3][0] = "abc";  // cannot be converted: the server's own value stays
  const std::string own =
      "; the server's own file\r\n"
      "[Info]\r\nName=Server Mod\r\nVersion=3\r\n\r\n"
      "[Ak-74]\r\nDamage=1.2\r\nfireinterval = 10\r\nMovementAcc=0\r\nBulletSpread=0.09\r\n"
      "Push=0.014\r\n; a note\r\n\r\n"
      "[Extra]\r\nKey=kept\r\n\r\n"
      "[desert eagles]\r\nDamage=9\r\nModifierHead=1.1\r\n"
      "[Grenade]\r\nDamage=1";  // no line end at the end of the file
  const OpenLineWeapons weapons = OpenLineWeaponsText("mymod", values, &own);
  const std::string& text = weapons.text;
  EXPECT_EQ(text.rfind("; the server's own file\r\n[Info]\r\nName=Server Mod\r\nVersion=3\r\n\r\n"
                       "[Ak-74]\r\nDamage=1.2\r\nFireInterval=24\r\nMovementAcc=0\r\n"
                       "BulletSpread=0.09\r\nPush=0.014\r\n; a note\r\nAmmo=7\r\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("[Extra]\r\nKey=kept\r\n\r\n[desert eagles]\r\nDamage=1.81\r\n"
                      "ModifierHead=1.1\r\nFireInterval=24\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("[Grenade]\r\nDamage=1\r\n"), std::string::npos) << "a fixed weapon's stays";
  // The file's last line gets its end, then a blank line before the first section it lacked.
  EXPECT_NE(text.find("[Grenade]\r\nDamage=1\r\n\r\n["), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n\r\n[Steyr AUG]\r\nDamage=1.81\r\n"), std::string::npos)
      << "a section the file lacks joins it";
  EXPECT_EQ(text.find("Name=mymod"), std::string::npos);
  EXPECT_EQ(weapons.notConverted, std::vector<std::string>{"[Ak-74] Damage=abc"});

  // A file that lacks [Info]'s keys gets them, for the server rejects a file without them.
  const std::string bare = "[Ak-74]\nPush=0.014\n";
  const std::string built = OpenLineWeaponsText("mymod", values, &bare).text;
  EXPECT_EQ(built.rfind("[Ak-74]\nPush=0.014\nFireInterval=24\n", 0), 0u) << built;
  EXPECT_NE(built.find("\n\n[Info]\nName=mymod\nVersion=1\n"), std::string::npos) << built;
}

// Each value judged as the open line's server reads it: converted first, by the classic types
// after; a value that cannot be converted is left out (a warning, the file stays whole), and
// MovementAcc is the server's own.
TEST(OpenLineWeapons, TheServerJudgesEachValueAsConverted) {
  const std::string huge = "35" + std::string(39, '0');  // 3.5e40, as 3.5e38 past a float's reach
  const struct {
    std::size_t line;
    std::string value;
    std::vector<bool> findings;  // each finding's error flag
    const char* says;
  } cases[] = {
      {0, "150", {}, ""},
      {0, "abc", {false}, "left out of the server's statistics file"},
      {4, "1e5", {false}, "left out"},  // the classic game takes it; the conversion does not
      {0, huge, {false}, "350000000000000000000000000000000000000\": the game reads infinity"},
      {1, "70000", {false}, "reads 4464"},
      {5, "20", {false}, "bullet styles 1 to 14"},
      {7, "-3", {}, ""},
      {8, "abc", {}, ""},
      {2, "", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kStatRules[c.line].key) + "=" + c.value);
    std::vector<std::string> values(kStatRules.size());
    values[c.line] = c.value;
    const std::vector<StatFinding> findings = CheckOpenLineStats(values);
    std::vector<bool> errors;
    for (const StatFinding& finding : findings) {
      errors.push_back(finding.error);
      EXPECT_EQ(finding.line, c.line);
      EXPECT_EQ(finding.value, c.value);
      EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
    }
    EXPECT_EQ(errors, c.findings);
  }
  const std::vector<std::string> typo = {"abc"};
  ASSERT_EQ(CheckStatsFor(GameLine::kClassic, typo).size(), 1u);
  EXPECT_TRUE(CheckStatsFor(GameLine::kClassic, typo)[0].error) << "the classic file is rejected";
  ASSERT_EQ(CheckStatsFor(GameLine::kOpen, typo).size(), 1u);
  EXPECT_FALSE(CheckStatsFor(GameLine::kOpen, typo)[0].error);
}

// A line that names its key is told so by the one judge that Apply, check and the window share,
// on both lines, MovementAcc too, and judged no further; the other lines as ever, in order.
TEST(OpenLineWeapons, ALineThatNamesItsKeyIsToldSoOnBothLines) {
  std::vector<std::string> values(kStatRules.size());
  values[0] = "Damage = 140";
  values[1] = "abc";
  values[6] = "StartUp 2=1";  // no key: a digit before "="
  values[8] = "MovementAcc=0.02";
  for (const GameLine line : {GameLine::kClassic, GameLine::kOpen}) {
    SCOPED_TRACE(line == GameLine::kOpen ? "open" : "classic");
    const std::vector<StatFinding> findings = CheckStatsFor(line, values);
    ASSERT_EQ(findings.size(), 4u);
    EXPECT_EQ(findings[0].line, 0u);
    EXPECT_EQ(findings[0].message,
              "Damage \"Damage = 140\": names its key, where a variant's statistics file holds "
              "the value alone" +
                  std::string(line == GameLine::kOpen
                                  ? ", so it is left out of the server's statistics file, and "
                                    "the server keeps its own value"
                                  : "; the game reads the whole line as the value, no number, "
                                    "and rejects the weapon file"));
    EXPECT_EQ(findings[0].error, line == GameLine::kClassic);
    EXPECT_EQ(findings[1].line, 1u) << "a value, not a key, judged as before";
    EXPECT_EQ(findings[2].line, 6u);
    EXPECT_EQ(findings[2].message.find("names its key"), std::string::npos);
    EXPECT_EQ(findings[3].line, 8u);
    EXPECT_NE(findings[3].message.find("MovementAcc \"MovementAcc=0.02\": names its key"),
              std::string::npos);
  }
  // Two findings of one line keep their order: the spaces, then what the game reads.
  std::vector<std::string> spaced(kStatRules.size());
  spaced[0] = "Damage=1";
  spaced[1] = " $10 ";
  const std::vector<StatFinding> both = CheckStatsFor(GameLine::kClassic, spaced);
  ASSERT_EQ(both.size(), 3u);
  EXPECT_NE(both[1].message.find("spaces around the value"), std::string::npos);
  EXPECT_NE(both[2].message.find("a hexadecimal number"), std::string::npos);
  const struct {
    const char* line;
    bool keyed;
  } forms[] = {
      {"Damage=97", true}, {"Fire Interval = 3", true}, {"\tDamage=1", true}, {"=97", false},
      {"97", false},       {"Ak-74=1", false},          {"Damage2=1", false}, {"", false}};
  for (const auto& form : forms) EXPECT_EQ(NamesItsKey(form.line), form.keyed) << form.line;
}

}  // namespace
}  // namespace loadout
