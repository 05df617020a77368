// An Apply killed at any moment leaves nothing that restore cannot undo: the record exists, with
// the folders about to be made, before the first folder or file is; leftover temporary files of
// the dead writer are removed by the next restore, on both game lines.
#include <gtest/gtest.h>

#include <random>

#include "archive/zip_archive.h"
#include "library/game_line.h"
#include "support/attributes.h"
#include "support/clean_mod_fixture.h"

namespace loadout {
namespace {

class KilledApplyTest : public CleanModTest {
 protected:
  KilledApplyTest() {
    // Every slot, so that an Apply takes long enough to be killed in its midst.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (slot != 3) lib.AddVariant(slot, "Big");
    }
  }
  ApplyInput Everything(const std::string& ak, GameLine line) const {
    ApplyInput input = lib.Input("Big", true);
    input.selection.Variant(3) = ak;
    input.line = line;
    return input;
  }
};

TEST_F(KilledApplyTest, RestoreAfterAKillAtAnyMomentGivesTheModFolderBack) {
  // How long one Apply takes here, to spread the kills over it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(Run(Everything("Old", GameLine::kClassic)).Succeeded());
  const long span = std::max<long>(2000, long(std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - start)
                                                  .count()));
  std::mt19937 random(20261215);
  struct Mode {
    const char* what;
    bool baseMod;
    bool switchClean;  // a clean switch Old -> New over an applied mod, else a first Apply
    GameLine line = GameLine::kClassic;
  };
  const archive::ZipPacked ownArchive = archive::PackZip({{"mod.ini", "[SCALE]\r\n"}});
  ASSERT_TRUE(ownArchive.Done());
  for (const Mode& mode :
       {Mode{"first Apply over a base mod", true, false}, Mode{"clean switch", false, true},
        Mode{"open line, over the user's own files", true, false, GameLine::kOpen},
        Mode{"open line, a switch", false, true, GameLine::kOpen}}) {
    int restored = 0;
    for (int round = 0; round < 30; ++round) {
      SCOPED_TRACE(std::string(mode.what) + ", round " + std::to_string(round));
      fs::remove_all(lib.tree.Root() / "game");
      lib.tree.MakeFolder("game/mods");
      lib.tree.MakeFolder("game/configs");
      if (mode.baseMod && mode.line == GameLine::kClassic) {
        lib.tree.Write(kFlashPath, "the base mod's own flash");
        lib.tree.Write("game/mods/mymod/gostek-gfx/team2/klata.bmp", "the base mod's own");
      } else if (mode.baseMod) {
        lib.tree.Write("game/mods/mymod.smod", ownArchive.bytes);
        lib.tree.Write("game/configs/weapons.ini", "[Info]\r\nName=Own\r\nVersion=1\r\n");
      }
      const auto base = TreeOf(Mods());
      const auto baseConfigs = TreeOf(lib.tree.Root() / "game" / "configs");
      if (mode.switchClean) {
        ASSERT_TRUE(Run(Everything("Old", mode.line)).Succeeded());
      }
      const long at = std::uniform_int_distribution<long>(0, span * 3 / 2)(random);
      const std::string ak = mode.switchClean ? "New" : "Old";
      if (!test::RunAndKill([&] { Run(Everything(ak, mode.line)); }, at)) {
        GTEST_SKIP() << "no fork here";
      }
      const RestoreReport report = Restore();
      EXPECT_TRUE(report.Succeeded()) << (report.failures.empty() ? "" : report.failures[0].reason);
      EXPECT_EQ(TreeOf(Mods()), base) << "killed after " << at << " us";
      EXPECT_EQ(TreeOf(lib.tree.Root() / "game" / "configs"), baseConfigs);
      for (const auto& [path, bytes] : TreeOf(lib.tree.Root() / "game")) {
        EXPECT_EQ(path.find(".loadout-"), std::string::npos) << path;
      }
      restored += TreeOf(Mods()) == base;
    }
    RecordProperty(std::string(mode.line == GameLine::kOpen ? "open_" : "") +
                       (mode.baseMod ? "base" : "clean") + "_restored",
                   restored);
  }
}

}  // namespace
}  // namespace loadout
