// Which pictures each slot shows and where they come from in the variant folder. Where one file
// feeds several picture controls, it is read once for each of them.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "library/install_layout.h"

namespace loadout::ui {

// What a preview shows of a slot's variant.
enum class Preview { kGunIcon, kBullet, kWeapon, kMuzzleFlash, kTeamPicture };

// One picture of a slot's previews: what it shows, which of the pictures of that kind it is
// (bullets come in rows of two or three), the file it is read from, and the picture control of
// the window's layout that shows it.
struct PreviewRow {
  Preview kind;
  int copy;
  std::string_view tail;
  int image;  // the number of the layout's picture control that shows it
};

inline constexpr int kMaxPreviewRows = 4;

struct PreviewList {
  int count;
  std::array<PreviewRow, kMaxPreviewRows> rows;
};

// Index 0 is slot 1. The capital "W" of slots 3 to 5 reaches the same folder: names match without
// regard to case.
inline constexpr std::array<PreviewList, 16> kPreviewLists = {{
    {3,
     {{{Preview::kGunIcon, 0, "\\1.bmp", 1},
       {Preview::kBullet, 0, "\\weapons-gfx\\eagles-bullet.bmp", 15},
       {Preview::kBullet, 1, "\\weapons-gfx\\eagles-bullet.bmp", 16}}}},
    {4,
     {{{Preview::kGunIcon, 0, "\\2.bmp", 2},
       {Preview::kBullet, 0, "\\weapons-gfx\\mp5-bullet.bmp", 17},
       {Preview::kBullet, 1, "\\weapons-gfx\\mp5-bullet.bmp", 18},
       {Preview::kBullet, 2, "\\weapons-gfx\\mp5-bullet.bmp", 19}}}},
    {3,
     {{{Preview::kGunIcon, 0, "\\3.bmp", 3},
       {Preview::kBullet, 0, "\\Weapons-gfx\\ak74-bullet.bmp", 20},
       {Preview::kBullet, 1, "\\Weapons-gfx\\ak74-bullet.bmp", 21}}}},
    {3,
     {{{Preview::kGunIcon, 0, "\\4.bmp", 4},
       {Preview::kBullet, 0, "\\Weapons-gfx\\steyraug-bullet.bmp", 25},
       {Preview::kBullet, 1, "\\Weapons-gfx\\steyraug-bullet.bmp", 26}}}},
    {4,
     {{{Preview::kGunIcon, 0, "\\5.bmp", 5},
       {Preview::kBullet, 0, "\\Weapons-gfx\\spas12-bullet.bmp", 31},
       {Preview::kBullet, 1, "\\Weapons-gfx\\spas12-bullet.bmp", 32},
       {Preview::kBullet, 2, "\\Weapons-gfx\\spas12-bullet.bmp", 33}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\6.bmp", 6},
       {Preview::kBullet, 0, "\\weapons-gfx\\ruger77-bullet.bmp", 22}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\7.bmp", 7},
       {Preview::kBullet, 0, "\\weapons-gfx\\m79-bullet.bmp", 30}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\8.bmp", 8},
       {Preview::kBullet, 0, "\\weapons-gfx\\barretm82-bullet.bmp", 29}}}},
    {3,
     {{{Preview::kGunIcon, 0, "\\9.bmp", 9},
       {Preview::kBullet, 0, "\\weapons-gfx\\m249-bullet.bmp", 27},
       {Preview::kBullet, 1, "\\weapons-gfx\\m249-bullet.bmp", 28}}}},
    {4,
     {{{Preview::kGunIcon, 0, "\\0.bmp", 10},
       {Preview::kBullet, 0, "\\weapons-gfx\\minigun-bullet.bmp", 34},
       {Preview::kBullet, 1, "\\weapons-gfx\\minigun-bullet.bmp", 35},
       {Preview::kBullet, 2, "\\weapons-gfx\\minigun-bullet.bmp", 36}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\10.bmp", 11},
       {Preview::kBullet, 0, "\\weapons-gfx\\colt-bullet.bmp", 37}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\knife.bmp", 12},
       {Preview::kWeapon, 0, "\\weapons-gfx\\knife.bmp", 38}}}},
    {3,
     {{{Preview::kGunIcon, 0, "\\chainsaw.bmp", 13},
       {Preview::kWeapon, 0, "\\weapons-gfx\\chainsaw.bmp", 39},
       {Preview::kMuzzleFlash, 0, "\\weapons-gfx\\chainsaw-fire.bmp", 41}}}},
    {2,
     {{{Preview::kGunIcon, 0, "\\law.bmp", 14},
       {Preview::kBullet, 0, "\\weapons-gfx\\missile.bmp", 40}}}},
    {1, {{{Preview::kTeamPicture, 0, kTeamPreviewFile, 23}}}},
    {1, {{{Preview::kTeamPicture, 0, kTeamPreviewFile, 24}}}},
}};

// The slot's rows in loading order; start-up loads slot 11's two rows the other way round.
inline std::vector<PreviewRow> PreviewRows(int slot, bool atStartUp) {
  const PreviewList& list = kPreviewLists[slot - 1];
  std::vector<PreviewRow> rows(list.rows.begin(), list.rows.begin() + list.count);
  if (atStartUp && slot == 11) std::swap(rows[0], rows[1]);
  return rows;
}

// The control number of the slot's preview of `kind` (its `copy`th of that kind); 0 when the slot
// has none.
inline int PreviewImage(int slot, Preview kind, int copy = 0) {
  const PreviewList& list = kPreviewLists[slot - 1];
  for (int i = 0; i < list.count; ++i) {
    if (list.rows[i].kind == kind && list.rows[i].copy == copy) return list.rows[i].image;
  }
  return 0;
}

}  // namespace loadout::ui
