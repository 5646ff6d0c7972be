// Each entry typed at the entry console judged by the rules check applies to
// the rows of the files, each kept where check keeps it (read/, check/,
// score/): the class, the contestant of a number, and the answer or the
// reasons score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/enter/station_table.h"
#include "contest/model/contest_model.h"

namespace placings::contest {

// An entry accepted, or why not.
struct JudgedEntry {
  std::string refusal;  // empty when accepted
  // What the station's file holds: the answer as typed, blanks trimmed, or
  // the reasons score as the reports write it.
  std::string value;
  std::string shown;  // the answer as the reports show it
  std::string score;  // as the reports write it
  std::string note;   // what the officials should know of an accepted card
};

class EntryRules {
 public:
  EntryRules(const Contest& contest, const ContestIndex& index, EntryKind kind);

  EntryKind kind() const { return kind_; }
  // The classes that take entries of the kind, in the order of classes.csv.
  const std::vector<std::size_t>& classes() const { return classes_; }
  // The contestants of divisions scored on the class, who should have an
  // entry in it.
  std::size_t expected(std::size_t contestClass) const { return expected_[contestClass]; }
  // The class an identifier names, or why none takes entries of the kind.
  std::optional<std::size_t> classOf(std::string_view typed, std::string& refusal) const;
  // The contestant whose number was typed, for the class, or why none.
  std::optional<std::size_t> contestantOf(std::string_view typed, std::size_t contestClass,
                                          std::string& refusal) const;
  JudgedEntry judge(std::size_t contestClass, std::uint32_t contestant, std::string_view typed) const;
  // Whether two entries of a card (or reasons score) agree, as check
  // compares them.
  bool agree(std::size_t contestClass, std::string_view one, std::string_view other) const;

 private:
  const Contest& contest_;
  const ContestIndex& index_;
  EntryKind kind_;
  std::vector<std::size_t> classes_;
  std::vector<std::size_t> expected_;
};

}  // namespace placings::contest
