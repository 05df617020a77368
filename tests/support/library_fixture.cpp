/*
 * Lays out variant libraries beside a game folder on disk, runs Apply on them, and makes the small
 * pictures, sounds and animations they hold. A variant's files all take one path: the tail is
 * turned to slashes and written below the slot's folder and the variant's name. The bytes made for
 * a row carry a mark of slot, variant and tail, so a test can tell from a copy where it came from.
 * Variants must be in place before the Apply that is to read them.
 */
#include "support/library_fixture.h"

#include <filesystem>

#include "library/animation_format.h"
#include "library/copy_lists.h"
#include "library/picture_format.h"
#include "library/sound_format.h"
#include "platform/os_files.h"

namespace loadout::test {

// Leading slashes are dropped because the result is joined below a folder: "/name.txt" would count
// as rooted, and a path join would throw away the folders before it.
std::string SlashPath(std::string_view tail) {
  std::string out;
  for (const char c : tail) out += c == '\\' ? '/' : c;
  while (!out.empty() && out.front() == '/') out.erase(out.begin());
  return out;
}

LibraryFixture::LibraryFixture() {
  tree.MakeFolder("game/mods");
  tree.MakeFolder("loadout");
}

std::string LibraryFixture::SourceContent(int slot, const std::string& variant,
                                          std::string_view tail) {
  const std::string mark =
      "slot " + std::to_string(slot) + " variant " + variant + " file " + std::string(tail);
  // A picture is a real one, which the check can draw, with the mark after its pixels; a sound
  // is a real one whose samples are the mark.
  if (EndsWithWav(tail)) return SmallWav(mark);
  // An animation is a real one too, with the mark after its end, where the game reads no more.
  if (EndsWithPoa(tail)) return SmallAnimation() + mark;
  return EndsWithBmp(tail) ? SmallBitmap() + mark : mark;
}

void LibraryFixture::AddVariantFile(int slot, const std::string& variant, std::string_view tail,
                                    const std::string& bytes) const {
  tree.Write("loadout/" + std::string(SlotAt(slot).folder) + "/" + variant + "/" + SlashPath(tail),
             bytes);
}

void LibraryFixture::RemoveVariantFile(int slot, const std::string& variant,
                                       std::string_view tail) const {
  // A file that is not there is no error: remove just returns false.
  std::filesystem::remove(tree.Root() / "loadout" / std::string(SlotAt(slot).folder) / variant /
                          std::filesystem::path(SlashPath(tail)).make_preferred());
}

void LibraryFixture::AddVariant(int slot, const std::string& variant,
                                std::pair<std::string_view, std::string_view> rename) const {
  for (const CopyRow& row : CopyListFor(slot)) {
    std::string tail(row.source);
    if (!rename.first.empty()) {
      const auto at = tail.find(rename.first);
      if (at != std::string::npos) tail.replace(at, rename.first.size(), rename.second);
    }
    // The content is made from the row's own source, not the renamed tail, so a renamed folder
    // holds the same bytes as a plain one.
    AddVariantFile(slot, variant, tail, SourceContent(slot, variant, row.source));
  }
  if (slot <= kWeaponSlotCount) {
    AddVariantFile(slot, variant, "\\name.txt", "Name of " + variant + "\r\n");
    std::string stats;
    // Values the game reads as written, distinct per slot and line; line 6 is a bullet style.
    for (int line = 1; line <= 9; ++line) {
      stats += std::to_string(line == 6 ? 1 + slot % 14 : slot * 10 + line) + "\r\n";
    }
    AddVariantFile(slot, variant, "\\stats.ini", stats);
  }
}

ApplyInput LibraryFixture::Input(const std::string& variant, bool modifiedWeapons,
                                 const std::string& modName) const {
  ApplyInput input;
  for (auto [slot, v] : input.selection.variants) v = variant;
  input.selection.useModifiedWeapons = modifiedWeapons;
  input.libraryRoot = LibraryRoot();
  input.modName = CheckedModName(modName);
  return input;
}

ApplyReport LibraryFixture::RunApply(const ApplyInput& input) const {
  platform::OsFiles files(GameFolder());
  return Apply(files, input);
}

namespace {

// Overwrites `size` bytes in place, lowest first, so the string must already reach that far and
// `size` is 4 at most. 22050 is 0x5622 and becomes 22 56 00 00.
void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

}  // namespace

std::string SmallAnimation() {
  return "1\r\n0.5\r\n0\r\n1.5\r\nENDFILE\r\n";
}

std::string SmallWav(const std::string& samples) {
  std::string bytes = "RIFF0000WAVEfmt " + std::string(20, '\0') + "data0000" + samples;
  // The RIFF size leaves out the tag and itself: 10 bytes of samples after the 44 of header give
  // 54 - 8 = 46.
  PutLittleEndian(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
  PutLittleEndian(bytes, 16, 16, 4);
  PutLittleEndian(bytes, 20, 1, 2);  // PCM
  PutLittleEndian(bytes, 22, 1, 2);  // mono
  PutLittleEndian(bytes, 24, 22050, 4);
  // Bytes per second: 22050 samples of 2 bytes in one channel.
  PutLittleEndian(bytes, 28, 44100, 4);
  PutLittleEndian(bytes, 32, 2, 2);
  PutLittleEndian(bytes, 34, 16, 2);
  PutLittleEndian(bytes, 40, static_cast<std::uint32_t>(samples.size()), 4);
  return bytes;
}

// A 2 × 2 bitmap of 24 bits per pixel.
std::string SmallBitmap() {
  // After 54 bytes of headers come two rows of 2 * 3 = 6 bytes, each padded to 8 because rows end
  // on a multiple of four.
  std::string bytes(54 + 16, '\x40');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittleEndian(bytes, 2, 70, 4);
  PutLittleEndian(bytes, 6, 0, 4);
  PutLittleEndian(bytes, 10, 54, 4);
  PutLittleEndian(bytes, 14, 40, 4);
  PutLittleEndian(bytes, 18, 2, 4);
  PutLittleEndian(bytes, 22, 2, 4);
  PutLittleEndian(bytes, 26, 1, 2);
  PutLittleEndian(bytes, 28, 24, 2);
  // The fill must leave the rest of the header, where a zero compression field means plain pixels.
  for (std::size_t at = 30; at < 54; ++at) bytes[at] = 0;
  return bytes;
}

// A 1 × 1 icon of 32 bits per pixel with its mask.
std::string SmallIcon() {
  std::string bytes(6 + 16 + 40 + 4 + 4, '\0');
  PutLittleEndian(bytes, 2, 1, 2);
  PutLittleEndian(bytes, 4, 1, 2);
  bytes[6] = 1;
  bytes[7] = 1;
  PutLittleEndian(bytes, 6 + 4, 1, 2);
  PutLittleEndian(bytes, 6 + 6, 32, 2);
  // The image's size is its header, one pixel and one mask row, 40 + 4 + 4 = 48; it starts at 6 +
  // 16 = 22.
  PutLittleEndian(bytes, 6 + 8, 48, 4);
  PutLittleEndian(bytes, 6 + 12, 22, 4);
  PutLittleEndian(bytes, 22, 40, 4);
  PutLittleEndian(bytes, 26, 1, 4);
  // An icon's height counts the colour rows and the mask rows together, so one row is given as 2.
  PutLittleEndian(bytes, 30, 2, 4);
  PutLittleEndian(bytes, 34, 1, 2);
  PutLittleEndian(bytes, 36, 32, 2);
  return bytes;
}

}  // namespace loadout::test
