#include "library/picture_format.h"

#include <cstdlib>

#include "platform/text.h"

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

// What an icon's list says of a picture; an icon's bitmap is drawn at the list's size.
struct Listed {
  std::int64_t width;
  std::int64_t height;
  std::uint32_t bits;
};

// A device-independent bitmap's information header, as read.
struct DibHeader {
  std::uint32_t size = 0;
  bool core = false;  // the old OS/2 header
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t planes = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colours = 0;
};

// Reads the header at `at`, whose bytes are known to be in the file. An icon's picture is read as
// its own kind of bitmap: uncompressed, at the list's size, with the bits per pixel of the list
// where its header has none.
DibHeader ReadDibHeader(std::string_view bytes, std::size_t at, const Listed* listed) {
  DibHeader dib;
  dib.size = U32(bytes, at);
  dib.core = dib.size == kCoreHeaderSize;
  if (dib.core) {
    dib.width = U16(bytes, at + 4);
    dib.height = U16(bytes, at + 6);
    dib.planes = U16(bytes, at + 8);
    dib.bits = U16(bytes, at + 10);
  } else {
    dib.width = S32(bytes, at + 4);
    dib.height = S32(bytes, at + 8);
    dib.planes = U16(bytes, at + 12);
    dib.bits = U16(bytes, at + 14);
    dib.compression = U32(bytes, at + 16);
    dib.colours = U32(bytes, at + 32);
  }
  if (listed != nullptr) {
    dib.compression = kRgb;
    dib.width = listed->width;
    dib.height = listed->height;
    if (dib.bits == 0) dib.bits = listed->bits;
  }
  return dib;
}

// Why the header's sizes, bits and compression make no picture; empty when they do.
std::string HeaderProblem(const DibHeader& dib, bool icon) {
  if (dib.width <= 0 || dib.height == 0 || dib.height == INT32_MIN) {
    return "the picture claims no pixels (" + Size(dib.width, dib.height) + ")";
  }
  if (dib.planes != 1 && !icon) {
    return "the picture has " + std::to_string(dib.planes) + " planes, not 1";
  }
  const std::uint32_t bits = dib.bits;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return std::to_string(bits) + " bits per pixel, which no bitmap has";
  }
  const std::uint32_t coding = dib.compression;
  const bool fits = coding == kRgb || (coding == kRle8 && bits == 8) ||
                    (coding == kRle4 && bits == 4) ||
                    (coding == kBitFields && (bits == 16 || bits == 32));
  if (!fits) {
    return "compression " + std::to_string(coding) + " with " + std::to_string(bits) +
           " bits per pixel is not one a bitmap can have";
  }
  return {};
}

// The bytes of the palette (or of the three colour masks) that follow the header; the problem
// is set when the palette claims more colours than the bits can tell.
std::size_t PaletteSize(const DibHeader& dib, std::string& problem) {
  if (dib.bits <= 8) {
    if (dib.colours > 256) {
      problem = "the palette claims " + std::to_string(dib.colours) + " colours for " +
                std::to_string(dib.bits) + " bits per pixel";
      return 0;
    }
    return (dib.colours == 0 ? 1u << dib.bits : dib.colours) * (dib.core ? 3 : 4);
  }
  return dib.compression == kBitFields && dib.size == kInfoHeaderSize ? 12 : 0;
}

// The device-independent bitmap that starts at `header` (its information header) and whose pixel
// rows start at `pixels`, inside `bytes`; 0 for right after the palette. An icon's bitmap claims
// twice its height: the picture, then the one-bit mask of the same width.
PictureCheck CheckDib(std::string_view bytes, std::size_t header, std::size_t pixels,
                      const Listed* listed = nullptr) {
  const bool icon = listed != nullptr;
  if (bytes.size() < header + 4) return Fail("the file ends inside the picture's header");
  const std::uint32_t headerSize = U32(bytes, header);
  // The sizes the Windows headers have had (Qt reads these; the version 2 and 3 sizes it refuses).
  if (!icon && headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize &&
      headerSize != 108 && headerSize != 124) {
    return Fail("the picture's header has an unknown size (" + std::to_string(headerSize) +
                " bytes)");
  }
  // An icon's picture is read with the information header whatever size it claims.
  const std::size_t headerEnd = header + (icon ? kInfoHeaderSize : headerSize);
  if (bytes.size() < headerEnd) return Fail("the file ends inside the picture's header");
  const DibHeader dib = ReadDibHeader(bytes, header, listed);
  PictureCheck check;
  check.width = dib.width;
  check.height = dib.height;
  if (std::string problem = HeaderProblem(dib, icon); !problem.empty()) return Fail(problem);
  const std::int64_t rows = std::llabs(dib.height);
  if (dib.width * rows > kMaxPicturePixels) {
    check.tooLarge = true;
    check.problem = "too large to preview (" + Size(dib.width, rows) + ")";
    return check;
  }
  std::string problem;
  const std::size_t paletteEnd = headerEnd + PaletteSize(dib, problem);
  if (!problem.empty()) return Fail(problem);
  if (bytes.size() < paletteEnd) return Fail("the file ends inside the picture's palette");
  if (pixels == 0) pixels = paletteEnd;
  if (pixels >= bytes.size()) return Fail("the file holds no pixels");
  if (dib.compression == kRle8 || dib.compression == kRle4) {
    check.problem = RleProblem(bytes.substr(pixels), dib.compression == kRle4, rows);
    return check;
  }
  // Each row is padded to a whole number of four-byte words.
  const auto stride = [&](std::int64_t perPixel) { return ((dib.width * perPixel + 31) / 32) * 4; };
  const std::int64_t needed = stride(dib.bits) * rows + (icon ? stride(1) * rows : 0);
  if (static_cast<std::int64_t>(bytes.size() - pixels) < needed) {
    return Fail("the pixels are cut short: " + std::to_string(needed) + " bytes are needed, " +
                std::to_string(bytes.size() - pixels) + " are there");
  }
  return check;
}

}  // namespace

bool EndsWithBmp(std::string_view tail) {
  return tail.size() > 4 && platform::EqualIgnoringAsciiCase(tail.substr(tail.size() - 4), ".bmp");
}

PictureCheck CheckBitmap(std::string_view bytes) {
  if (bytes.substr(0, 2) != "BM") {
    return Fail("not a bitmap: the file does not start as one (\"BM\")");
  }
  if (bytes.size() < kFileHeaderSize) {
    return Fail("the bitmap is cut short: the file ends inside its file header (" +
                std::to_string(bytes.size()) + " bytes of " + std::to_string(kFileHeaderSize) +
                ")");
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
