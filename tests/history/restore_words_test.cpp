// What the window says after a restore: a failure asks to restore again; a refused entry is named
// once and asks for nothing.
#include <gtest/gtest.h>

#include "history/history_words.h"
#include "history/restore.h"
#include "platform/text.h"

namespace loadout {
namespace {

TEST(RestoreWords, AFailureAsksToRestoreAgainARefusedEntryDoesNot) {
  RestoreReport report;
  EXPECT_EQ(RestoreOutcomeText("mods/mymod", report, 12).rfind("mods/mymod is as it was", 0), 0u);

  report.refused = {{"loadout-records\\mymod.open-line", "an entry was refused (x)"}};
  const std::string refused = RestoreOutcomeText("mods/mymod", report, 12);
  EXPECT_EQ(refused.rfind("mods/mymod is as it was", 0), 0u) << refused;
  EXPECT_NE(refused.find("The record named paths no Apply writes"), std::string::npos);
  EXPECT_NE(refused.find("an entry was refused (x)"), std::string::npos);
  EXPECT_EQ(refused.find("again"), std::string::npos) << refused;

  report.failures = {{"mods\\mymod\\x.bmp", "disk full"}};
  const std::string failed = RestoreOutcomeText("mods/mymod", report, 12);
  EXPECT_EQ(failed.rfind("Restore could not finish:", 0), 0u) << failed;
  EXPECT_NE(failed.find("Restore again to finish."), std::string::npos);
}

// The files an undo or restore lists are spelt one way, as Apply makes the mod's folders, though
// the copy lists spell Team Bravo's folder "Team2" and "team2".
TEST(RestoreWords, TheModsFoldersAreSpeltOneWay) {
  Cleanup cleanup;
  cleanup.removed = {{"mods\\mymod\\gostek-gfx\\Team2\\klata.bmp", "slot 16"},
                     {"mods\\mymod\\gostek-gfx\\team2\\lecistopa.bmp", "slot 16"},
                     {"mods\\mymod\\Gostek-GFX\\TEAM2\\Ranny\\x.bmp", "slot 16"},
                     {"mods\\mymod\\weapons-gfx\\Team2\\y.bmp", "slot 3"}};
  const std::string text = CleanupText(cleanup, CleanupKind::kRestore, 12);
  EXPECT_NE(text.find(platform::ShownPath("mods\\mymod\\gostek-gfx\\team2\\klata.bmp")),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(platform::ShownPath("mods\\mymod\\gostek-gfx\\team2\\lecistopa.bmp")),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(platform::ShownPath("mods\\mymod\\gostek-gfx\\team2\\ranny\\x.bmp")),
            std::string::npos)
      << text;
  // Only the mod's own folders: another path keeps its spelling.
  EXPECT_NE(text.find(platform::ShownPath("mods\\mymod\\weapons-gfx\\Team2\\y.bmp")),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Team2\\klata"), std::string::npos);
}

}  // namespace
}  // namespace loadout
