// Which row of cards (or of reasons) gives each contestant's entry in a
// class, kept for the rows given only: per contestant, its rows sorted by
// class and found by halves. Memory follows the rows of the file, not
// contestants times classes, most of which a contest may leave without a
// row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace placings::contest {

class ClassRows {
 public:
  static constexpr long none = -1;

  // A row that names a known contestant and one of the classes of the
  // contestant's division.
  struct Candidate {
    std::uint32_t contestant = 0;
    std::uint32_t contestClass = 0;
    std::uint32_t row = 0;
  };

  // Keeps, for each contestant and class that candidates give, the first
  // of their rows; onRows(rows) is given all of them in the order of the
  // rows, and may report what it makes of them.
  template <typename OnRows>
  void build(std::size_t contestants, const std::vector<Candidate>& candidates, OnRows&& onRows) {
    std::vector<std::uint32_t> starts(contestants + 1, 0);
    for (const Candidate& candidate : candidates) ++starts[candidate.contestant + 1];
    for (std::size_t p = 0; p < contestants; ++p) starts[p + 1] += starts[p];
    std::vector<Entry> sorted(candidates.size());
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (const Candidate& candidate : candidates)
      sorted[next[candidate.contestant]++] = {candidate.contestClass, candidate.row};
    starts_.assign(contestants + 1, 0);
    entries_.clear();
    std::vector<std::uint32_t> rows;
    for (std::size_t p = 0; p < contestants; ++p) {
      const auto first = sorted.begin() + starts[p];
      const auto last = sorted.begin() + starts[p + 1];
      std::sort(first, last);
      for (auto group = first; group != last;) {
        rows.clear();
        auto end = group;
        for (; end != last && end->contestClass == group->contestClass; ++end) rows.push_back(end->row);
        onRows(rows);
        entries_.push_back({group->contestClass, group->row});
        group = end;
      }
      starts_[p + 1] = static_cast<std::uint32_t>(entries_.size());
    }
  }

  // The row taken for the contestant and class, none if none.
  long rowOf(std::size_t contestant, std::size_t contestClass) const {
    if (contestant + 1 >= starts_.size()) return none;
    const auto first = entries_.begin() + starts_[contestant];
    const auto last = entries_.begin() + starts_[contestant + 1];
    const auto found = std::lower_bound(first, last, Entry{static_cast<std::uint32_t>(contestClass), 0});
    return found != last && found->contestClass == contestClass ? static_cast<long>(found->row) : none;
  }

  // Calls visit(contestClass, row) for each row taken of the contestant,
  // in the order of the classes.
  template <typename Visit>
  void forEachRowOf(std::size_t contestant, Visit&& visit) const {
    if (contestant + 1 >= starts_.size()) return;
    for (std::uint32_t at = starts_[contestant]; at < starts_[contestant + 1]; ++at)
      visit(static_cast<std::size_t>(entries_[at].contestClass), static_cast<std::size_t>(entries_[at].row));
  }

  // Calls visit(row) for each row taken.
  template <typename Visit>
  void forEachRow(Visit&& visit) const {
    for (const Entry& entry : entries_) visit(static_cast<std::size_t>(entry.row));
  }

  // How many rows were taken.
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::uint32_t contestClass = 0;
    std::uint32_t row = 0;
    bool operator<(const Entry& other) const {
      return contestClass != other.contestClass ? contestClass < other.contestClass : row < other.row;
    }
  };

  std::vector<std::uint32_t> starts_;  // per contestant, its first entry
  std::vector<Entry> entries_;
};

}  // namespace placings::contest
