// Small variant libraries laid out in a test's own folder, with a game folder beside them.
#pragma once

#include <string>
#include <string_view>

#include "apply/apply.h"
#include "support/temp_tree.h"

namespace loadout::test {

// The copies of a full Apply: the rows of all sixteen slots.
inline constexpr int kCopyRowCount = 263;

class LibraryFixture {
 public:
  LibraryFixture();

  // <tree>/loadout, as the tool joins it.
  std::string LibraryRoot() const { return tree.Path() + "\\loadout"; }
  // The game folder, Apply's working folder; it holds an empty "mods" folder. The library folder
  // is there too, empty.
  std::string GameFolder() const { return (tree.Root() / "game").string(); }

  // Writes every file the slot's rows read, each holding SourceContent(...), plus "name.txt" and
  // "stats.ini" for weapon slots. `rename` replaces a folder name of the tails, such as
  // {"weapons-gfx", "Weapons-gfx"}.
  void AddVariant(int slot, const std::string& variant,
                  std::pair<std::string_view, std::string_view> rename = {}) const;
  // Writes one file of a variant; `tail` uses "\" as the rows do.
  void AddVariantFile(int slot, const std::string& variant, std::string_view tail,
                      const std::string& bytes) const;
  void RemoveVariantFile(int slot, const std::string& variant, std::string_view tail) const;

  static std::string SourceContent(int slot, const std::string& variant, std::string_view tail);

  // Reads a file below the game folder; `relative` uses "/".
  std::string Game(const std::string& relative) const { return tree.Read("game/" + relative); }
  bool GameHas(const std::string& relative) const { return tree.Exists("game/" + relative); }

  ApplyInput Input(const std::string& variant, bool modifiedWeapons,
                   const std::string& modName = "mymod") const;
  ApplyReport RunApply(const ApplyInput& input) const;

  TempTree tree;
};

// A 2 × 2 bitmap of 24 bits per pixel, and a 1 × 1 icon: real pictures for a variant's files.
std::string SmallBitmap();
std::string SmallIcon();
// One frame of one point, ending as the game's animations do.
std::string SmallAnimation();
// A WAV of 16-bit mono PCM whose samples are `samples`, as the game loads it.
std::string SmallWav(const std::string& samples);

// "\a\b" -> "a/b"
std::string SlashPath(std::string_view tail);

}  // namespace loadout::test
