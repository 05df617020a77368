// What the tests of the mod's record, clean Apply and restore share: a library whose Ak-74 has an
// Old variant with a muzzle flash and a New one without, and the game folder's tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "apply/apply.h"
#include "history/restore.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"

namespace loadout {

namespace fs = std::filesystem;

constexpr char kFlash[] = "\\weapons-gfx\\ak74-fire.bmp";  // Old has it, New has not
constexpr char kFlashPath[] = "game/mods/mymod/weapons-gfx/ak74-fire.bmp";

// A record without its files' stamps (times and file ids), which differ from run to run.
inline std::string WithoutStamps(const std::string& record) {
  std::string kept;
  for (std::size_t at = 0; at < record.size();) {
    std::size_t end = record.find('\n', at);
    end = end == std::string::npos ? record.size() : end + 1;
    if (record.compare(at, 6, "stamp\t") != 0) kept.append(record, at, end - at);
    at = end;
  }
  return kept;
}

// Every file and folder below `folder`, relative with "/"; folders map to "<folder>". The mods'
// histories are left out: they hold times and the library's files, which differ from run to run;
// so are the stamps in the records.
inline std::map<std::string, std::string> TreeOf(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  if (!fs::exists(folder)) return tree;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::directory_entry& entry = *it;
    if (entry.is_directory() && entry.path().extension() == ".history") {
      it.disable_recursion_pending();
      continue;
    }
    const std::string name = fs::relative(entry.path(), folder).generic_string();
    tree[name] = entry.is_directory() ? "<folder>" : test::ReadBytes(entry.path());
    if (entry.path().extension() == ".record") tree[name] = WithoutStamps(tree[name]);
  }
  return tree;
}

// The game folder (the history aside) and the stored selection: what an undo gives back.
struct State {
  std::map<std::string, std::string> game;
  std::string selection;
  bool operator==(const State& other) const {
    return game == other.game && selection == other.selection;
  }
};

// What `root` holds now: the game folder below it and the stored selection beside the library.
inline State StateOf(const fs::path& root) {
  const fs::path selection = root / "loadout.ini";
  return {TreeOf(root / "game"), fs::exists(selection) ? test::ReadBytes(selection) : ""};
}

class CleanModTest : public ::testing::Test {
 protected:
  CleanModTest() {
    lib.AddVariant(3, "Old");
    lib.AddVariant(3, "New");
    lib.RemoveVariantFile(3, "New", kFlash);
  }
  ApplyInput Input(const std::string& variant, bool clean, bool modifiedWeapons = false) const {
    ApplyInput input = lib.Input("", modifiedWeapons);
    input.selection.Variant(3) = variant;
    input.clean = clean;
    return input;
  }
  ApplyReport Run(const ApplyInput& input) const { return lib.RunApply(input); }
  RestoreReport Restore() const {
    platform::OsFiles files(lib.GameFolder());
    return RestoreMod(files, lib.LibraryRoot(), CheckedModName("mymod"));
  }
  fs::path Mods() const { return lib.tree.Root() / "game" / "mods"; }
  std::string Old(std::string_view tail) const {
    return test::LibraryFixture::SourceContent(3, "Old", tail);
  }

  test::LibraryFixture lib;
};

}  // namespace loadout
