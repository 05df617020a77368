#include "support/library_fixture.h"

#include <filesystem>

#include "assembly/copy_lists.h"

namespace loadout::test {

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
  return "slot " + std::to_string(slot) + " variant " + variant + " file " + std::string(tail);
}

void LibraryFixture::AddVariantFile(int slot, const std::string& variant, std::string_view tail,
                                    const std::string& bytes) const {
  tree.Write("loadout/" + std::string(SlotAt(slot).folder) + "/" + variant + "/" + SlashPath(tail),
             bytes);
}

void LibraryFixture::RemoveVariantFile(int slot, const std::string& variant,
                                       std::string_view tail) const {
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
  platform::Files files(GameFolder());
  return Apply(files, input);
}

}  // namespace loadout::test
