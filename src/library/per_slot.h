// One value for each of the sixteen slots, indexed by slot number (1 to 16) and iterable together
// with the slot: `for (auto [slot, value] : perSlot)`.
#pragma once

#include <array>
#include <cstddef>

#include "library/slot_table.h"

namespace loadout {

// Keeps the values in one array and shifts slot numbers, which start at 1, to its indexes, which
// start at 0. The slot given to operator[] must be 1 to kSlotCount, as it is not checked. Values
// start value-initialised, so numbers begin at 0.
template <typename T>
class PerSlot {
 public:
  T& operator[](int slot) { return values_[static_cast<std::size_t>(slot - 1)]; }
  const T& operator[](int slot) const { return values_[static_cast<std::size_t>(slot - 1)]; }

  template <typename Value>
  struct Entry {
    int slot;
    Value& value;
  };

  template <typename Value>
  class Iterator {
   public:
    Iterator(Value* values, int slot) : values_(values), slot_(slot) {}
    // The entry is a temporary, but its value refers into the array: assigning to it in a loop
    // changes the stored element.
    Entry<Value> operator*() const { return {slot_, values_[slot_ - 1]}; }
    Iterator& operator++() {
      ++slot_;
      return *this;
    }
    // Compares slots alone, so both iterators must come from the same PerSlot.
    bool operator!=(const Iterator& other) const { return slot_ != other.slot_; }

   private:
    Value* values_;
    int slot_;
  };

  Iterator<T> begin() { return {values_.data(), 1}; }
  // One past the last slot: with 16 slots the loop stops at 17, before reading it.
  Iterator<T> end() { return {values_.data(), kSlotCount + 1}; }
  Iterator<const T> begin() const { return {values_.data(), 1}; }
  Iterator<const T> end() const { return {values_.data(), kSlotCount + 1}; }

  bool operator==(const PerSlot& other) const { return values_ == other.values_; }
  bool operator!=(const PerSlot& other) const { return values_ != other.values_; }

 private:
  std::array<T, kSlotCount> values_{};
};

}  // namespace loadout
