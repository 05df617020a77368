// What apply and check start from: the stored selection or a preset, with changes on top, each
// name checked against what its slot offers.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "apply/apply_input.h"
#include "cli/command.h"

namespace loadout::cli {

struct SelectionOptions {
  std::string game;           // absolute, or empty for the current folder
  std::string selectionFile;  // absolute; empty for the stored selection
  std::vector<std::string> sets;
  bool modifiedWeapons = false;
  bool noModifiedWeapons = false;
  bool json = false;

  // --game, --selection, --set, the two weapon flags and --json; `applies` words them for apply,
  // otherwise for check.
  void Add(CLI::App& app, bool applies);
  // The flags that exclude each other; the paths made absolute.
  std::string Settle();
  bool Any() const {
    return !sets.empty() || !selectionFile.empty() || modifiedWeapons || noModifiedWeapons;
  }
};

// The stored selection as start-up reads it (flag unticked first), or the one in the file given
// with --selection, with the overrides; `usageError` says why it cannot be applied.
ApplyInput SelectionFor(const Context& context, const SelectionOptions& options,
                        std::string& usageError);

}  // namespace loadout::cli
