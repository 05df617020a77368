#include "library/picture_format.h"

#include <cstdlib>

namespace loadout {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // the old OS/2 header: 16-bit sizes
constexpr std::uint32_t kInfoHeaderSize = 40;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// PNG sizes are big-endian and at most 2^31 - 1.
std::int64_t BigEndian32(std::string_view b, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return static_cast<std::int32_t>(value);
}

std::int64_t S32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

PictureCheck Fail(std::string problem) {
  PictureCheck check;
  check.problem = std::move(problem);
  return check;
}

std::string Size(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " × " + std::to_string(height) + " pixels";
}

// Walks a run-length coded picture: the stream must end, or fill every row, inside the file. A run
// past a row's edge is cut there when drawn, so it is no fault.
std::string RleProblem(std::string_view stream, bool fourBits, std::int64_t rows) {
  std::int64_t y = 0;
  std::size_t at = 0;
  const auto more = [&](std::size_t n) { return at + n <= stream.size(); };
  while (y < rows) {
    if (!more(2)) return "the pixels are cut short: the coded rows end before the picture";
    const unsigned count = static_cast<unsigned char>(stream[at]);
    const unsigned code = static_cast<unsigned char>(stream[at + 1]);
    at += 2;
    if (count > 0) continue;
    if (code == 0) {
      ++y;
    } else if (code == 1) {
      return {};
    } else if (code == 2) {
      if (!more(2)) return "the pixels are cut short: the coded rows end before the picture";
      y += static_cast<unsigned char>(stream[at + 1]);
      at += 2;
    } else {
      const std::size_t length = fourBits ? (code + 1) / 2 : code;
      at += (length + 1) / 2 * 2;  // padded to whole pairs of bytes
      if (!more(0)) return "the pixels are cut short: the coded rows end before the picture";
    }
  }
  return {};
}

// The device-independent bitmap that starts at `header` (its information header) and whose pixel
// rows start at `pixels`, inside `bytes`. An icon's bitmap claims twice its height: the picture,
// then the one-bit mask of the same width.
// What an icon's list says of a picture; an icon's bitmap is drawn at the list's size.
struct Listed {
  std::int64_t width;
  std::int64_t height;
  std::uint32_t bits;
};

PictureCheck CheckDib(std::string_view bytes, std::size_t header, std::size_t pixels,
                      const Listed* listed = nullptr) {
  const bool withMask = listed != nullptr;
  if (bytes.size() < header + 4) return Fail("the file ends inside the picture's header");
  const std::uint32_t headerSize = U32(bytes, header);
  const bool core = headerSize == kCoreHeaderSize;
  // The sizes the Windows headers have had (Qt reads these; the version 2 and 3 sizes it refuses).
  if (!withMask && !core && headerSize != kInfoHeaderSize && headerSize != 108 &&
      headerSize != 124) {
    return Fail("the picture's header has an unknown size (" + std::to_string(headerSize) +
                " bytes)");
  }
  // An icon's picture is read with the information header whatever size it claims.
  const std::size_t headerEnd = header + (withMask ? kInfoHeaderSize : headerSize);
  if (bytes.size() < headerEnd) return Fail("the file ends inside the picture's header");
  PictureCheck check;
  std::uint32_t planes, bits, compression = kRgb, colours = 0;
  if (core) {
    check.width = U16(bytes, header + 4);
    check.height = U16(bytes, header + 6);
    planes = U16(bytes, header + 8);
    bits = U16(bytes, header + 10);
  } else {
    check.width = S32(bytes, header + 4);
    check.height = S32(bytes, header + 8);
    planes = U16(bytes, header + 12);
    bits = U16(bytes, header + 14);
    compression = U32(bytes, header + 16);
    colours = U32(bytes, header + 32);
  }
  // An icon's picture is read as its own kind of bitmap: uncompressed, at the list's size, with
  // the bits per pixel of the list where its header has none.
  if (withMask) {
    compression = kRgb;
    check.width = listed->width;
    check.height = listed->height;
    if (bits == 0) bits = listed->bits;
  }
  const std::int64_t rows = std::llabs(check.height);
  if (check.width <= 0 || rows == 0 || check.height == INT32_MIN) {
    return Fail("the picture claims no pixels (" + Size(check.width, check.height) + ")");
  }
  if (planes != 1 && !withMask)
    return Fail("the picture has " + std::to_string(planes) + " planes, not 1");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Fail(std::to_string(bits) + " bits per pixel, which no bitmap has");
  }
  const bool fits = compression == kRgb || (compression == kRle8 && bits == 8) ||
                    (compression == kRle4 && bits == 4) ||
                    (compression == kBitFields && (bits == 16 || bits == 32));
  if (!fits) {
    return Fail("compression " + std::to_string(compression) + " with " + std::to_string(bits) +
                " bits per pixel is not one a bitmap can have");
  }
  if (check.width * rows > kMaxPicturePixels) {
    check.tooLarge = true;
    check.problem = "too large to preview (" + Size(check.width, rows) + ")";
    return check;
  }
  // The palette (or the three colour masks) follows the header.
  std::size_t palette = 0;
  if (bits <= 8) {
    const std::uint32_t most = 1u << bits;
    if (colours > 256) {
      return Fail("the palette claims " + std::to_string(colours) + " colours for " +
                  std::to_string(bits) + " bits per pixel");
    }
    palette = (colours == 0 ? most : colours) * (core ? 3 : 4);
  } else if (compression == kBitFields && headerSize == kInfoHeaderSize) {
    palette = 12;
  }
  const std::size_t paletteEnd = headerEnd + palette;
  if (bytes.size() < paletteEnd) return Fail("the file ends inside the picture's palette");
  if (pixels == 0) pixels = paletteEnd;
  if (pixels >= bytes.size()) return Fail("the file holds no pixels");
  if (compression == kRle8 || compression == kRle4) {
    check.problem = RleProblem(bytes.substr(pixels), compression == kRle4, rows);
    return check;
  }
  const auto stride = [&](std::int64_t perPixel) {
    return ((check.width * perPixel + 31) / 32) * 4;
  };
  const std::int64_t needed = stride(bits) * rows + (withMask ? stride(1) * rows : 0);
  if (static_cast<std::int64_t>(bytes.size() - pixels) < needed) {
    return Fail("the pixels are cut short: " + std::to_string(needed) + " bytes are needed, " +
                std::to_string(bytes.size() - pixels) + " are there");
  }
  return check;
}

}  // namespace

PictureCheck CheckBitmap(std::string_view bytes) {
  if (bytes.size() < kFileHeaderSize || bytes.substr(0, 2) != "BM") {
    return Fail("not a bitmap: the file does not start as one (\"BM\")");
  }
  const std::uint32_t pixels = U32(bytes, 10);
  if (pixels < kFileHeaderSize + kCoreHeaderSize) {
    return Fail("the file header places the pixels inside the headers");
  }
  return CheckDib(bytes, kFileHeaderSize, pixels);
}

PictureCheck CheckIcon(std::string_view bytes) {
  constexpr std::size_t kDirectorySize = 6;
  constexpr std::size_t kEntrySize = 16;
  if (bytes.size() < kDirectorySize || U16(bytes, 0) != 0 || U16(bytes, 2) != 1) {
    return Fail("not an icon: the file does not start as one");
  }
  if (U16(bytes, 4) == 0) return Fail("the icon holds no pictures");
  // The first picture is the one shown; the list may claim more than the file holds.
  if (bytes.size() < kDirectorySize + kEntrySize) {
    return Fail("the file ends inside the icon's list of pictures");
  }
  const std::size_t entry = kDirectorySize;
  const std::uint64_t length = U32(bytes, entry + 8);
  const std::uint64_t offset = U32(bytes, entry + 12);
  if (offset + length > bytes.size() || length == 0) {
    return Fail("the icon's first picture lies outside the file");
  }
  if (offset < kDirectorySize + kEntrySize)
    return Fail("the icon's first picture lies inside its list");
  const std::string_view picture = bytes.substr(0, offset + length);
  static constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
  if (picture.substr(offset, kPng.size()) == kPng) {
    if (length < kPng.size() + 8 + 13 || picture.substr(offset + 12, 4) != "IHDR") {
      return Fail("the icon's first picture is a PNG without its header");
    }
    PictureCheck check;
    check.width = BigEndian32(picture, offset + 16);
    check.height = BigEndian32(picture, offset + 20);
    if (check.width <= 0 || check.height <= 0) return Fail("the icon's PNG claims no pixels");
    return check;
  }
  const auto side = [&](std::size_t at) {  // 0 stands for 256
    const int value = static_cast<unsigned char>(bytes[at]);
    return value == 0 ? 256 : value;
  };
  const Listed listed{side(entry), side(entry + 1), U16(bytes, entry + 6)};
  return CheckDib(picture, offset, 0, &listed);
}

}  // namespace loadout
