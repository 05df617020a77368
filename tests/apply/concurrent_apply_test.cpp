// Two Applies at once, as two windows or scripts on one game folder would run them: whatever the
// interleaving, each written text file is one run's whole file, and a run that was kept out says
// so.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "apply/apply.h"
#include "apply/weapon_lists.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

TEST(ConcurrentApply, EachTextFileIsOneRunsWholeFile) {
  test::LibraryFixture lib;
  ApplyInput inputs[2] = {lib.Input("", true), lib.Input("", true)};
  std::string names[2];
  std::string selections[2];  // the selection file each run writes
  for (int run = 0; run < 2; ++run) {
    for (int slot = 1; slot <= kWeaponSlotCount; ++slot) {
      const std::string variant = (run == 0 ? "first-" : "second-") + std::to_string(slot);
      inputs[run].selection.Variant(slot) = variant;
      lib.AddVariantFile(slot, variant, "\\name.txt", std::string(2000, char('a' + run)) + "\r\n");
    }
    platform::OsFiles files;
    ApplyReport unused;
    names[run] = WeaponNamesText(files, inputs[run], unused);
    for (const auto [slot, variant] : inputs[run].selection.variants) {
      selections[run] += variant + "\r\n";
    }
    selections[run] += "1\r\n";
  }
  for (int round = 0; round < 300; ++round) {
    ApplyReport reports[2];
    std::atomic<bool> go{false};
    std::thread other([&] {
      while (!go) std::this_thread::yield();
      reports[1] = lib.RunApply(inputs[1]);
    });
    go = true;
    reports[0] = lib.RunApply(inputs[0]);
    other.join();
    const std::string written = lib.Game("mods/mymod/txt/weaponnames.txt");
    ASSERT_TRUE(written == names[0] || written == names[1]) << "round " << round;
    const std::string stored = lib.tree.Read("loadout.ini");
    ASSERT_TRUE(stored == selections[0] || stored == selections[1]) << "round " << round;
    for (int run = 0; run < 2; ++run) {
      if (reports[run].Succeeded()) continue;
      // Kept out by the other run's lock, with nothing written.
      ASSERT_EQ(reports[run].failures.size(), 1u) << "round " << round;
      ASSERT_NE(reports[run].failures[0].reason.find("another Apply"), std::string::npos);
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(lib.tree.Root())) {
    EXPECT_EQ(entry.path().filename().string().find(".loadout-"), std::string::npos)
        << "left behind: " << entry.path();
  }
}

}  // namespace
}  // namespace loadout
