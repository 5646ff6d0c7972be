/*
 * Turns contest results into the words and numbers that reports print. Step, category and award
 * names and separationText are fixed English, while ReportWords holds message patterns looked up
 * once through tr and fills them with values on request. Both ways of wording a tie share
 * separationIn and differ only in the words, number format and sentence they pass to it. Numbers
 * in the translated texts go through shownNumber, which swaps the point for a decimal mark chosen
 * on first use and kept for the rest of the run.
 */
#include "contest/report/report_labels.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <string_view>

#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The decimal mark of the environment's LC_NUMERIC, read on the main
// thread and the program's own numeric locale put back at once: every
// number the program reads or writes for other programs keeps the point.
// (newlocale would leave the global locale alone, but glibc's keeps a
// block of LOCPATH that it never frees.)
char environmentDecimalMark() {
  // A null locale argument only asks for the current setting and changes nothing.
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the storage it points to, and
  // it is needed for the restore below.
  const std::string own = current != nullptr ? current : "C";
  // An empty name selects the locale of the environment. When that fails the locale stays as it
  // was, so this early return has nothing to put back.
  if (std::setlocale(LC_NUMERIC, "") == nullptr) return '.';
  const char* mark = std::localeconv()->decimal_point;
  // A mark of more than one byte (none in the usual locales) is not taken.
  const char chosen = mark != nullptr && mark[0] != '\0' && mark[1] == '\0' ? mark[0] : '.';
  // The mark was copied out as a single char beforehand, since localeconv's data may change with
  // this call.
  std::setlocale(LC_NUMERIC, own.c_str());
  return chosen;
}

}  // namespace

// The static is set on the first call and kept, so the messages' language must be settled before
// then. Unless that language is French, the first call also switches the process-wide locale for a
// moment, so it must not run while another thread formats or parses numbers.
char decimalMark() {
  // French reports write the decimal comma in every French-speaking
  // country, and also where the user's French locale is not installed.
  static const char mark = std::string_view(messagesLanguage()) == "fr" ? ',' : environmentDecimalMark();
  return mark;
}

// Works in place on the half-open range from..to. One byte replaces another, so the length never
// changes: with a comma as the mark, 12.50 becomes 12,50. Every point in the range is replaced, so
// the range should hold numbers only, not names or sentences.
void useDecimalMark(char* from, char* to) {
  if (decimalMark() == '.') return;
  for (char* at = from; at != to; ++at) {
    if (*at == '.') *at = decimalMark();
  }
}

std::string shownNumber(Hundredths value) {
  std::string text = formatHundredths(value);
  useDecimalMark(text.data(), text.data() + text.size());
  return text;
}

// Gives the untranslated name of a tie-break step. A class step carries its class after a colon,
// so class 3 gives "class:3". The switch has no default; a value outside the listed kinds falls
// through to the empty text at the end.
std::string stepName(const TieStep& step) {
  switch (step.kind) {
    case TieStep::Kind::reasons:
      return "reasons";
    case TieStep::Kind::placings:
      return "placings";
    case TieStep::Kind::questions:
      return "questions";
    case TieStep::Kind::selection:
      return "selection";
    case TieStep::Kind::grading:
      return "grading";
    case TieStep::Kind::classScore:
      return "class:" + step.classId;
    case TieStep::Kind::alternate:
      return "alternate";
  }
  return {};
}

std::string statusName(CardStatus status, Wording wording) {
  const bool translated = wording == Wording::translated;
  switch (status) {
    case CardStatus::ok:
      return translated ? tr("ok") : "ok";
    case CardStatus::blank:
      return translated ? tr("blank") : "blank";
    case CardStatus::invalid:
      return translated ? tr("invalid") : "invalid";
    case CardStatus::missing:
      return translated ? tr("missing") : "missing";
    case CardStatus::wrongCount:
      // The only status whose two forms differ before translation: the fixed form has a hyphen and
      // so stays one word without a space.
      return translated ? tr("wrong count") : "wrong-count";
    case CardStatus::absent:
      return translated ? tr("absent") : "absent";
  }
  return {};
}

std::string categoryName(Category category) {
  switch (category) {
    case Category::placings:
      return "placings";
    case Category::reasons:
      return "reasons";
    case Category::questions:
      return "questions";
    case Category::selection:
      return "selection";
    case Category::grading:
      return "grading";
    case Category::overall:
      return "overall";
  }
  return {};
}

// Builds a name from what the award ranks, then puts "teams:" in front for team awards.
// Individuals over everything give "overall", teams in reasons give "teams:reasons", and teams on
// class 3 give "teams:class:3".
std::string awardName(const AwardCategory& award) {
  std::string name;
  switch (award.of) {
    case AwardCategory::Of::total:
      // The teams overall are "teams" alone.
      if (award.teams && award.total == Category::overall) return "teams";
      name = categoryName(award.total);
      break;
    case AwardCategory::Of::group:
      name = "group:" + award.id;
      break;
    case AwardCategory::Of::contestClass:
      name = "class:" + award.id;
      break;
  }
  return award.teams ? "teams:" + name : name;
}

namespace {

// How a tie was broken, in the step's words and the values' and the
// sentence's own: nothing when the entry and the next do not share a total.
template <typename Value, typename Sentence>
std::string separationIn(const Separation& separation, std::string_view tied, const std::string& step,
                         Value&& value, Sentence&& sentence) {
  // The first two cases return before the step or the values are looked at, so callers may pass an
  // empty step for them.
  switch (separation.kind) {
    case Separation::Kind::notTied:
      return {};
    case Separation::Kind::tied:
      return std::string(tied);
    case Separation::Kind::byStep:
      break;
  }
  // A value that may be absent (the best alternate of a team without one).
  const auto text = [&](const std::optional<Hundredths>& given) {
    return given ? value(*given) : std::string("-");
  };
  // The entry's own value goes before the next entry's; both callers' sentences rely on this
  // order.
  return sentence(step, text(separation.own), text(separation.next));
}

}  // namespace

// The chain is indexed only when a step decided the tie, since the step number is used for that
// kind alone. It must be the chain the separation was worked out with, as the index is not
// checked. An absent value shows as a hyphen, so the text can end in "vs -".
std::string separationText(const Separation& separation, const std::vector<TieStep>& chain) {
  const std::string step =
      separation.kind == Separation::Kind::byStep ? stepName(chain[separation.step]) : "";
  return separationIn(separation, "tied", step, formatHundredths,
                      [](const std::string& step, const std::string& own, const std::string& next) {
                        return step + " " + own + " vs " + next;
                      });
}

// The entries are positions in resolved.contestants, not contestant numbers. Their order is kept:
// entries whose contestants are numbered 12 and 7 give "12 7", and an empty list gives an empty
// text.
std::string numbersOf(const ResolvedContest& resolved, const std::vector<std::size_t>& entries) {
  std::string numbers;
  for (std::size_t r : entries) {
    if (!numbers.empty()) numbers += ' ';
    numbers += std::to_string(resolved.person(resolved.contestants[r]).number);
  }
  return numbers;
}

// Every text is looked up here, so the messages' language must be set before an object is built; a
// later change would not reach it. Patterns keep their numbered places until fill puts values in,
// which lets a translation reorder them. step() picks from steps_ by the numeric value of the
// step's kind, so that list must follow the enumerators' order. The category list and the two
// award lists share one order among themselves: placings, reasons, questions, overall, selection,
// grading.
ReportWords::ReportWords()
    : counted(tr("counted")),
      dropped(tr("dropped")),
      alternate(tr("alternate")),
      member(tr("{0} {1} ({2})")),
      lacking(tr("(+{0} x 0)")),
      teamSheet(tr("Team {0}, division {1}: rank {2}, total {3}")),
      classColumn(tr("Class")),
      teamColumn(tr("Team")),
      total(tr("Total")),
      highIndividuals(tr("High individuals, class {0}: {1}")),
      highTeams(tr("High teams")),
      highTeamsOfClass(tr("High teams, class {0}: {1}")),
      awardOfIndividuals(tr("High individuals: {0}")),
      awardOfTeams(tr("High teams: {0}")),
      sharedPlace(tr("shared place")),
      placeBelow(tr("tie-break over the place below: {0}")),
      placing(tr("Placing")),
      withReasons(tr("With reasons")),
      everyPlacing(tr("Every placing, its score and how many gave it")),
      placingsGiven(tr("The placings given, their score and how many gave them")),
      setsKept(tr("The sets kept, their score and how many kept them")),
      steps_{tr("reasons"),   tr("placings"),  tr("questions"), tr("class {0}"),
             tr("alternate"), tr("selection"), tr("grading")},
      categories_{tr("Placings"), tr("Reasons"),   tr("Questions"),
                  tr("Overall"),  tr("Selection"), tr("Grading")},
      individualAwards_{tr("High individuals in placings"),  tr("High individuals in reasons"),
                        tr("High individuals in questions"), tr("High individuals overall"),
                        tr("High individuals in selection"), tr("High individuals in grading")},
      teamAwards_{tr("High teams in placings"), tr("High teams in reasons"),   tr("High teams in questions"),
                  tr("High teams overall"),     tr("High teams in selection"), tr("High teams in grading")},
      roles_{tr("member"), tr("alternate"), tr("individual")},
      stepBetween_(tr("{0} {1} vs {2}")),
      tied_(tr("tied")),
      classHeading_(tr("Class {0}: {1}")),
      divisionHeading_(tr("Division {0}: {1}")),
      contestantHeading_(tr("{0} {1}, division {2}")),
      ofTeam_(tr("team {0} ({1})")),
      totals_(tr("Placings {0}, reasons {1}, questions {2}, total {3}, rank {4}")),
      totalsOfEveryKind_(tr("Plac. {0}, sel. {1}, grad. {2}, reas. {3}, quest. {4}, total {5}, rank {6}")),
      selection_(tr("Officials keep {0} of {1}, scale {2} an animal classified as they did")),
      unorderedGrading_(tr("Grades {0}, unordered: official {1} for items {2}, points {3}")),
      grading_(tr("Grades {0}: official {1} for items {2}, points {3} by distance")),
      questions_(tr("Questions, key {0}, {1} a correct answer")),
      placingClass_(tr("Official placing {0}, cuts {1}, scale {2}")),
      reasonsOn_(tr("reasons on {0}")) {}

// Only the class entry has a place to fill: "class {0}" with class 3 gives "class 3". The others
// are returned as they were looked up.
std::string ReportWords::step(const TieStep& step) const {
  const std::string& name = steps_[static_cast<std::size_t>(step.kind)];
  return step.kind == TieStep::Kind::classScore ? fill(name, {step.classId}) : name;
}

std::string ReportWords::separation(const Separation& separation, const std::vector<TieStep>& chain) const {
  // The local variable hides the method of the same name even within its own initializer, hence
  // the explicit this.
  const std::string step =
      separation.kind == Separation::Kind::byStep ? this->step(chain[separation.step]) : "";
  // Same path as separationText, but with the translated step, the local decimal mark and a
  // pattern that may put the three parts in another order.
  return separationIn(separation, tied_, step, shownNumber,
                      [this](const std::string& step, const std::string& own, const std::string& next) {
                        return fill(stepBetween_, {step, own, next});
                      });
}

std::string ReportWords::classHeading(const ContestClass& contestClass) const {
  return fill(classHeading_, {contestClass.id, contestClass.name});
}

std::string ReportWords::divisionHeading(const Division& division) const {
  return fill(divisionHeading_, {division.id, division.name});
}

namespace {

std::string joinedBySpaces(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// Points are parted by spaces, which stay distinct from a decimal comma inside a number.
std::string pointsText(const std::vector<Hundredths>& points) {
  std::string text;
  for (Hundredths value : points) text += (text.empty() ? "" : " ") + shownNumber(value);
  return text;
}

}  // namespace

// Each kind of class has its own pattern, and the kinds tested first return early. Whatever is
// left is described as a placing class, so a new kind needs its own branch above that part.
std::string ReportWords::classDescription(const ContestClass& contestClass) const {
  if (contestClass.kind == ClassKind::selection) {
    return fill(selection_, {joinIdentifiers(contestClass.official), joinIdentifiers(contestClass.animals),
                             shownNumber(contestClass.scale)});
  }
  if (contestClass.kind == ClassKind::grading) {
    // Both grading patterns take the same four values in the same order, so only the pattern is
    // chosen here.
    return fill(contestClass.unorderedGrades ? unorderedGrading_ : grading_,
                {joinedBySpaces(contestClass.grades), joinedBySpaces(contestClass.official),
                 joinIdentifiers(contestClass.animals), pointsText(contestClass.points)});
  }
  if (contestClass.kind == ClassKind::questions)
    return fill(questions_, {joinIdentifiers(contestClass.official), shownNumber(contestClass.scale)});
  std::string cuts;
  for (Hundredths cut : contestClass.cuts) {
    // The hyphen goes in before each cut but the first, so three cuts get two hyphens and no cuts
    // leave an empty text.
    if (!cuts.empty()) cuts += '-';
    cuts += shownNumber(cut);
  }
  std::string description =
      fill(placingClass_, {joinIdentifiers(contestClass.official), cuts, shownNumber(contestClass.scale)});
  // Tests whether a reasons scale is present, not whether it is above zero; a scale of zero would
  // still be mentioned.
  if (contestClass.reasonsScale) {
    description += ", ";
    description += fill(reasonsOn_, {shownNumber(*contestClass.reasonsScale)});
  }
  return description;
}

// The result's division is used as an unchecked index into the contest's divisions. Contestant 12,
// Ann, in division J and on team Oak as an alternate reads in English "12 Ann, division J, team
// Oak (alternate)"; without a team the text stops after the division.
std::string ReportWords::contestantHeading(const ResolvedContest& resolved,
                                           const ContestantResult& result) const {
  const Contestant& contestant = resolved.person(result);
  std::string heading = fill(contestantHeading_, {std::to_string(contestant.number), contestant.name,
                                                  resolved.contest->divisions[result.division].id});
  if (!contestant.team.empty()) {
    heading += ", ";
    heading += fill(ofTeam_, {contestant.team, role(contestant.role)});
  }
  return heading;
}

// The values must follow the numbering of each pattern, and the two differ: the long one puts
// selection and grading between placings and reasons. The short one leaves those two out, yet
// takes its total from the same call. The rank is a plain integer and needs no decimal mark.
std::string ReportWords::totals(const ContestantResult& result, bool everyKind) const {
  if (everyKind) {
    return fill(totalsOfEveryKind_, {shownNumber(result.totals.placings),
                                     shownNumber(result.totals.selection), shownNumber(result.totals.grading),
                                     shownNumber(result.totals.reasons), shownNumber(result.totals.questions),
                                     shownNumber(result.totals.total()), std::to_string(result.rank)});
  }
  return fill(totals_, {shownNumber(result.totals.placings), shownNumber(result.totals.reasons),
                        shownNumber(result.totals.questions), shownNumber(result.totals.total()),
                        std::to_string(result.rank)});
}

namespace {

// A date written year-month-day (as contest.toml's dates are kept) in the
// form of the messages' language; any other text as it is.
std::string shownDate(const std::string& date) {
  const auto digitsAt = [&date](std::size_t from, std::size_t count) {
    return std::all_of(date.begin() + static_cast<std::ptrdiff_t>(from),
                       date.begin() + static_cast<std::ptrdiff_t>(from + count), isDigit);
  };
  // The length is tested first, and the later tests rely on it: they read fixed positions up to
  // the tenth character.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !digitsAt(0, 4) || !digitsAt(5, 2) ||
      !digitsAt(8, 2))
    return date;
  // Both parts are known to be two digits by now, so stoi cannot throw, and it reads "08" in base
  // ten as 8.
  const int month = std::stoi(date.substr(5, 2));
  const int day = std::stoi(date.substr(8, 2));
  // Keeps month - 1 inside the table of twelve names below. The day is held to 1 to 31 whatever
  // the month.
  if (month < 1 || month > 12 || day < 1 || day > 31) return date;
  // For 2026-05-01 the pattern is offered 2026, 05, 01, the name of May and the "1st" message.
  // Left untranslated, it uses the first three and gives back the date as it was written.
  const std::array<const char*, 12> months{tr("January"),   tr("February"), tr("March"),    tr("April"),
                                           tr("May"),       tr("June"),     tr("July"),     tr("August"),
                                           tr("September"), tr("October"),  tr("November"), tr("December")};
  // TRANSLATORS: the first day of a month, as a date writes it ({4} below).
  const std::string dayNumber = day == 1 ? tr("1st") : std::to_string(day);
  // TRANSLATORS: a date: {0} the year, {1} the month and {2} the day in two
  // digits, {3} the month's name, {4} the day's number ("16 mai 2026" is
  // "{4} {3} {0}").
  return fill(tr("{0}-{1}-{2}"),
              {date.substr(0, 4), date.substr(5, 2), date.substr(8, 2), months[month - 1], dayNumber});
}

}  // namespace

// Without a date the name stands alone, with no dash after it. A date that shownDate does not
// recognise is still appended, unchanged.
std::string contestTitle(const Settings& settings) {
  return settings.date.empty() ? settings.name : settings.name + " - " + shownDate(settings.date);
}

}  // namespace placings::contest
