// Each entry typed at the entry console judged by the rules check applies to
// the rows of the files, each kept where check keeps it (read/, check/,
// score/, model/): the class, the contestant of a number, and the answer or
// the reasons score. What an entry shows is the resolved contest's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  std::string note;  // what the officials should know of an accepted card
};

class EntryRules {
 public:
  EntryRules(const Contest& contest, const ContestIndex& index, EntryKind kind);

  // The class an identifier names, or why none takes entries of the kind.
  std::optional<std::size_t> classOf(std::string_view typed, std::string& refusal) const;
  // The number of the contestant typed, for the class, or why none.
  std::optional<std::uint32_t> contestantOf(std::string_view typed, std::size_t contestClass,
                                            std::string& refusal) const;
  JudgedEntry judge(std::size_t contestClass, std::uint32_t contestant, std::string_view typed) const;
  // Whether two entries of a card (or reasons score) agree, as check
  // compares them.
  bool agree(std::size_t contestClass, std::string_view one, std::string_view other) const;

 private:
  const Contest& contest_;
  const ContestIndex& index_;
  EntryKind kind_;
};

}  // namespace placings::contest
