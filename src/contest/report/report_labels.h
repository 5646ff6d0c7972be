// The words the reports share: step, status, category and role names, and
// the sentence that tells how a tie was broken. The CSV files use the
// untranslated forms (the identifiers of contest.toml), the text and HTML
// reports the translated ones.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/score/resolved_contest.h"
#include "contest/score/scoring_rules.h"
#include "contest/score/tiebreak.h"

namespace placings::contest {

enum class Wording { identifiers, translated };

// The decimal mark of the text and HTML reports: a comma in French, else
// the locale's; CSV keeps the point.
char decimalMark();
// The points of a number written from..to turned into the decimal mark.
void useDecimalMark(char* from, char* to);
// A number as the text and HTML reports show it: "184,5" in French.
std::string shownNumber(Hundredths value);

// The identifiers of contest.toml and the CSV files, the same in every
// language: "class:3", "placings".
std::string stepName(const TieStep& step);
std::string categoryName(Category category);
// An award as [awards] order writes it: "group:beef", "teams:reasons",
// "teams" for the teams overall.
std::string awardName(const AwardCategory& award);
std::string statusName(CardStatus status, Wording wording);

// "reasons 142 vs 139", "tied", or empty text when the entry and the next
// do not share a total: as CSV writes it.
std::string separationText(const Separation& separation, const std::vector<TieStep>& chain);

// "12 15 17": the contestant numbers of some entries of ResolvedContest::contestants.
std::string numbersOf(const ResolvedContest& resolved, const std::vector<std::size_t>& entries);

// The words of the text and HTML reports that their rows and tables show,
// asked of the catalogue once for all the reports of a run, not for each
// row: the headings of a class, a division, a contestant's and a team's
// sheet, the parts a member plays, the names of steps and categories, and
// the sentences that describe a class and tell how a tie was broken.
class ReportWords {
 public:
  ReportWords();

  std::string step(const TieStep& step) const;
  const std::string& category(Category category) const {
    return categories_[static_cast<std::size_t>(category)];
  }
  const std::string& role(Role role) const { return roles_[static_cast<std::size_t>(role)]; }
  // The heading of an award of a total, as the announcer reads it: "High
  // individuals in reasons", "High teams overall".
  const std::string& awardOf(Category category, bool teams) const {
    return (teams ? teamAwards_ : individualAwards_)[static_cast<std::size_t>(category)];
  }
  // "reasons 142 vs 139", "tied", or nothing, as readers read it.
  std::string separation(const Separation& separation, const std::vector<TieStep>& chain) const;
  // "Class 3: Market lambs", "Division sr: Senior".
  std::string classHeading(const ContestClass& contestClass) const;
  std::string divisionHeading(const Division& division) const;
  // "Official placing 2143, cuts 3-2-5, scale 50, reasons on 50".
  std::string classDescription(const ContestClass& contestClass) const;
  // "101 Émilie Durand, division senior, team Ridge (member)".
  std::string contestantHeading(const ResolvedContest& resolved, const ContestantResult& result) const;
  // "Placings 197, reasons 90, questions 10, total 297, rank 1", or with the
  // selection and grading totals under the standings' short names, in a
  // contest that holds those kinds.
  std::string totals(const ContestantResult& result, bool everyKind) const;

  // A member's part in a team: counted, dropped, alternate.
  std::string counted;
  std::string dropped;
  std::string alternate;
  std::string member;     // "{0} {1} ({2})": a team sheet's member, their part
  std::string lacking;    // "(+{0} x 0)": the members a team lacks
  std::string teamSheet;  // "Team {0}, division {1}: rank {2}, total {3}"
  std::string classColumn;
  std::string teamColumn;
  std::string total;
  std::string highIndividuals;   // "High individuals, class {0}: {1}"
  std::string highTeams;         // "High teams", over the teams of each total and group
  std::string highTeamsOfClass;  // "High teams, class {0}: {1}"
  // The heading of a group's award: "High individuals: {0}", "High teams: {0}".
  std::string awardOfIndividuals;
  std::string awardOfTeams;
  std::string sharedPlace;
  std::string placeBelow;  // "tie-break over the place below: {0}"
  std::string placing;     // the score of a placing class, among the leaders
  std::string withReasons;
  // The leads of the placings given.
  std::string everyPlacing;
  std::string placingsGiven;
  std::string setsKept;

 private:
  std::array<std::string, 7> steps_;  // by TieStep::Kind, the class step's with {0}
  std::array<std::string, 6> categories_;
  std::array<std::string, 6> individualAwards_;  // by Category
  std::array<std::string, 6> teamAwards_;
  std::array<std::string, 3> roles_;
  std::string stepBetween_;
  std::string tied_;
  std::string classHeading_;
  std::string divisionHeading_;
  std::string contestantHeading_;
  std::string ofTeam_;
  std::string totals_;
  std::string totalsOfEveryKind_;
  std::string selection_;
  std::string unorderedGrading_;
  std::string grading_;
  std::string questions_;
  std::string placingClass_;
  std::string reasonsOn_;
};

// The contest's title line: its name, and its date when it has one, a date
// of the calendar in the words of the messages ("16 mai 2026" in French).
std::string contestTitle(const Settings& settings);

}  // namespace placings::contest
