#include "contest/model/text_store.h"

#include <algorithm>

namespace placings::contest {

namespace {

// A block holds the texts of some thousand rows; a text too large to share
// one has a block of its own.
constexpr std::size_t blockSize = 64 * 1024;

}  // namespace

std::string_view TextStore::keep(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > room_) {
    const std::size_t size = std::max(blockSize, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    free_ = blocks_.back().get();
    room_ = size;
  }
  char* kept = free_;
  free_ = std::copy(text.begin(), text.end(), free_);
  room_ -= text.size();
  return {kept, text.size()};
}

std::uint32_t DistinctTexts::numberOf(std::string_view text, TextStore& store) {
  const auto hash = static_cast<std::size_t>(keyedHash(text));
  if (const auto found = numberByText_.find({text, hash}); found != numberByText_.end()) return found->second;
  const auto number = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(store.keep(text));
  numberByText_.emplace(HashedText{texts_.back(), hash}, number);
  return number;
}

}  // namespace placings::contest
