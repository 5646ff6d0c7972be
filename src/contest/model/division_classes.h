// Per division, the classes its contestants are scored on, in the order of
// classes.csv. The divisions that name no classes share one list of every
// class, so that many divisions do not each hold all of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace placings::contest {

class DivisionClasses {
 public:
  const std::vector<std::size_t>& operator[](std::size_t division) const { return lists_[listOf_[division]]; }
  std::size_t size() const { return listOf_.size(); }

  void setEveryClass(std::vector<std::size_t> classes) { lists_[0] = std::move(classes); }
  // The next division: scored on every class, or on those given.
  void addEveryClass() { listOf_.push_back(0); }
  void add(std::vector<std::size_t> classes) {
    listOf_.push_back(lists_.size());
    lists_.push_back(std::move(classes));
  }

  // Whether the division's contestants are scored on the class.
  bool takes(std::size_t division, std::size_t contestClass) const {
    const std::vector<std::size_t>& classes = (*this)[division];
    return std::binary_search(classes.begin(), classes.end(), contestClass);
  }

 private:
  std::vector<std::vector<std::size_t>> lists_{1};  // every class first
  std::vector<std::size_t> listOf_;
};

}  // namespace placings::contest
