// A test tree made once per benchmark argument and kept for the whole run: the libraries of
// thousands of variants take longer to lay out than to measure.
#pragma once

#include <map>
#include <memory>

#include "support/temp_tree.h"

namespace loadout {

template <typename LayOut>
const test::TempTree& CachedTree(int argument, const LayOut& layOut) {
  static std::map<int, std::unique_ptr<test::TempTree>> trees;
  auto& tree = trees[argument];
  if (!tree) {
    tree = std::make_unique<test::TempTree>();
    layOut(*tree);
  }
  return *tree;
}

}  // namespace loadout
