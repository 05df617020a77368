// The weapons of the game in the order of the weapon statistics file. The weapon names list holds
// the first seventeen of them in the same order. Six weapons cannot be changed by the tool and
// carry fixed values.
#pragma once

#include <array>
#include <string_view>

namespace loadout {

struct WeaponEntry {
  int slot;               // 1 to 14, or 0 for a weapon with fixed values
  std::string_view name;  // fixed weapons only: the name and, in brackets, the section header
  std::array<std::string_view, 9> values;  // fixed weapons only
};

inline constexpr int kWeaponNameCount = 17;

inline constexpr std::array<WeaponEntry, 20> kWeaponOrder = {{
    {11, {}, {}},
    {1, {}, {}},
    {2, {}, {}},
    {3, {}, {}},
    {4, {}, {}},
    {5, {}, {}},
    {6, {}, {}},
    {7, {}, {}},
    {8, {}, {}},
    {9, {}, {}},
    {10, {}, {}},
    {0, "Flamer", {"1200", "6", "200", "5", "105", "5", "0", "0", "1"}},
    {0, "Rambo Bow", {"1200", "10", "1", "25", "210", "7", "0", "0", "1"}},
    {0, "Flamed Arrows", {"800", "10", "1", "39", "180", "8", "0", "0", "1"}},
    {12, {}, {}},
    {13, {}, {}},
    {14, {}, {}},
    {0, "Punch", {"33000", "6", "1", "3", "50", "6", "0", "0", "1"}},
    {0, "Grenade", {"150000", "80", "1", "20", "50", "2", "0", "0", "1"}},
    {0, "Stationary Gun", {"180", "10", "100", "366", "360", "14", "0", "0", "1"}},
}};

// The keys of the fixed sections, which spell the sixth "Bulletstyle="; a variant's section takes
// the statistics' own keys (kStatRules).
inline constexpr std::array<std::string_view, 9> kFixedStatKeys = {
    "Damage=",      "FireInterval=", "Ammo=", "ReloadTime=", "Speed=",
    "Bulletstyle=", "StartUpTime=",  "Bink=", "MovementAcc="};

}  // namespace loadout
