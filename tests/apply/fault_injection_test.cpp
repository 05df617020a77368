#include <gtest/gtest.h>

#include <filesystem>

#include "apply/apply.h"
#include "library/install_layout.h"
#include "support/faulty_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

bool HasInjectedFailure(const ApplyReport& report) {
  for (const WriteFailure& failure : report.failures) {
    if (failure.reason.find(test::FaultyFiles::kReason) != std::string::npos) return true;
  }
  return false;
}

// Every write of a full Apply fails once in turn. Each time the failure is in the report, and
// the two lists and the selection file are either the earlier file or the new one, whole.
TEST(FaultInjection, EveryFailedWriteIsReportedAndNoFileIsTorn) {
  test::LibraryFixture lib;
  for (const int slot : {2, 12, 15}) lib.AddVariant(slot, "New");
  const ApplyInput input = lib.Input("New", true);
  const char* const kLists[] = {"game/mods/mymod/weapons.ini",
                                "game/mods/mymod/txt/weaponnames.txt", "loadout.ini"};

  // Each run starts from the same folders, so that it makes the writes counted.
  const auto prepare = [&] {
    std::filesystem::remove_all(lib.tree.Root() / "game/mods/mymod");
    std::filesystem::remove_all(lib.tree.Root() / "game/loadout-records");
    for (const char* path : kLists) lib.tree.Write(path, std::string("earlier ") + path);
  };
  prepare();
  test::FaultyFiles counter(lib.GameFolder(), 0);
  ASSERT_TRUE(Apply(counter, input).Succeeded());
  const int writes = counter.Writes();
  // The history's own writes come on top.
  EXPECT_GT(writes, 11 + 2 + 2 + test::kCopyRowCount + 2 + 1)
      << "folders, the record before, lists, copies, the record after, selection file";
  std::vector<std::string> fresh;
  for (const char* path : kLists) fresh.push_back(lib.tree.Read(path));

  for (int n = 1; n <= writes; ++n) {
    SCOPED_TRACE("write " + std::to_string(n));
    prepare();
    test::FaultyFiles files(lib.GameFolder(), n);
    const ApplyReport report = Apply(files, input);
    EXPECT_FALSE(report.Succeeded());
    EXPECT_TRUE(HasInjectedFailure(report));
    for (std::size_t i = 0; i < std::size(kLists); ++i) {
      const std::string now = lib.tree.Read(kLists[i]);
      EXPECT_TRUE(now == fresh[i] || now == std::string("earlier ") + kLists[i]) << kLists[i];
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(lib.tree.Root())) {
      EXPECT_EQ(entry.path().filename().string().find(".loadout-"), std::string::npos)
          << "a temporary file is left: " << entry.path();
    }
  }
}

}  // namespace
}  // namespace loadout
