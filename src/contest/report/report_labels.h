// The words the reports share: step, status, category and role names, and
// the sentence that tells how a tie was broken. The CSV files use the
// untranslated forms (the identifiers of contest.toml), the text and HTML
// reports the translated ones.
#pragma once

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

std::string stepName(const TieStep& step, Wording wording);
std::string statusName(CardStatus status, Wording wording);
std::string categoryName(Category category, Wording wording);
std::string roleName(Role role);

// "reasons 142 vs 139", "tied", or empty text when the entry and the next
// do not share a total.
std::string separationText(const Separation& separation, const std::vector<TieStep>& chain, Wording wording);

// A value that may be absent (the best alternate of a team without one).
std::string valueText(const std::optional<Hundredths>& value, Wording wording);

// "12 15 17": the contestant numbers of some entries of ResolvedContest::contestants.
std::string numbersOf(const ResolvedContest& resolved, const std::vector<std::size_t>& entries);

// "Official placing 2143, cuts 3-2-5, scale 50, reasons on 50".
std::string classDescription(const ContestClass& contestClass);

// "101 Émilie Durand, division senior, team Ridge (member)".
std::string contestantHeading(const ResolvedContest& resolved, const ContestantResult& result);

// "Placings 197, reasons 90, questions 10, total 297, rank 1", or with the
// selection and grading totals under the standings' short names, in a
// contest that holds those kinds.
std::string totalsText(const ContestantResult& result, bool everyKind);

// The contest's title line: its name, and its date when it has one, a date
// of the calendar in the words of the messages ("16 mai 2026" in French).
std::string contestTitle(const Settings& settings);

}  // namespace placings::contest
