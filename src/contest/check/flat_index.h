// A table from a key (a contestant number, an identifier, a team name) to a
// value, for the lookups made once per row of a large contest: open
// addressing in one array whose size is a power of two, so that a lookup is
// a hash, a mask and a comparison or two, with no allocation per entry and
// no division. Entries are added, never removed. A text key is kept as a
// string of its own and looked up by a view, so that no string is built to
// look one up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "contest/model/keyed_hash.h"

namespace placings::contest {

// Fibonacci hashing: the top bits of the product spread neighbouring
// numbers and similar texts over a table of 2^(64 - shift) slots.
inline std::size_t homeSlot(std::uint64_t hash, int shift) {
  return static_cast<std::size_t>((hash * 11400714819323198485u) >> shift);
}

template <typename Key, typename Value>
class FlatIndex {
 public:
  using Lookup = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

  FlatIndex() = default;
  explicit FlatIndex(std::size_t expected) { reserve(expected); }

  // Room for that many entries without growing.
  void reserve(std::size_t expected) {
    std::size_t capacity = 16;
    while (!roomy(capacity, expected)) capacity *= 2;
    if (capacity > slots_.size()) rehash(capacity);
  }

  const Value* find(Lookup key) const {
    if (size_ == 0) return nullptr;
    for (std::size_t at = home(key);; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }

  bool contains(Lookup key) const { return find(key) != nullptr; }

  // The key's value, after adding the key with this value when it was not
  // there; and whether it was added.
  std::pair<Value*, bool> emplace(Lookup key, Value value) {
    if (!roomy(slots_.size(), size_ + 1)) rehash(slots_.empty() ? 16 : 2 * slots_.size());
    std::size_t at = home(key);
    for (; slots_[at].used; at = (at + 1) & mask()) {
      if (slots_[at].key == key) return {&slots_[at].value, false};
    }
    slots_[at] = {Key(key), std::move(value), true};
    ++size_;
    return {&slots_[at].value, true};
  }

  std::size_t size() const { return size_; }

  // Calls visit(key, value) for each entry, in no particular order.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (const Slot& slot : slots_) {
      if (slot.used) visit(slot.key, slot.value);
    }
  }

 private:
  struct Slot {
    Key key{};
    Value value{};
    bool used = false;
  };

  // At most three quarters full, so that a probe meets an empty slot soon.
  static bool roomy(std::size_t capacity, std::size_t entries) { return 4 * entries <= 3 * capacity; }

  // Keyed afresh at each run, so that no file can aim its keys at a slot.
  static std::uint64_t hash(std::string_view text) { return keyedHash(text); }
  static std::uint64_t hash(long number) { return keyedHash(static_cast<std::uint64_t>(number)); }

  std::size_t mask() const { return slots_.size() - 1; }

  std::size_t home(Lookup key) const { return homeSlot(hash(key), shift_); }

  void rehash(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    shift_ = 64;
    for (std::size_t size = capacity; size > 1; size /= 2) --shift_;
    for (Slot& slot : old) {
      if (!slot.used) continue;
      std::size_t at = home(slot.key);
      while (slots_[at].used) at = (at + 1) & mask();
      slots_[at] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace placings::contest
