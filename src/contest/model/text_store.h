// The texts that the contest's model keeps from its files (names, teams,
// the class identifiers and answers written on the cards): copied end to end
// into large blocks that never move, so that a view of one stays valid for
// as long as the store, however many are added after it, and 10^5 short
// texts cost their bytes, with no allocation per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace placings::contest {

class TextStore {
 public:
  // A lasting copy of the text.
  std::string_view keep(std::string_view text);
  // Takes the other store's texts, whose views then last as long as this
  // store.
  void adopt(TextStore&& other);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t room_ = 0;
};

// Texts numbered in the order first given, each kept once: a text that many
// rows repeat (a class identifier, a placing that most contestants give) is
// then named by its number and dealt with once. Kept in a store, whose
// views it holds.
class DistinctTexts {
 public:
  // The text's number, after keeping it in the store when it is new.
  std::uint32_t numberOf(std::string_view text, TextStore& store);
  // The same for a text already kept in a store that lasts as long as this
  // one's, which is then not copied.
  std::uint32_t numberOfKept(std::string_view text);

  std::string_view operator[](std::uint32_t number) const { return texts_[number]; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }

 private:
  template <typename Keep>
  std::uint32_t lookUp(std::string_view text, Keep&& keep);
  void rehash(std::size_t capacity);

  std::vector<std::string_view> texts_;
  // Open addressing over the numbers: each slot holds a text's number + 1,
  // or 0 when free, so that a slot costs 4 bytes.
  std::vector<std::uint32_t> slots_;
  int shift_ = 64;
};

}  // namespace placings::contest
