// Whether the bytes of a ".bmp" or "icon.ico" make a picture that can be drawn, judged from the
// headers and the sizes they claim. The window's previews and the library check both ask this
// before anything is decoded, so that the two never disagree about a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace loadout {

// A picture larger than this is not decoded: a hostile header could ask for gigabytes.
inline constexpr std::int64_t kMaxPicturePixels = 4096LL * 4096LL;
// Nor is a file larger than this read.
inline constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

struct PictureCheck {
  std::string problem;  // why the file is no picture that can be drawn; empty when it is
  bool tooLarge = false;
  std::int64_t width = 0;  // as the header claims, where it got that far
  std::int64_t height = 0;
  bool Ok() const { return problem.empty(); }
};

// Whether a file's name ends in ".bmp", in any letter case: the window reads it as a bitmap.
bool EndsWithBmp(std::string_view tail);

// A Windows bitmap: the "BM" file header, an information header of a known size, 1, 4, 8, 16,
// 24 or 32 bits per pixel with a compression that fits them, the palette and every row of
// pixels inside the file.
PictureCheck CheckBitmap(std::string_view bytes);

// A Windows icon: its directory, and its first picture (the one that is shown) inside the file,
// either a bitmap with its mask or a PNG.
PictureCheck CheckIcon(std::string_view bytes);

}  // namespace loadout
