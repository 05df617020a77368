// The sixteen slots the tool is organised around: ten primary weapons, four secondary weapons and
// the soldier graphics of the two teams.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace loadout {

enum class SlotGroup { kPrimary, kSecondary, kSoldier };

struct WeaponSlot {
  int number;  // 1 to 16; also the number of the slot's selector
  SlotGroup group;
  std::string_view weapon;   // weapon or team
  std::string_view folder;   // library folder inside LibraryRoot
  std::string_view section;  // section header in the weapon statistics file; empty for teams
};

inline constexpr int kSlotCount = 16;
inline constexpr int kWeaponSlotCount = 14;

inline constexpr std::array<WeaponSlot, kSlotCount> SlotTable = {{
    {1, SlotGroup::kPrimary, "Desert Eagles", "1", "[Desert Eagles]"},
    {2, SlotGroup::kPrimary, "HK MP5", "2", "[HK MP5]"},
    {3, SlotGroup::kPrimary, "Ak-74", "3", "[Ak-74]"},
    {4, SlotGroup::kPrimary, "Steyr AUG", "4", "[Steyr AUG]"},
    {5, SlotGroup::kPrimary, "Spas-12", "5", "[Spas-12]"},
    {6, SlotGroup::kPrimary, "Ruger 77", "6", "[Ruger 77]"},
    {7, SlotGroup::kPrimary, "M79", "7", "[M79]"},
    {8, SlotGroup::kPrimary, "Barret M82A1", "8", "[Barret M82A1]"},
    {9, SlotGroup::kPrimary, "FN Minimi", "9", "[FN Minimi]"},
    {10, SlotGroup::kPrimary, "XM214 Minigun", "0", "[XM214 Minigun]"},
    {11, SlotGroup::kSecondary, "USSOCOM", "socom", "[USSOCOM]"},
    {12, SlotGroup::kSecondary, "Combat Knife", "knife", "[Combat Knife]"},
    {13, SlotGroup::kSecondary, "Chainsaw", "chain", "[Chainsaw]"},
    {14, SlotGroup::kSecondary, "M72 LAW", "law", "[M72 LAW]"},
    {15, SlotGroup::kSoldier, "Team Alpha", "gostek", ""},
    {16, SlotGroup::kSoldier, "Team Bravo", "gostek", ""},
}};

// Slots 1 to 14 are weapons, with a name and statistics in the game; 15 and 16 are the teams.
constexpr bool IsWeaponSlot(int number) {
  return number >= 1 && number <= kWeaponSlotCount;
}

// The slot with the given number, 1 to 16.
constexpr const WeaponSlot& SlotAt(int number) {
  return SlotTable[number - 1];
}

// "slot 2 (HK MP5)": a slot as messages name it.
std::string SlotWords(int number);
// What a variant in the slot's folder serves: SlotWords for a folder of one slot; for a folder
// that several slots share (the teams'), "slots 15 and 16 (Team Alpha and Team Bravo)".
std::string VariantSlotWords(int number);

// The slot's library folder with a "\" on each side, as every library path holds it.
std::string SlotFolderPiece(const WeaponSlot& slot);

// LibraryRoot + slot folder piece + variant name + tail; `tail` begins with "\".
std::string VariantFilePath(const std::string& libraryRoot, const WeaponSlot& slot,
                            const std::string& variant, std::string_view tail);

}  // namespace loadout
