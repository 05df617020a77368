// A full Apply (16 slots, weapon lists written) next to its floor: a plain loop of the same file
// copies with the standard library, on the same library in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "assembly/apply.h"
#include "assembly/copy_lists.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

struct Setup {
  Setup() {
    for (int slot = 1; slot <= kSlotCount; ++slot) lib.AddVariant(slot, "V");
    // Copy pairs as native paths, the floor's input.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      for (const CopyRow& row : CopyListFor(slot)) {
        pairs.emplace_back(lib.tree.Root() / "loadout" / std::string(SlotAt(slot).folder) / "V" /
                               fs::path(test::SlashPath(row.source)),
                           lib.tree.Root() / "floor" / fs::path(test::SlashPath(row.destination)));
      }
    }
    for (const auto& [from, to] : pairs) fs::create_directories(to.parent_path());
  }
  test::LibraryFixture lib;
  std::vector<std::pair<fs::path, fs::path>> pairs;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_FullApply(benchmark::State& state) {
  Setup& setup = Shared();
  const ApplyInput input = setup.lib.Input("V", true);
  for (auto _ : state) {
    platform::Files files(setup.lib.GameFolder());
    const ApplyReport report = Apply(files, input);
    if (!report.Succeeded()) state.SkipWithError("Apply failed");
    benchmark::DoNotOptimize(report.written.size());
  }
}
BENCHMARK(BM_FullApply)->Unit(benchmark::kMicrosecond);

void BM_CopyLoopFloor(benchmark::State& state) {
  Setup& setup = Shared();
  for (auto _ : state) {
    for (const auto& [from, to] : setup.pairs) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
  }
}
BENCHMARK(BM_CopyLoopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loadout

BENCHMARK_MAIN();
