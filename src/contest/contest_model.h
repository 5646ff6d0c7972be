// A contest as read from its folder: the settings, the divisions, the
// classes, the contestants, and the rows of cards and reasons as entered.
// Every item keeps the line it came from, for the messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contest/hundredths.h"

namespace placings::contest {

// One step of a tie-break chain: each compares a value, higher first.
struct TieStep {
  enum class Kind { reasons, placings, questions, classScore, alternate };
  Kind kind = Kind::reasons;
  std::string classId;  // for classScore
  long line = 0;
};

struct Settings {
  std::string name;
  std::string date;
  // How many member totals make a team's total; none for every member.
  std::optional<long> countedMembers = 3;
  std::vector<TieStep> individualTieBreak;
  std::vector<TieStep> teamTieBreak;
};

struct Division {
  std::string id;
  std::string name;
  // The classes its contestants are scored on; every class when absent.
  std::optional<std::vector<std::string>> classIds;
  std::vector<long> classIdLines;
  long line = 0;
};

enum class ClassKind { placing, questions };

struct ContestClass {
  std::string id;
  std::string name;
  ClassKind kind = ClassKind::placing;
  // A placing class: the most a card earns. A questions class: the points
  // of each correct answer.
  Hundredths scale = 0;
  // A placing class: the identifiers, first place first. A questions class:
  // the answer key, one character per question.
  std::vector<std::string> official;
  // The cuts between neighbouring official places, the top gap first.
  std::vector<Hundredths> cuts;
  std::optional<Hundredths> reasonsScale;
  long line = 0;
};

enum class Role { member, alternate, individual };

struct Contestant {
  long number = 0;
  std::string name;
  std::string division;
  std::string team;  // empty for an individual
  Role role = Role::individual;
  long line = 0;
};

struct Card {
  long contestant = 0;
  std::string classId;
  std::string answer;  // as the contestant wrote it, blanks trimmed
  long line = 0;
};

struct ReasonsScore {
  long contestant = 0;
  std::string classId;
  Hundredths score = 0;
  long line = 0;
};

struct Contest {
  Settings settings;
  std::vector<Division> divisions;
  std::vector<ContestClass> classes;
  std::vector<Contestant> contestants;
  std::vector<Card> cards;
  std::vector<ReasonsScore> reasons;
};

}  // namespace placings::contest
