// A contest as read from its folder: the settings, the divisions, the
// classes, the contestants, and the rows of cards and reasons as entered.
// Every item keeps the line it came from, for the messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/hundredths.h"
#include "contest/model/text_store.h"

namespace placings::contest {

// The most answers of a questions class's key, and the most cards (and
// reasons scores) of a contest: with largestValue, what keeps every total
// inside 64 bits.
inline constexpr std::size_t mostAnswers = 1000;
inline constexpr std::size_t mostRows = 10'000'000;
// The most animals of a selection class: the animals a card keeps are one
// bit each of a 32-bit word (CardScore::arrangement).
inline constexpr std::size_t mostSelectionAnimals = 32;

// One step of a tie-break chain: each compares a value, higher first.
struct TieStep {
  enum class Kind { reasons, placings, questions, classScore, alternate, selection, grading };
  Kind kind = Kind::reasons;
  std::string classId;  // for classScore
  long line = 0;
};

// The totals that the leaders and the awards rank by: each of a kind of
// class (reasons those of every class with reasons), and all together.
enum class Category { placings, reasons, questions, overall, selection, grading };

// A set of classes ranked as one ([[group]]): a species, or any other.
struct Group {
  std::string id;
  std::string name;
  std::vector<std::string> classIds;
  std::vector<long> classIdLines;
  long line = 0;
};

// One award of [awards] order: the individuals or the teams of a category,
// as it writes them ("reasons", "group:beef", "class:3", "teams:reasons",
// "teams" for the teams overall).
struct AwardCategory {
  enum class Of : std::uint8_t { total, group, contestClass };
  Of of = Of::total;
  Category total = Category::overall;  // for a total
  std::string id;                      // the group's or the class's
  bool teams = false;
  long line = 0;
};

struct Settings {
  std::string name;
  std::string date;
  // How many member totals make a team's total; none for every member.
  std::optional<long> countedMembers = 3;
  // How many leading places the leaders and each class's high individuals show.
  long leaderPlaces = 5;
  std::vector<TieStep> individualTieBreak;
  std::vector<TieStep> teamTieBreak;
  // Every card and reasons score is to be entered twice, in two files.
  bool doubleEntry = false;
  std::vector<Group> groups;
  // The awards in the order they are read; the default order when none.
  std::optional<std::vector<AwardCategory>> awardOrder;
  // How many places each award reads; the leaders' when none.
  std::optional<long> awardPlaces;
};

struct Division {
  std::string id;
  std::string name;
  // The classes its contestants are scored on; every class when absent.
  std::optional<std::vector<std::string>> classIds;
  std::vector<long> classIdLines;
  long line = 0;
};

enum class ClassKind { placing, questions, selection, grading };

struct ContestClass {
  std::string id;
  std::string name;
  ClassKind kind = ClassKind::placing;
  // A placing class: the most a card earns. A questions class: the points
  // of each correct answer. A selection class: the points of each animal
  // classified as the officials did.
  Hundredths scale = 0;
  // A placing class: the identifiers, first place first. A questions class:
  // the answer key, one answer per question. A selection class: the animals
  // the officials keep. A grading class: the officials' grade of each item.
  std::vector<std::string> official;
  // A questions class whose key was written separated, so that its answers
  // are words compared without regard to case.
  bool keyInWords = false;
  // A selection class: every animal. A grading class: the items, in card order.
  std::vector<std::string> animals;
  // A grading class: its grades, lowest first, or in no order at all.
  std::vector<std::string> grades;
  bool unorderedGrades = false;
  // A grading class: the points of a grade by its distance from the
  // official one, exact first; the last holds for every larger distance.
  std::vector<Hundredths> points;
  // The cuts between neighbouring official places, the top gap first.
  std::vector<Hundredths> cuts;
  std::optional<Hundredths> reasonsScale;
  long line = 0;
  // Its row has an error: it is known by its identifier, so that what names
  // it is no error of its own, but it is never scored.
  bool broken = false;
};

// Whether a reasons score may be entered in the class: from 0 to its scale.
inline bool reasonsInRange(const ContestClass& contestClass, Hundredths score) {
  return contestClass.reasonsScale && score >= 0 && score <= *contestClass.reasonsScale;
}

enum class Role : std::uint8_t { member, alternate, individual };

// The texts are views into the contest's TextStore.
struct Contestant {
  std::uint32_t number = 0;
  std::uint32_t line = 0;
  Role role = Role::individual;
  // Its row has an error: it is known by its number, so that the cards and
  // reasons of that number are no errors of their own, but never scored.
  bool broken = false;
  std::string_view name;
  std::string_view division;
  std::string_view team;  // empty for an individual
};

// A contest has thousands of cards and reasons scores, so each is held in a
// few numbers: its class and its answer by their numbers among the distinct
// ones of the file, which are kept once. Line numbers and numbers fit in 32
// bits, since a file of the folder is read whole and is below 4 GiB.
struct Card {
  std::uint32_t contestant = 0;  // the number written
  std::uint32_t classId = 0;     // into CardRows::classIds
  std::uint32_t answer = 0;      // into CardRows::answers[classId], blanks trimmed
  std::uint32_t line = 0;
  std::uint16_t file = 0;  // into CardRows::files
};

// A file's rows keep their texts in a store of their own, which goes
// with them.
struct CardRows {
  TextStore texts;
  // The files the rows come from, cards.csv and each station's
  // cards-NAME.csv, in the order read.
  std::vector<std::string> files;
  std::vector<Card> rows;
  DistinctTexts classIds;
  // Per class identifier, the answers written for it.
  std::vector<DistinctTexts> answers;

  std::string_view classIdOf(const Card& card) const { return classIds[card.classId]; }
  std::string_view answerOf(const Card& card) const { return answers[card.classId][card.answer]; }
  const std::string& fileOf(const Card& card) const { return files[card.file]; }
};

struct ReasonsScore {
  std::uint32_t contestant = 0;  // the number written
  std::uint32_t classId = 0;     // into ReasonsRows::classIds
  std::uint32_t line = 0;
  std::uint16_t file = 0;  // into ReasonsRows::files
  // Written "absent": the contestant gave no reasons, scored 0 and entered.
  bool absent = false;
  Hundredths score = 0;
};

struct ReasonsRows {
  TextStore texts;
  std::vector<std::string> files;  // reasons.csv and the reasons-NAME.csv
  std::vector<ReasonsScore> rows;
  DistinctTexts classIds;

  std::string_view classIdOf(const ReasonsScore& reasons) const { return classIds[reasons.classId]; }
  const std::string& fileOf(const ReasonsScore& reasons) const { return files[reasons.file]; }
};

// Whether each file that others name items of was read to its end (its
// syntax, its header): when one was not, an item it may have held is no
// error of the rows that name it.
struct ReadWhole {
  bool settings = true;
  bool classes = true;
  bool contestants = true;
  // Every file of cards (of reasons): when one was not, which cards the
  // others alone give cannot be known.
  bool cards = true;
  bool reasons = true;
};

struct Contest {
  // Where the contestants' texts are kept, for as long as the contest.
  TextStore texts;
  Settings settings;
  std::vector<Division> divisions;
  std::vector<ContestClass> classes;
  std::vector<Contestant> contestants;
  CardRows cards;
  ReasonsRows reasons;
  ReadWhole readWhole;
};

}  // namespace placings::contest
