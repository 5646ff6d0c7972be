// The texts that the contest's model keeps from its files (names, teams,
// the class identifiers and answers written on the cards): copied end to end
// into large blocks that never move, so that a view of one stays valid for
// as long as the store, however many are added after it, and many short
// texts cost their bytes, with no allocation per text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contest/model/keyed_hash.h"

namespace placings::contest {

class TextStore {
 public:
  // A lasting copy of the text.
  std::string_view keep(std::string_view text);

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

  std::string_view operator[](std::uint32_t number) const { return texts_[number]; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }

 private:
  // A text with its hash, worked out once: for the lookup, and again for
  // the table when the text is new.
  struct HashedText {
    std::string_view text;
    std::size_t hash = 0;
    bool operator==(const HashedText& other) const { return text == other.text; }
  };
  struct HashOf {
    std::size_t operator()(const HashedText& text) const { return text.hash; }
  };

  std::vector<std::string_view> texts_;
  // The number of each text, by the view kept in the store.
  std::unordered_map<HashedText, std::uint32_t, HashOf> numberByText_;
};

}  // namespace placings::contest
