// The standings, the team standings and the leaders; the classes and the
// sheets are in report_sheets.cpp.
#include "contest/report/report_tables.h"

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/report_cells.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_sheets.h"
#include "contest/score/standings.h"

namespace placings::contest {

namespace {

std::string countText(long count, const char* one, const char* many) {
  return fill(trPlural(one, many, count), {std::to_string(count)});
}

// "PROVISIONAL — 10 cards and 3 reasons scores missing", empty when nothing
// is missing or unconfirmed.
std::string provisionalBanner(const ReportHeading& heading) {
  std::string missing;
  if (heading.missingCards > 0) missing = countText(heading.missingCards, "{0} card", "{0} cards");
  if (heading.missingReasons > 0) {
    const std::string reasons = countText(heading.missingReasons, "{0} reasons score", "{0} reasons scores");
    missing = missing.empty() ? reasons : fill(tr("{0} and {1}"), {missing, reasons});
  }
  const std::string unconfirmed =
      heading.unconfirmedEntries > 0 ? countText(heading.unconfirmedEntries, "{0} entry", "{0} entries") : "";
  if (!missing.empty() && !unconfirmed.empty())
    return fill(tr("PROVISIONAL — {0} missing; {1} unconfirmed"), {missing, unconfirmed});
  if (!missing.empty()) return fill(tr("PROVISIONAL — {0} missing"), {missing});
  if (!unconfirmed.empty()) return fill(tr("PROVISIONAL — {0} unconfirmed"), {unconfirmed});
  return {};
}

// The division's anchor in the page: its place in the contest, as its
// identifier may hold any character.
std::string divisionAnchor(const std::string& report, std::size_t division) {
  return report + "-" + std::to_string(division + 1);
}

// The first table of a division: headed by it, on a page of its own when
// printed, listed in the table of contents.
Table& divisionTable(Report& report, const Contest& contest, std::size_t division) {
  Table& table = report.tables.emplace_back();
  table.heading = divisionHeading(contest.divisions[division]);
  table.anchor = divisionAnchor(report.id, division);
  table.inContents = true;
  table.startsPage = true;
  table.keys = {contest.divisions[division].id};
  return table;
}

// The standings of a contest with selection or grading classes: a column
// for each kind, under short headings that fit the page, and in CSV the
// selection and grading columns after the others, so that the columns of
// every other contest stay where they are.
std::vector<Column> standingsColumnsOfEveryKind() {
  return {column(tr("Rank"), "rank", 4, true),
          secondary(column(tr("No."), "contestant", 5, true)),
          column(tr("Name"), "name", 15),
          secondary(column(tr("Team"), "team", 8)),
          secondary(column(tr("Plac."), "placings", 6, true)),
          secondary(column(tr("Sel."), "", 6, true, onPage)),
          secondary(column(tr("Grad."), "", 6, true, onPage)),
          secondary(column(tr("Reas."), "reasons", 6, true)),
          secondary(column(tr("Quest."), "questions", 6, true)),
          column(tr("Total"), "total", 6, true),
          lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
          csvOnly("selection"),
          csvOnly("grading")};
}

Report standingsReport(const ResolvedContest& resolved) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.id = "standings";
  report.title = tr("Individual standings");
  report.csvFile = csvFileOf(ReportName::standings);
  report.csvKeys = {"division"};
  const bool everyKind = holdsEveryKind(contest);
  report.columns = everyKind ? standingsColumnsOfEveryKind()
                             : std::vector<Column>{column(tr("Rank"), "rank", 4, true),
                                                   secondary(column(tr("No."), "contestant", 5, true)),
                                                   column(tr("Name"), "name", 18),
                                                   secondary(column(tr("Team"), "team", 10)),
                                                   secondary(column(tr("Placings"), "placings", 8, true)),
                                                   secondary(column(tr("Reasons"), "reasons", 8, true)),
                                                   secondary(column(tr("Questions"), "questions", 9, true)),
                                                   column(tr("Total"), "total", 8, true),
                                                   lineBelow(tr("Tie-break"), "tiebreak",
                                                             tr("tie-break with the next: {0}"), everywhere)};
  report.htmlNote = tr("Tie-break: the step that put a contestant above the next one with the same total.");
  for (const DivisionResults& division : resolved.divisions) {
    Table& table = divisionTable(report, contest, division.division);
    table.cells.reserve(division.individuals.size() * report.columns.size());
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = resolved.contestants[entry.item];
      const Contestant& contestant = contest.contestants[result.contestant];
      table.cells.insert(table.cells.end(), {Cell::whole(entry.rank), Cell::whole(contestant.number),
                                             Cell::text(contestant.name), Cell::text(contestant.team),
                                             Cell::hundredths(result.totals.placings)});
      if (everyKind) {
        table.cells.insert(table.cells.end(), {Cell::hundredths(result.totals.selection),
                                               Cell::hundredths(result.totals.grading)});
      }
      table.cells.insert(table.cells.end(),
                         {Cell::hundredths(result.totals.reasons), Cell::hundredths(result.totals.questions),
                          Cell::hundredths(result.totals.total()),
                          separationCell(report, entry.separation, contest.settings.individualTieBreak)});
      if (everyKind) {
        table.cells.insert(table.cells.end(), {Cell::hundredths(result.totals.selection),
                                               Cell::hundredths(result.totals.grading)});
      }
    }
  }
  return report;
}

// A team's members under its row: counted, dropped, then alternates, each
// with their total; a member the team lacks counts 0.
void addMemberRows(Report& report, Table& table, const ResolvedContest& resolved, const TeamResult& team) {
  const std::size_t width = report.columns.size();
  const auto addRow = [&](Cell number, Cell name, std::string_view role, Hundredths total) {
    table.cells.insert(table.cells.end(), {Cell::text({}), Cell::text({}), number, name, Cell::text(role),
                                           Cell::hundredths(total)});
    table.cells.resize(table.cells.size() + width - 6, Cell::text({}));
    table.rowKinds.push_back(RowKind::detail);
  };
  const std::string_view counted = report.keep(tr("counted"));
  const std::string_view dropped = report.keep(tr("dropped"));
  const std::string_view alternate = report.keep(tr("alternate"));
  for (const auto& [members, role] : {std::pair{&team.counted, counted}, std::pair{&team.dropped, dropped},
                                      std::pair{&team.alternates, alternate}}) {
    for (std::size_t r : *members) {
      const ContestantResult& result = resolved.contestants[r];
      const Contestant& contestant = resolved.person(result);
      addRow(Cell::whole(contestant.number), Cell::text(contestant.name), role, result.totals.total());
    }
    if (members == &team.counted && team.lackingMembers > 0) {
      addRow(Cell::text({}), keptText(report, fill(tr("(+{0} x 0)"), {std::to_string(team.lackingMembers)})),
             counted, 0);
    }
  }
}

Report teamsReport(const ResolvedContest& resolved) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.id = "teams";
  report.title = tr("Team standings");
  report.csvFile = csvFileOf(ReportName::teams);
  report.csvKeys = {"division"};
  // CSV lists the members by number, and their figures in individuals.csv.
  report.columns = {column(tr("Rank"), "rank", 4, true),
                    column(tr("Team"), "team", 18),
                    secondary(column(tr("No."), "", 5, true, onPage)),
                    column(tr("Member"), "", 22, false, onPage),
                    secondary(column(tr("As"), "", 11, false, onPage)),
                    column(tr("Total"), "total", 9, true),
                    csvOnly("counted"),
                    csvOnly("dropped"),
                    lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
                    csvOnly("alternates")};
  for (const DivisionResults& division : resolved.divisions) {
    if (division.teams.empty()) continue;
    Table& table = divisionTable(report, contest, division.division);
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = resolved.teams[entry.item];
      table.cells.insert(
          table.cells.end(),
          {Cell::whole(entry.rank), Cell::text(team.name), Cell::text({}), Cell::text({}), Cell::text({}),
           Cell::hundredths(team.totals.total()), keptText(report, numbersOf(resolved, team.counted)),
           keptText(report, numbersOf(resolved, team.dropped)),
           separationCell(report, entry.separation, contest.settings.teamTieBreak),
           keptText(report, numbersOf(resolved, team.alternates))});
      table.rowKinds.push_back(RowKind::main);
      addMemberRows(report, table, resolved, team);
    }
  }
  return report;
}

// The leaders' tables: one per category, or per ranking of a class.
Table& leadersTable(Report& report, std::vector<std::string> keys, std::string valueHeading) {
  Table& table = report.tables.emplace_back();
  table.keys = std::move(keys);
  table.columns = report.columns;
  table.columns[4].heading = std::move(valueHeading);
  return table;
}

// The leaders of one table, each with the step of the individual chain
// that put them above the next one of the same value.
void addLeaderRows(Report& report, Table& table, const ResolvedContest& resolved,
                   const std::vector<RankedEntry>& leaders,
                   const std::function<Hundredths(std::size_t)>& valueOf, std::string_view classId) {
  for (const RankedEntry& entry : leaders) {
    const Contestant& contestant = resolved.person(resolved.contestants[entry.item]);
    table.cells.insert(
        table.cells.end(),
        {Cell::whole(entry.rank), Cell::whole(contestant.number), Cell::text(contestant.name),
         Cell::text(contestant.team), Cell::hundredths(valueOf(entry.item)), Cell::text(classId),
         separationCell(report, entry.separation, resolved.contest->settings.individualTieBreak)});
  }
}

// The category of the totals that a class's cards add to.
Category categoryOfKind(ClassKind kind) {
  switch (kind) {
    case ClassKind::placing:
      break;
    case ClassKind::questions:
      return Category::questions;
    case ClassKind::selection:
      return Category::selection;
    case ClassKind::grading:
      return Category::grading;
  }
  return Category::placings;
}

// A division's high individuals of each class, by the class's score and,
// with reasons, by the score and the reasons.
void addClassLeaders(Report& report, const ResolvedContest& resolved, const DivisionResults& division) {
  const Contest& contest = *resolved.contest;
  const std::string& divisionId = contest.divisions[division.division].id;
  for (std::size_t c : resolved.divisionClasses[division.division]) {
    if (!resolved.classes[c].counted) continue;
    const ClassLeaders leaders = rankClassLeaders(resolved, division, c);
    const ContestClass& contestClass = contest.classes[c];
    const auto score = [&](std::size_t r) { return resolved.cardOf(resolved.contestants[r], c).score; };
    const Category category = categoryOfKind(contestClass.kind);
    Table& byScore = leadersTable(
        report, {divisionId, categoryName(category, Wording::identifiers)},
        category == Category::placings ? tr("Placing") : categoryName(category, Wording::translated));
    byScore.heading = fill(tr("High individuals, class {0}: {1}"), {contestClass.id, contestClass.name});
    addLeaderRows(report, byScore, resolved, leaders.byScore, score, contestClass.id);
    if (!contestClass.reasonsScale) continue;
    Table& withReasons = leadersTable(report, {divisionId, "placings+reasons"}, tr("With reasons"));
    addLeaderRows(
        report, withReasons, resolved, leaders.byScoreAndReasons,
        [&](std::size_t r) {
          const ClassEntry entry = *resolved.classEntry(resolved.contestants[r], c);
          return entry.card.score + entry.reasons.value_or(0);
        },
        contestClass.id);
  }
}

Report leadersReport(const ResolvedContest& resolved) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.id = "leaders";
  report.title = fill(tr("Leaders (the first {0} places)"), {std::to_string(contest.settings.leaderPlaces)});
  report.csvFile = csvFileOf(ReportName::leaders);
  report.csvKeys = {"division", "category"};
  report.columns = {column(tr("Rank"), "rank", 4, true),
                    secondary(column(tr("No."), "contestant", 5, true)),
                    column(tr("Name"), "name", 28),
                    secondary(column(tr("Team"), "", 14, false, onPage)),
                    column("", "value", 12, true),
                    csvOnly("class"),
                    lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere)};
  report.htmlNote = tr("Tie-break: the step that put a contestant above the next one with the same value.");
  for (const DivisionResults& division : resolved.divisions) {
    Table& heading = divisionTable(report, contest, division.division);
    heading.headingOnly = true;
    const std::string& divisionId = contest.divisions[division.division].id;
    for (const auto& [category, leaders] : division.leaders) {
      Table& table = leadersTable(report, {divisionId, categoryName(category, Wording::identifiers)},
                                  categoryName(category, Wording::translated));
      addLeaderRows(report, table, resolved, leaders,
                    [&, category = category](std::size_t r) {
                      return categoryTotal(resolved.contestants[r].totals, category);
                    },
                    {});
    }
    addClassLeaders(report, resolved, division);
  }
  return report;
}

Report reportNamed(ReportName name, const ResolvedContest& resolved, const TableHandler& each) {
  switch (name) {
    case ReportName::standings:
      return standingsReport(resolved);
    case ReportName::teams:
      return teamsReport(resolved);
    case ReportName::leaders:
      return leadersReport(resolved);
    case ReportName::classes:
      return classesReport(resolved, each);
    case ReportName::histograms:
      return histogramsReport(resolved);
    case ReportName::contestants:
      return contestantSheets(resolved, each);
    case ReportName::teamSheets:
      return teamSheets(resolved, each);
  }
  return {};
}

}  // namespace

ReportHeading reportHeading(const ResolvedContest& resolved) {
  ReportHeading heading;
  heading.title = contestTitle(resolved.contest->settings);
  heading.missingCards = resolved.shortfall.missingCards;
  heading.missingReasons = resolved.shortfall.missingReasons;
  heading.unconfirmedEntries = resolved.shortfall.unconfirmedEntries;
  heading.banner = provisionalBanner(heading);
  return heading;
}

Report buildReport(ReportName name, std::size_t place, const ResolvedContest& resolved,
                   const TableHandler& each) {
  // The title numbered before any table is handed over.
  bool numbered = false;
  const auto number = [&](Report& report) {
    if (!numbered) report.title = std::to_string(place) + ". " + report.title;
    numbered = true;
  };
  TableHandler numberedEach;
  if (each) {
    numberedEach = [&](Report& report, const Table& table) {
      number(report);
      each(report, table);
    };
  }
  Report report = reportNamed(name, resolved, numberedEach);
  report.keepTables();
  number(report);
  return report;
}

std::vector<Report> buildReports(const std::vector<ReportName>& chosen, const ResolvedContest& resolved) {
  std::vector<Report> reports;
  for (std::size_t place = 1; place <= chosen.size(); ++place)
    reports.push_back(buildReport(chosen[place - 1], place, resolved));
  return reports;
}

std::vector<std::size_t> contestantsOfClass(const ResolvedContest& resolved, std::size_t contestClass) {
  std::vector<std::size_t> taking;
  for (std::size_t r = 0; r < resolved.contestants.size(); ++r) {
    if (resolved.divisionClasses.takes(resolved.contestants[r].division, contestClass)) taking.push_back(r);
  }
  return taking;
}

}  // namespace placings::contest
