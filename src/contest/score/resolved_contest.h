// The contest resolved, as the reports and the entry console read it: each
// class with its cards (the answer as read, its score, its status), each
// contestant with their entries, totals and rank, each team with its
// members counted and dropped, each division ranked. It is made once after
// the check (resolveContest) and holds what the files hold: a contestant's
// entries are the cards and reasons scores they have, so that a class
// without a card from most contestants costs nothing. Its texts and the
// items it names (classes, divisions, contestants, settings) are the
// model's, which outlives it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/model/division_classes.h"
#include "contest/score/card_score.h"
#include "contest/score/scoring_rules.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

// One distinct answer written on a class's cards, scored once: most cards
// repeat an answer that others gave.
struct ClassAnswer {
  std::string_view written;  // as read, blanks trimmed
  // As the reports show it, the same however it was written; empty for an
  // absent card, whose status says it.
  std::string shown;
  CardScore score;
};

enum class ReasonsEntry : std::uint8_t { missing, scored, absent };

// A contestant's card, reasons score or both in one class of their
// division: only those the files give, each once.
struct Entry {
  static constexpr std::uint32_t noCard = 0xFFFFFFFF;
  std::uint32_t contestant = 0;    // into ResolvedContest::contestants
  std::uint32_t contestClass = 0;  // into ResolvedContest::classes
  std::uint32_t answer = noCard;   // into the class's answers
  // 0 unless scored; a reasons score is at most largestValue, which 32 bits
  // hold, so that an entry takes 24 bytes.
  std::int32_t reasons = 0;
  // The files that give them, into Contest::cards.files and reasons.files.
  std::uint16_t cardFile = 0;
  std::uint16_t reasonsFile = 0;
  ReasonsEntry reasonsEntry = ReasonsEntry::missing;
};

// One file's entry of a contestant's card (or reasons score) in a class:
// what the entry console shows of each station, and compares.
struct FileEntry {
  std::uint16_t file = 0;        // into Contest::cards.files (reasons.files)
  const Entry* entry = nullptr;  // its answer (its reasons), in the resolved contest
};

// One contestant in one class of their division, as the reports show it.
struct ClassEntry {
  CardScore card;  // missing when no card was given
  // As the reports show it (ClassAnswer::shown); empty when blank, missing or absent.
  std::string_view answer;
  // The reasons score, none when the class has reasons and the row is missing.
  std::optional<Hundredths> reasons;
  // The reasons were written absent: entered, and 0.
  bool reasonsAbsent = false;
};

struct ClassResult {
  // The first class of its identifier and without an error: the one that
  // counts and that the reports show.
  bool counted = false;
  std::vector<ClassAnswer> answers;
  // Its entries (cards, reasons scores or both), into
  // ResolvedContest::entries, in the order of the contestants' numbers.
  std::vector<std::uint32_t> entries;
  // The cards and reasons scores that files after the first to give one
  // give again (a second station's), confirming it or not, each an entry
  // of one of them: by contestant, then in the order of the files. They
  // count for nothing.
  std::vector<Entry> laterEntries;
};

struct ContestantResult {
  std::size_t contestant = 0;  // into Contest::contestants
  std::size_t division = 0;
  // Into ResolvedContest::entries: theirs, in the order of the classes.
  std::uint32_t firstEntry = 0;
  std::uint32_t entryCount = 0;
  Totals totals;
  long rank = 0;
};

struct TeamResult {
  std::string_view name;
  std::size_t division = 0;
  // Into ResolvedContest::contestants, best first.
  std::vector<std::size_t> counted;
  std::vector<std::size_t> dropped;
  std::vector<std::size_t> alternates;
  // Members that the team lacks to reach the counted number, each adding 0.
  long lackingMembers = 0;
  Totals totals;  // over the counted members
  // Over the counted members, the score of each class that the team
  // tie-break compares, per step of the chain (0 for the other steps).
  std::vector<Hundredths> stepClassScores;
  std::optional<Hundredths> bestAlternate;
  long rank = 0;
};

// In the order the reports show them.
inline constexpr std::array<Category, 6> categories{Category::placings,  Category::selection,
                                                    Category::grading,   Category::reasons,
                                                    Category::questions, Category::overall};

Hundredths categoryTotal(const Totals& totals, Category category);

// What a category of the leaders and the awards ranks by: a total of the
// standings, the classes of a group, or one class, by its score or by its
// score and reasons together.
struct CategoryKey {
  enum class By : std::uint8_t { total, group, classScore, classWithReasons };
  By by = By::total;
  Category total = Category::overall;
  std::size_t item = 0;  // the group (into Settings::groups) or the class
};

// An award, the individuals or the teams of a category, as [awards] order
// names it.
struct Award {
  AwardCategory name;
  CategoryKey key;
};

struct DivisionResults {
  std::size_t division = 0;              // into Contest::divisions
  std::vector<std::size_t> members;      // into ResolvedContest::contestants, by number
  std::vector<RankedEntry> individuals;  // items into ResolvedContest::contestants
  std::vector<RankedEntry> teams;        // items into ResolvedContest::teams
};

struct HistogramRow {
  // First place first; for a selection class, the animals kept.
  std::vector<std::string> placing;
  Hundredths score = 0;
  long count = 0;
};

struct Histogram {
  std::size_t contestClass = 0;
  // Every possible placing (classes of up to 5 animals), or only those given.
  bool everyPlacing = false;
  std::vector<HistogramRow> rows;  // highest score first
};

// What the results still lack: while anything is missing or unconfirmed,
// they are provisional.
struct Shortfall {
  long missingCards = 0;
  long missingReasons = 0;
  // Under double entry, the cards and reasons scores entered once.
  long unconfirmedEntries = 0;
};

struct ResolvedContest {
  const Contest* contest = nullptr;
  DivisionClasses divisionClasses;            // per division of the contest
  std::vector<ClassResult> classes;           // per class of the contest, in file order
  std::vector<ContestantResult> contestants;  // the contestants placed, by number
  std::vector<Entry> entries;                 // contestant by contestant, each's in class order
  std::vector<TeamResult> teams;              // by division, then name
  std::vector<DivisionResults> divisions;     // in the order of contest.toml, each once
  // Per contestant placed, their place by the individual tie-break chain
  // alone, those it leaves tied in number order: a team's members of equal
  // value in a category are counted in that order.
  std::vector<std::uint32_t> chainPlaces;
  // Per group of the settings, its classes that count, in file order.
  std::vector<std::vector<std::size_t>> groupClasses;
  // The awards in the order they are read, of every division: those a
  // division has no class or no team for are not its.
  std::vector<Award> awards;
  // Per step of the individual (the team) tie-break chain, the class that
  // a class step names.
  std::vector<std::optional<std::size_t>> individualStepClasses;
  std::vector<std::optional<std::size_t>> teamStepClasses;
  Shortfall shortfall;

  std::span<const Entry> entriesOf(const ContestantResult& result) const {
    return {entries.data() + result.firstEntry, result.entryCount};
  }
  // The contestant's entry in the class, none when the files give none.
  const Entry* entryOf(const ContestantResult& result, std::size_t contestClass) const;
  // What a contestant shows in a class: none for a class outside their division.
  std::optional<ClassEntry> classEntry(const ContestantResult& result, std::size_t contestClass) const;
  // The same from their entry, or from none for a class without one.
  ClassEntry classEntry(const Entry* entry, std::size_t contestClass) const;
  // The score of the contestant's card in the class: missing (scoring 0)
  // when not given.
  CardScore cardOf(const ContestantResult& result, std::size_t contestClass) const;
  // Each file's entry of the contestant's card (reasonsIn: reasons score)
  // in the class, in the order of the files: the one that counts first.
  std::vector<FileEntry> cardsIn(const ContestantResult& result, std::size_t contestClass) const;
  std::vector<FileEntry> reasonsIn(const ContestantResult& result, std::size_t contestClass) const;
  // The contestant of that number, none for a number of no contestant placed.
  const ContestantResult* contestantOf(std::uint32_t number) const;
  const Contestant& person(const ContestantResult& result) const {
    return contest->contestants[result.contestant];
  }
};

}  // namespace placings::contest
