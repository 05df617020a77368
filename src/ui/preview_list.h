// Which pictures each slot shows and where they come from in the variant folder. Where one file
// feeds several picture controls, it is read once for each of them.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace loadout::ui {

struct PreviewRow {
  int image;  // the picture control ImageN
  std::string_view tail;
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
     {{{1, "\\1.bmp"},
       {15, "\\weapons-gfx\\eagles-bullet.bmp"},
       {16, "\\weapons-gfx\\eagles-bullet.bmp"}}}},
    {4,
     {{{2, "\\2.bmp"},
       {17, "\\weapons-gfx\\mp5-bullet.bmp"},
       {18, "\\weapons-gfx\\mp5-bullet.bmp"},
       {19, "\\weapons-gfx\\mp5-bullet.bmp"}}}},
    {3,
     {{{3, "\\3.bmp"},
       {20, "\\Weapons-gfx\\ak74-bullet.bmp"},
       {21, "\\Weapons-gfx\\ak74-bullet.bmp"}}}},
    {3,
     {{{4, "\\4.bmp"},
       {25, "\\Weapons-gfx\\steyraug-bullet.bmp"},
       {26, "\\Weapons-gfx\\steyraug-bullet.bmp"}}}},
    {4,
     {{{5, "\\5.bmp"},
       {31, "\\Weapons-gfx\\spas12-bullet.bmp"},
       {32, "\\Weapons-gfx\\spas12-bullet.bmp"},
       {33, "\\Weapons-gfx\\spas12-bullet.bmp"}}}},
    {2, {{{6, "\\6.bmp"}, {22, "\\weapons-gfx\\ruger77-bullet.bmp"}}}},
    {2, {{{7, "\\7.bmp"}, {30, "\\weapons-gfx\\m79-bullet.bmp"}}}},
    {2, {{{8, "\\8.bmp"}, {29, "\\weapons-gfx\\barretm82-bullet.bmp"}}}},
    {3,
     {{{9, "\\9.bmp"},
       {27, "\\weapons-gfx\\m249-bullet.bmp"},
       {28, "\\weapons-gfx\\m249-bullet.bmp"}}}},
    {4,
     {{{10, "\\0.bmp"},
       {34, "\\weapons-gfx\\minigun-bullet.bmp"},
       {35, "\\weapons-gfx\\minigun-bullet.bmp"},
       {36, "\\weapons-gfx\\minigun-bullet.bmp"}}}},
    {2, {{{11, "\\10.bmp"}, {37, "\\weapons-gfx\\colt-bullet.bmp"}}}},
    {2, {{{12, "\\knife.bmp"}, {38, "\\weapons-gfx\\knife.bmp"}}}},
    {3,
     {{{13, "\\chainsaw.bmp"},
       {39, "\\weapons-gfx\\chainsaw.bmp"},
       {41, "\\weapons-gfx\\chainsaw-fire.bmp"}}}},
    {2, {{{14, "\\law.bmp"}, {40, "\\weapons-gfx\\missile.bmp"}}}},
    {1, {{{23, "\\pic.bmp"}}}},
    {1, {{{24, "\\pic.bmp"}}}},
}};

// The slot's rows in loading order; start-up loads slot 11's two rows the other way round.
inline std::vector<PreviewRow> PreviewRows(int slot, bool atStartUp) {
  const PreviewList& list = kPreviewLists[slot - 1];
  std::vector<PreviewRow> rows(list.rows.begin(), list.rows.begin() + list.count);
  if (atStartUp && slot == 11) std::swap(rows[0], rows[1]);
  return rows;
}

}  // namespace loadout::ui
