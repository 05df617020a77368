// How the game reads the nine statistics of a weapon variant from the weapon statistics file, and
// what it would reject or misread. The game takes each value as a number of a fixed type; one
// value it cannot read makes it reject the whole file, so one typo undoes every weapon's
// statistics.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loadout {

enum class StatType {
  kReal,      // a floating-point number, "." before the decimals
  kWord,      // an integer into 16 bits, 0 to 65535
  kByte,      // an integer into 8 bits, 0 to 255
  kSmallInt,  // an integer into 16 bits with a sign, -32768 to 32767
};

struct StatRule {
  std::string_view key;
  StatType type;
};

// In the order of the lines of a variant's "stats.ini".
inline constexpr std::array<StatRule, 9> kStatRules = {{
    {"Damage", StatType::kReal},
    {"FireInterval", StatType::kWord},
    {"Ammo", StatType::kByte},
    {"ReloadTime", StatType::kWord},
    {"Speed", StatType::kReal},
    {"BulletStyle", StatType::kByte},
    {"StartUpTime", StatType::kWord},
    {"Bink", StatType::kSmallInt},
    {"MovementAcc", StatType::kReal},
}};

// The bullet styles the game knows.
inline constexpr int kFirstBulletStyle = 1;
inline constexpr int kLastBulletStyle = 14;

struct StatFinding {
  std::size_t line;  // 0 to 8, into kStatRules
  std::string value;
  bool error;  // the game rejects the file; otherwise it reads something else than was meant
  std::string message;
};

// What the game makes of one value; nothing for a value it reads as written, or an empty one,
// which leaves the game's default.
std::vector<StatFinding> CheckStatValue(std::size_t line, const std::string& value);

// Whether the game's reader of floating-point numbers takes `value` (blanks at either end dropped)
// without failing; it may still read something else than meant, as CheckStatValue says.
bool ReadsAsReal(const std::string& value);

// The whole number the game's integer reader takes from `text`: blanks and tabs before it are
// skipped, nothing may follow it. False where the reader fails.
bool ReadsAsInteger(std::string_view text, std::int64_t& value);

// Whether `line` names its key ("Damage=97", "Damage = 140"): the form of the mod's statistics
// file, not of a variant's, which holds the values alone.
bool NamesItsKey(std::string_view line);

// The findings of all nine lines.
std::vector<StatFinding> CheckStats(const std::vector<std::string>& values);

}  // namespace loadout
