// A full Apply (16 slots, weapon lists written) next to its floor: a plain loop of the same file
// copies with the standard library, on the same library in the same run. Each run switches every
// slot between two variants of the same sizes, so that every file changes; a second measure
// applies one selection again, when nothing changes. Each Apply keeps its step in the mod's
// history (the last ten), as by default; a third measure keeps none. Two floors: plain copies, and
// the same copies each through a temporary file and a rename, which is what leaves a failed copy's
// target whole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "apply/apply.h"
#include "import/import.h"
#include "library/copy_lists.h"
#include "platform/os_files.h"
#include "support/library_fixture.h"

namespace loadout {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVariants[2] = {"V", "W"};

struct Setup {
  Setup() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      for (const char* variant : kVariants) lib.AddVariant(slot, variant);
    }
    // Copy pairs as native paths, the floor's input, for each variant.
    for (int v = 0; v < 2; ++v) {
      for (int slot = 1; slot <= kSlotCount; ++slot) {
        for (const CopyRow& row : CopyListFor(slot)) {
          pairs[v].emplace_back(
              lib.tree.Root() / "loadout" / std::string(SlotAt(slot).folder) / kVariants[v] /
                  fs::path(test::SlashPath(row.source)),
              lib.tree.Root() / "floor" / fs::path(test::SlashPath(row.destination)));
        }
      }
    }
    for (const auto& [from, to] : pairs[0]) fs::create_directories(to.parent_path());
  }
  test::LibraryFixture lib;
  std::vector<std::pair<fs::path, fs::path>> pairs[2];
};

// Every run starts with nothing of the run before left to write back to the disk, so that no
// measure pays for the writes of another: on this machine that debt moved single runs by half.
void Settle(benchmark::State& state) {
  state.PauseTiming();
  ::sync();
  state.ResumeTiming();
}

Setup& Shared() {
  static Setup setup;
  return setup;
}

void RunApply(benchmark::State& state, const ApplyInput& input) {
  platform::OsFiles files(Shared().lib.GameFolder());
  const ApplyReport report = Apply(files, input);
  if (!report.Succeeded()) state.SkipWithError("Apply failed");
  benchmark::DoNotOptimize(report.written.size());
}

// Each Apply measure has a mod of its own, so that none starts from another's state: an Apply
// that keeps no history would drop the steps of one that does, and one that applies the same
// selection again would leave another nothing to change.
void BM_FullApply(benchmark::State& state) {
  const ApplyInput inputs[2] = {Shared().lib.Input(kVariants[0], true),
                                Shared().lib.Input(kVariants[1], true)};
  int v = 0;
  for (auto _ : state) {
    Settle(state);
    RunApply(state, inputs[v ^= 1]);
  }
}
BENCHMARK(BM_FullApply)->Unit(benchmark::kMicrosecond);

// The same Apply keeping no history: what the history's hard links and index cost.
void BM_FullApplyWithoutHistory(benchmark::State& state) {
  ApplyInput inputs[2] = {Shared().lib.Input(kVariants[0], true, "plainmod"),
                          Shared().lib.Input(kVariants[1], true, "plainmod")};
  for (ApplyInput& input : inputs) input.historySteps = 0;
  int v = 0;
  for (auto _ : state) {
    Settle(state);
    RunApply(state, inputs[v ^= 1]);
  }
}
BENCHMARK(BM_FullApplyWithoutHistory)->Unit(benchmark::kMicrosecond);

void BM_ApplyAgain(benchmark::State& state) {
  const ApplyInput input = Shared().lib.Input(kVariants[0], true, "againmod");
  for (auto _ : state) {
    Settle(state);
    RunApply(state, input);
  }
}
BENCHMARK(BM_ApplyAgain)->Unit(benchmark::kMicrosecond);

void BM_CopyLoopFloor(benchmark::State& state) {
  Setup& setup = Shared();
  int v = 0;
  for (auto _ : state) {
    Settle(state);
    for (const auto& [from, to] : setup.pairs[v ^= 1]) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
  }
}
BENCHMARK(BM_CopyLoopFloor)->Unit(benchmark::kMicrosecond);

// The same copies made safe as Apply makes them: each through a temporary file and a rename, so
// that a copy that fails leaves the earlier file whole.
void BM_SafeCopyLoopFloor(benchmark::State& state) {
  Setup& setup = Shared();
  int v = 0;
  fs::path temporary;
  for (auto _ : state) {
    Settle(state);
    for (const auto& [from, to] : setup.pairs[v ^= 1]) {
      temporary = to;
      temporary += ".new";
      fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
      fs::rename(temporary, to);
    }
  }
}
BENCHMARK(BM_SafeCopyLoopFloor)->Unit(benchmark::kMicrosecond);

// The same safe copies, each replaced file first given a second name (a hard link) in a folder of
// its own per run, the tenth run back dropped: the least that keeps ten runs' replaced files.
void BM_SafeCopyKeepingLoopFloor(benchmark::State& state) {
  Setup& setup = Shared();
  const fs::path kept = setup.lib.tree.Root() / "floor-kept";
  int v = 0;
  int run = 0;
  fs::path temporary;
  for (auto _ : state) {
    Settle(state);
    const fs::path folder = kept / std::to_string(run % 10);
    fs::remove_all(folder);
    fs::create_directories(folder);
    int n = 0;
    for (const auto& [from, to] : setup.pairs[v ^= 1]) {
      temporary = to;
      temporary += ".new";
      fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
      std::error_code absent;
      fs::create_hard_link(to, folder / std::to_string(n++), absent);
      fs::rename(temporary, to);
    }
    ++run;
  }
}
BENCHMARK(BM_SafeCopyKeepingLoopFloor)->Unit(benchmark::kMicrosecond);

// Import of the whole mod a full Apply wrote into variants of a new name, next to the same copies
// from the mod into the library by a plain loop, straight to their places or each through a
// temporary file and a rename. What the run before wrote is removed before each run, untimed: a
// removal is no copy. A third measure imports over the variants of the run before, replacing them.
struct ImportSetup {
  ImportSetup() {
    Setup& setup = Shared();
    platform::OsFiles files(setup.lib.GameFolder());
    Apply(files, setup.lib.Input(kVariants[0], true));
    mod = setup.lib.tree.Root() / "game" / "mods" / "mymod";
    // The mod's files by their lower-case path: the rows spell some folders in another case.
    std::map<std::string, fs::path> byLowerCase;
    for (const auto& entry : fs::recursive_directory_iterator(mod)) {
      byLowerCase[Lower(fs::relative(entry.path(), mod).generic_string())] = entry.path();
    }
    // The copies Import makes: one per variant file, in each slot that gets a variant.
    ImportRequest request;
    request.libraryRoot = setup.lib.LibraryRoot();
    request.variant = "Planned";
    request.dryRun = true;
    platform::OsFiles modFiles(mod.string());
    const ImportReport plan = ImportMod(modFiles, request);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (!plan.bySlot[slot].made) continue;
      std::set<std::string> sources;
      for (const CopyRow& row : CopyListFor(slot)) {
        if (!sources.insert(Lower(std::string(row.source))).second) continue;
        pairs.emplace_back(byLowerCase.at(Lower(test::SlashPath(row.destination))),
                           setup.lib.tree.Root() / "floor-import" /
                               std::string(SlotAt(slot).folder) /
                               fs::path(test::SlashPath(row.source)));
      }
    }
  }
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  fs::path mod;
  std::vector<std::pair<fs::path, fs::path>> pairs;
};

ImportSetup& SharedImport() {
  static ImportSetup setup;
  return setup;
}

// Removes what the run before wrote, then settles, both untimed.
void RemoveAndSettle(benchmark::State& state, const std::vector<fs::path>& folders) {
  state.PauseTiming();
  for (const fs::path& folder : folders) fs::remove_all(folder);
  ::sync();
  state.ResumeTiming();
}

void ImportEachRun(benchmark::State& state, bool replace) {
  ImportSetup& setup = SharedImport();
  ImportRequest request;
  request.libraryRoot = Shared().lib.LibraryRoot();
  request.variant = "Imported";
  request.replace = replace;
  std::vector<fs::path> variants;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    variants.push_back(Shared().lib.tree.Root() / "loadout" / std::string(SlotAt(slot).folder) /
                       request.variant);
  }
  for (auto _ : state) {
    if (replace) {
      Settle(state);
    } else {
      RemoveAndSettle(state, variants);
    }
    platform::OsFiles files(setup.mod.string());
    const ImportReport report = ImportMod(files, request);
    if (!report.Succeeded() || report.MadeCount() == 0) state.SkipWithError("import failed");
  }
}

void BM_ImportWholeMod(benchmark::State& state) {
  ImportEachRun(state, false);
}
BENCHMARK(BM_ImportWholeMod)->Unit(benchmark::kMicrosecond);

void BM_ImportReplacingWholeMod(benchmark::State& state) {
  ImportEachRun(state, true);
}
BENCHMARK(BM_ImportReplacingWholeMod)->Unit(benchmark::kMicrosecond);

// The same copies by a plain loop, each straight to its place: Import builds each variant in a
// folder of its own and moves it into place whole, so its files need no temporary files.
void BM_ImportPlainCopyLoopFloor(benchmark::State& state) {
  ImportSetup& setup = SharedImport();
  for (auto _ : state) {
    RemoveAndSettle(state, {Shared().lib.tree.Root() / "floor-import"});
    for (const auto& [from, to] : setup.pairs) {
      fs::create_directories(to.parent_path());
      fs::copy_file(from, to);
    }
  }
}
BENCHMARK(BM_ImportPlainCopyLoopFloor)->Unit(benchmark::kMicrosecond);

void BM_ImportCopyLoopFloor(benchmark::State& state) {
  ImportSetup& setup = SharedImport();
  fs::path temporary;
  for (auto _ : state) {
    RemoveAndSettle(state, {Shared().lib.tree.Root() / "floor-import"});
    for (const auto& [from, to] : setup.pairs) {
      fs::create_directories(to.parent_path());
      temporary = to;
      temporary += ".new";
      fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
      fs::rename(temporary, to);
    }
  }
}
BENCHMARK(BM_ImportCopyLoopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace loadout

BENCHMARK_MAIN();
