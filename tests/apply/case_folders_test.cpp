// Two names of one folder: the rows spell Team Bravo's folder "Team2" and "team2", a base mod
// may spell it either way, and under Windows the game finds only one folder of that name. No
// sequence of Apply, clean Apply and restore leaves two entries of a folder that differ in letter
// case alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apply/apply.h"
#include "history/restore.h"
#include "platform/os_files.h"
#include "platform/text.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

// Every folder below `root` that holds two entries whose names differ in letter case alone.
std::vector<std::string> CaseTwins(const fs::path& root) {
  std::vector<std::string> twins;
  if (!fs::exists(root)) return twins;
  const auto check = [&twins](const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      const auto [at, added] = seen.emplace(platform::AsciiLower(name), name);
      if (!added) twins.push_back((folder / name).string() + " and " + at->second);
    }
  };
  check(root);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory() && !entry.is_symlink()) check(entry.path());
  }
  return twins;
}

enum class Step { kApplyRed, kApplyBlue, kCleanApplyBlue, kCleanApplyNothing, kRestore };

TEST(CaseFolders, NoSequenceLeavesTwoSpellingsOfOneFolder) {
  const std::vector<std::vector<Step>> sequences = {
      {Step::kApplyRed, Step::kCleanApplyBlue, Step::kRestore, Step::kApplyRed},
      {Step::kApplyBlue, Step::kCleanApplyNothing, Step::kApplyRed, Step::kRestore,
       Step::kCleanApplyBlue},
      {Step::kApplyRed, Step::kRestore, Step::kRestore, Step::kCleanApplyBlue, Step::kApplyRed},
      {Step::kCleanApplyNothing, Step::kApplyBlue, Step::kCleanApplyBlue, Step::kRestore},
  };
  // A base mod may spell the folder as either row does, or not have it.
  for (const char* base : {"", "Team2", "TEAM2"}) {
    // One file service for the whole sequence (what a long-lived caller would keep), or a fresh
    // one per step (as each command line run has).
    for (const bool shared : {false, true}) {
      for (std::size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE(std::string("base \"") + base + "\", sequence " + std::to_string(s) +
                     (shared ? ", one file service" : ", a file service per step"));
        test::LibraryFixture lib;
        for (const char* team : {"Red", "Blue"}) lib.AddVariant(16, team);
        lib.RemoveVariantFile(16, "Blue", "\\Gostek-gfx\\klata.bmp");
        if (*base != '\0') {
          lib.tree.Write(std::string("game/mods/mymod/gostek-gfx/") + base + "/klata.bmp", "own");
        }
        platform::OsFiles kept(lib.GameFolder());
        for (const Step step : sequences[s]) {
          platform::OsFiles fresh(lib.GameFolder());
          platform::Files& files = shared ? kept : fresh;
          if (step == Step::kRestore) {
            RestoreMod(files, lib.LibraryRoot(), CheckedModName("mymod"));
          } else {
            ApplyInput input = lib.Input("", false);
            input.selection.Variant(16) = step == Step::kApplyRed            ? "Red"
                                          : step == Step::kCleanApplyNothing ? ""
                                                                             : "Blue";
            input.clean = step == Step::kCleanApplyBlue || step == Step::kCleanApplyNothing;
            EXPECT_TRUE(Apply(files, input).Succeeded());
          }
          ASSERT_EQ(CaseTwins(lib.tree.Root() / "game"), std::vector<std::string>{})
              << "after step " << static_cast<int>(step);
        }
      }
    }
  }
}

}  // namespace
}  // namespace loadout
