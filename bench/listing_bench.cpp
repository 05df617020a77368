// Listing every slot's variants next to its floor: a bare readdir loop over the same sixteen
// slot folders. The number of variants per slot folder is the benchmark's argument.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <filesystem>

#include "cached_tree.h"
#include "library/variants.h"
#include "platform/os_files.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

const test::TempTree& Library(int variants) {
  return CachedTree(variants, [variants](const test::TempTree& tree) {
    for (const WeaponSlot& slot : SlotTable) {
      const fs::path folder = tree.Root() / "loadout" / std::string(slot.folder);
      // Where the table names a folder twice, the second pass would only create the same variants
      // again.
      if (fs::exists(folder)) continue;
      for (int i = 0; i < variants; ++i) {
        // Creates the folders out of numerical order: with 1,000 variants, i = 1 gives 919 and i =
        // 2 gives 838. As 7919 shares no factor with 1,000 or 10,000, each number still comes up
        // exactly once.
        fs::create_directories(folder / ("Variant " + std::to_string(i * 7919 % variants)));
      }
      // One plain file among the folders, as an entry that is not a variant folder.
      test::WriteBytes(folder / "readme.txt", "not a variant");
    }
  });
}

void BM_ListVariants(benchmark::State& state) {
  const std::string root = Library(int(state.range(0))).Path() + "/loadout";
  for (auto _ : state) {
    platform::OsFiles files;
    const VariantLists lists = ListVariants(files, root);
    benchmark::DoNotOptimize(lists[16].size());
  }
}

void BM_ReaddirFloor(benchmark::State& state) {
  const fs::path root = Library(int(state.range(0))).Root() / "loadout";
  for (auto _ : state) {
    for (const WeaponSlot& slot : SlotTable) {
      // The names are kept as readdir gives them, with ".", ".." and readme.txt among them,
      // neither sorted nor checked for being folders.
      std::vector<std::string> names;
      DIR* dir = opendir((root / std::string(slot.folder)).c_str());
      while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
      closedir(dir);
      benchmark::DoNotOptimize(names.size());
    }
  }
}

// Each argument has a tree of its own, which the listing and its floor share.
BENCHMARK(BM_ListVariants)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaddirFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace loadout

BENCHMARK_MAIN();
