// The whole library checked (check --all, Check Library…) on 16 slots × 1,000 variants, each a
// copy of the sample's variant (hard links: the sample's bitmaps at their own sizes), next to its
// floor: every file of the library read once by a plain loop.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cached_tree.h"
#include "check/library_check.h"
#include "library/slot_table.h"
#include "platform/os_files.h"
#include "support/temp_tree.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

// The tree is laid out on the first call for a count and kept until the program ends, so both
// measures read the same one. A file step that fails throws, as no error code is passed.
const test::TempTree& Library(int variants) {
  return CachedTree(variants, [variants](const test::TempTree& tree) {
    const fs::path sample = LOADOUT_SAMPLE_LIBRARY;
    const fs::path root = tree.Root() / "loadout";
    fs::create_directories(root);
    fs::copy_file(sample / "mod.ini", root / "mod.ini");
    fs::copy_file(sample / "icon.ico", root / "icon.ico");
    for (const WeaponSlot& slot : SlotTable) {
      const fs::path from = sample / std::string(slot.folder);
      const fs::path to = root / std::string(slot.folder);
      // A folder that an earlier row of the table has already filled is not filled again, and a
      // slot the sample lacks stays out of the library.
      if (fs::exists(to) || !fs::exists(from)) continue;
      // The first entry in directory order, which the standard leaves unspecified, stands for the
      // slot. Each slot folder the sample has must therefore hold at least one entry.
      const fs::path variant = fs::directory_iterator(from)->path();
      for (int i = 0; i < variants; ++i) {
        const fs::path copy = to / ("Variant " + std::to_string(i));
        for (const auto& entry : fs::recursive_directory_iterator(variant)) {
          const fs::path target = copy / fs::relative(entry.path(), variant);
          if (entry.is_directory()) {
            fs::create_directories(target);
          } else {
            // The walk yields what lies inside the variant but not the variant itself, so a file
            // at its top would otherwise find no folder to be linked into.
            fs::create_directories(target.parent_path());
            // A hard link needs the sample and the temporary tree on one file system. It also
            // shares the sample's bytes, so writing through a copy would change the sample.
            fs::create_hard_link(entry.path(), target);
          }
        }
      }
    }
  });
}

// The library is laid out before the loop, which keeps that work out of the time measured.
void BM_CheckLibrary(benchmark::State& state) {
  const std::string root = Library(int(state.range(0))).Path() + "/loadout";
  for (auto _ : state) {
    platform::OsFiles files;
    const LibraryCheckReport report = CheckLibrary(files, root);
    benchmark::DoNotOptimize(report.findings.size());
  }
}

void BM_ReadEveryFileFloor(benchmark::State& state) {
  const fs::path root = Library(int(state.range(0))).Root() / "loadout";
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
    }
    // Using the sum keeps the compiler from dropping it as unused.
    benchmark::DoNotOptimize(bytes);
  }
}

BENCHMARK(BM_CheckLibrary)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryFileFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace loadout

BENCHMARK_MAIN();
