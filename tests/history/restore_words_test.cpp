// What the window says after a restore: a failure asks to restore again; a refused entry is named
// once and asks for nothing.
#include <gtest/gtest.h>

#include "history/history_words.h"
#include "history/restore.h"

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

}  // namespace
}  // namespace loadout
