// What involves more than one file: references between the files,
// duplicates, the cards and reasons measured against their class. The index
// it builds holds only the rows that passed, so that scoring never meets a
// dangling reference; the scores are score/'s.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "contest/check/class_rows.h"
#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"
#include "contest/model/division_classes.h"
#include "contest/model/text_hash.h"

namespace placings::contest {

inline constexpr long noRow = ClassRows::none;

// What the files of cards (or of reasons) give: the cards entered, each
// once, and of them those that another file gives alike (confirmed), that
// another gives otherwise (in conflict), and that no other file gives.
struct EntryCounts {
  long confirmed = 0;
  long inConflict = 0;
  long enteredOnce = 0;

  long entered() const { return confirmed + inConflict + enteredOnce; }
};

struct ContestIndex {
  // Each identifier or number stands for its first row; a division's
  // identifier is found without regard to case (foldedName), as its
  // contestants may write it otherwise than contest.toml does.
  TextMap<std::size_t> classById;
  TextMap<std::size_t> divisionById;
  std::unordered_map<std::uint32_t, std::size_t, KeyedNumberHash> contestantByNumber;
  // The numbers of contestants whose rows have an error, left out of
  // contestantByNumber: rows that name them are not errors of their own.
  std::unordered_set<std::uint32_t, KeyedNumberHash> numbersWithErrors;
  // The same contestants, sorted by their numbers.
  std::vector<std::size_t> contestantsInNumberOrder;
  DivisionClasses divisionClasses;
  // Per group of the settings, its classes that count, in file order.
  std::vector<std::vector<std::size_t>> groupClasses;
  // Per contestant, the division's index; contestants whose division is
  // unknown are left out of contestantByNumber.
  std::vector<std::size_t> contestantDivision;
  // Per contestant of contestantByNumber, the team's number into
  // teamNames (noTeam for an individual) and the role, in one array, so
  // that the teams are gathered without a look at the names.
  static constexpr std::uint32_t noTeam = 0xFFFFFFFF;
  struct Membership {
    std::uint32_t team = noTeam;
    Role role = Role::individual;
  };
  std::vector<Membership> membership;
  std::vector<std::string_view> teamNames;
  // Per team number, its division: a team is a name within a division.
  std::vector<std::size_t> teamDivision;
  // Per contestant and class, the row of cards (or reasons) that holds them.
  ClassRows cardRows;
  ClassRows reasonsRows;
  std::size_t classCount = 0;
  // Per class identifier that the cards (or reasons) give, the class it
  // names; none for an unknown one.
  std::vector<std::optional<std::size_t>> cardClasses;
  std::vector<std::optional<std::size_t>> reasonsClasses;
  // The cards and the reasons scores, each as many as the rows taken, then
  // per file (as CardRows::files and ReasonsRows::files) what it gives.
  EntryCounts cards;
  EntryCounts reasons;
  std::vector<EntryCounts> cardsOfFile;
  std::vector<EntryCounts> reasonsOfFile;
  // The rows of cards (of reasons) that give a card again in a file after
  // the first that gives it, each that file's entry of the card, in the
  // order of the contestants, then of the classes and the rows.
  std::vector<std::uint32_t> laterCardRows;
  std::vector<std::uint32_t> laterReasonsRows;
  // Per class, whether most of its cards give one same count of answers
  // above its key's: that is the key's error, and its cards are not each
  // one.
  std::vector<bool> keyDisputed;
  // Under double entry, the cards and reasons scores that no other file
  // gives.
  long singleEntries = 0;
  long missingCards = 0;
  long missingReasons = 0;

  bool divisionTakes(std::size_t division, std::size_t contestClass) const {
    return divisionClasses.takes(division, contestClass);
  }
  // The row of the contestant's card (or reasons) for the class, noRow when none.
  long cardRow(std::size_t contestant, std::size_t contestClass) const {
    return cardRows.rowOf(contestant, contestClass);
  }
  long reasonsRow(std::size_t contestant, std::size_t contestClass) const {
    return reasonsRows.rowOf(contestant, contestClass);
  }
  // Whether the class is the first of its identifier, the one that counts,
  // and its row has no error.
  bool isCounted(const Contest& contest, std::size_t contestClass) const {
    const auto first = classById.find(contest.classes[contestClass].id);
    return first != classById.end() && first->second == contestClass && !contest.classes[contestClass].broken;
  }
  // The first division of that identifier, in any case; none for an
  // unknown one.
  std::optional<std::size_t> divisionOf(std::string_view id) const;
  // The first class of that identifier, none for an unknown one.
  std::optional<std::size_t> classOf(std::string_view id) const {
    const auto found = classById.find(id);
    return found == classById.end() ? std::nullopt : std::optional<std::size_t>(found->second);
  }
};

ContestIndex checkContest(const Contest& contest, Diagnostics& diagnostics);

// The rule of the contestant of a card or reasons score, one for the rows
// read and the entries typed at the entry console: the number is a known
// contestant's, of a division scored on the class.
inline constexpr std::size_t noClass = static_cast<std::size_t>(-1);
struct EntryContestant {
  enum Kind { taken, unknown, withError, otherDivision };
  Kind kind = unknown;
  std::size_t contestant = 0;  // taken or otherDivision: into Contest::contestants
};
// The contestant of the number for the class; noClass for a class that is
// unknown, whose division rule is then not asked.
EntryContestant entryContestant(const ContestIndex& index, std::uint32_t number, std::size_t contestClass);
// Why the number gives no entry for the class, empty when it is taken.
std::string entryContestantRefusal(const Contest& contest, const ContestIndex& index,
                                   const EntryContestant& found, std::uint32_t number,
                                   std::string_view classId);

// The rule of a reasons score, for the rows read and the scores typed: why
// the score is none the class takes (a class without reasons, a score
// outside 0 to its scale), empty when it may be entered.
std::string reasonsRefusal(const ContestClass& contestClass, std::uint32_t number, std::string_view classId,
                           Hundredths score);

}  // namespace placings::contest
