#include "contest/model/text_store.h"

#include <algorithm>

#include "contest/check/flat_index.h"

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

void TextStore::adopt(TextStore&& other) {
  for (std::unique_ptr<char[]>& block : other.blocks_) blocks_.push_back(std::move(block));
  other.blocks_.clear();
  other.free_ = nullptr;
  other.room_ = 0;
}

template <typename Keep>
std::uint32_t DistinctTexts::lookUp(std::string_view text, Keep&& keep) {
  // At most half full, so that a probe meets a free slot soon.
  if (2 * (texts_.size() + 1) > slots_.size()) rehash(std::max<std::size_t>(16, 2 * slots_.size()));
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = homeSlot(keyedHash(text), shift_);
  for (; slots_[at] != 0; at = (at + 1) & mask) {
    if (texts_[slots_[at] - 1] == text) return slots_[at] - 1;
  }
  texts_.push_back(keep());
  slots_[at] = static_cast<std::uint32_t>(texts_.size());
  return slots_[at] - 1;
}

std::uint32_t DistinctTexts::numberOf(std::string_view text, TextStore& store) {
  return lookUp(text, [&] { return store.keep(text); });
}

std::uint32_t DistinctTexts::numberOfKept(std::string_view text) {
  return lookUp(text, [&] { return text; });
}

void DistinctTexts::rehash(std::size_t capacity) {
  slots_.assign(capacity, 0);
  shift_ = 64;
  for (std::size_t size = capacity; size > 1; size /= 2) --shift_;
  for (std::uint32_t number = 0; number < texts_.size(); ++number) {
    std::size_t at = homeSlot(keyedHash(texts_[number]), shift_);
    while (slots_[at] != 0) at = (at + 1) & (capacity - 1);
    slots_[at] = number + 1;
  }
}

}  // namespace placings::contest
