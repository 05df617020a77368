// The fixed copies of each slot: a source tail inside the variant folder and a destination tail
// inside the mod folder, both beginning with "\".
#pragma once

#include <cstddef>
#include <string_view>

namespace loadout {

struct CopyRow {
  std::string_view source;
  std::string_view destination;
};

// A row whose destination has the same path as its source.
constexpr CopyRow Same(std::string_view tail) {
  return {tail, tail};
}

class CopyList {
 public:
  template <std::size_t N>
  constexpr CopyList(const CopyRow (&rows)[N]) : rows_(rows), size_(N) {}  // NOLINT: a view

  constexpr const CopyRow* begin() const { return rows_; }
  constexpr const CopyRow* end() const { return rows_ + size_; }
  constexpr std::size_t size() const { return size_; }

 private:
  const CopyRow* rows_;
  std::size_t size_;
};

extern const CopyList kPrimaryCopyLists[10];   // slots 1 to 10
extern const CopyList kSecondaryCopyLists[4];  // slots 11 to 14
extern const CopyList kSoldierCopyLists[2];    // slots 15 and 16

// The rows of slot 1 to 16, in the order they run.
const CopyList& CopyListFor(int slot);

}  // namespace loadout
