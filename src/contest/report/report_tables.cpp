// The standings and the team standings; the leaders and the awards are in
// report_leaders.cpp, the classes and the sheets in report_sheets.cpp.
#include "contest/report/report_tables.h"

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/report_cells.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_leaders.h"
#include "contest/report/report_sheets.h"

namespace placings::contest {

namespace {

// "PROVISIONAL — 10 cards and 3 reasons scores missing", empty when nothing
// is missing or unconfirmed.
std::string provisionalBanner(const ReportHeading& heading) {
  // The three counts are tested apart because each may be zero on its own: with no cards and one
  // reasons score missing, the text is just "1 reasons score", with no "and" before it.
  std::string missing;
  if (heading.missingCards > 0) missing = countText(heading.missingCards, "{0} card", "{0} cards");
  if (heading.missingReasons > 0) {
    const std::string reasons = countText(heading.missingReasons, "{0} reasons score", "{0} reasons scores");
    missing = missing.empty() ? reasons : fill(tr("{0} and {1}"), {missing, reasons});
  }
  // Kept out of the missing text, since these scores have been entered, though only once, and the
  // banner words them differently.
  const std::string unconfirmed =
      heading.unconfirmedEntries > 0 ? countText(heading.unconfirmedEntries, "{0} entry", "{0} entries") : "";
  // The case with both must be tested first, or one of the single cases below would return and
  // drop the other half. One card missing and two entries unconfirmed give "PROVISIONAL — 1 card
  // missing; 2 entries unconfirmed".
  if (!missing.empty() && !unconfirmed.empty())
    return fill(tr("PROVISIONAL — {0} missing; {1} unconfirmed"), {missing, unconfirmed});
  if (!missing.empty()) return fill(tr("PROVISIONAL — {0} missing"), {missing});
  if (!unconfirmed.empty()) return fill(tr("PROVISIONAL — {0} unconfirmed"), {unconfirmed});
  // Callers take the empty text as the sign of final results; the text renderer then leaves the
  // banner line out.
  return {};
}

// A table of the report's columns for each part, its rows added by
// addRows(table, division), each handed over in turn.
template <typename AddRows>
void tablesByDivision(const Report& report, const ResolvedContest& resolved,
                      const std::vector<const DivisionResults*>& ranked, const TableHandler& each,
                      AddRows&& addRows) {
  // The same index names the part to beginPart and picks its results, so reordering or filtering
  // ranked here would set rows under another division's heading.
  for (std::size_t part = 0; part < ranked.size(); ++part) {
    Table table;
    beginPart(table, report, part, resolved);
    // Points into the report passed in, which must therefore stay in place while its tables are in
    // use.
    table.columns = &report.columns;
    addRows(table, *ranked[part]);
    // The table lives for this pass only, so a handler has to be done with it, or have copied what
    // it needs, when it returns.
    each(table);
  }
}

// One contestant of the standings.
struct StandingRow {
  // References only: a row is built for one addRow call and must not be kept beyond what it refers
  // to.
  const RankedEntry& ranked;
  const ContestantResult& result;
  const Contestant& person;
};

// The standings' columns. With selection or grading classes, a column for
// each kind, under short headings that fit the page, and in CSV the
// selection and grading columns after the others, so that the columns of
// every other contest stay where they are.
Fields<StandingRow> standingsFields(const ResolvedContest& resolved, const ReportWords& words,
                                    bool everyKind) {
  // Names the vector inside the contest's settings, not a copy, so the tie-break field below can
  // go on using it after this function returns, as long as resolved lives.
  const std::vector<TieStep>& chain = resolved.contest->settings.individualTieBreak;
  // Makes the getter for one part of the totals. The member pointer is captured by value, because
  // the getter outlives this call.
  const auto total = [](Hundredths Totals::*part) {
    return [part](const StandingRow& row, Table&) { return Cell::hundredths(row.result.totals.*part); };
  };
  // The order of the fields is the order of both columns and cells. The widths fill the text
  // page's 77 columns exactly: 4+5+18+10+8+8+9+8 is 70, with 7 blanks between; with every kind,
  // 4+5+15+8 and six of 6 are 68, with 9 blanks. Widening one makes the text renderer fall back to
  // the widths of the contents.
  Fields<StandingRow> fields{{column(tr("Rank"), "rank", 4, true),
                              [](const StandingRow& row, Table&) { return Cell::whole(row.ranked.rank); }},
                             {secondary(column(tr("No."), "contestant", 5, true)),
                              [](const StandingRow& row, Table&) { return Cell::whole(row.person.number); }},
                             {column(tr("Name"), "name", everyKind ? 15 : 18),
                              [](const StandingRow& row, Table&) { return Cell::text(row.person.name); }},
                             {secondary(column(tr("Team"), "team", everyKind ? 8 : 10)),
                              [](const StandingRow& row, Table&) { return Cell::text(row.person.team); }},
                             {secondary(everyKind ? column(tr("Plac."), "placings", 6, true)
                                                  : column(tr("Placings"), "placings", 8, true)),
                              total(&Totals::placings)}};
  if (everyKind) {
    // Shown on the page only, with an empty CSV key; the CSV columns for the same two figures are
    // added at the end.
    fields.push_back({secondary(column(tr("Sel."), "", 6, true, onPage)), total(&Totals::selection)});
    fields.push_back({secondary(column(tr("Grad."), "", 6, true, onPage)), total(&Totals::grading)});
  }
  fields.push_back({secondary(everyKind ? column(tr("Reas."), "reasons", 6, true)
                                        : column(tr("Reasons"), "reasons", 8, true)),
                    total(&Totals::reasons)});
  fields.push_back({secondary(everyKind ? column(tr("Quest."), "questions", 6, true)
                                        : column(tr("Questions"), "questions", 9, true)),
                    total(&Totals::questions)});
  // The total is worked out by a method and is no field of Totals, so the helper for the parts
  // cannot fetch it.
  fields.push_back(
      {column(tr("Total"), "total", everyKind ? 6 : 8, true),
       [](const StandingRow& row, Table&) { return Cell::hundredths(row.result.totals.total()); }});
  fields.push_back({lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
                    [&chain, &words](const StandingRow& row, Table& table) {
                      return separationCell(table, row.ranked.separation, chain, words);
                    }});
  if (everyKind) {
    fields.push_back({csvOnly("selection"), total(&Totals::selection)});
    fields.push_back({csvOnly("grading"), total(&Totals::grading)});
  }
  return fields;
}

Report standingsReport(const ResolvedContest& resolved, const ReportWords& words) {
  Report report;
  report.title = tr("Individual standings");
  report.csvKeys = {"division"};
  // The one list of fields yields the columns here and the cells later, which keeps the two in
  // step.
  const Fields<StandingRow> fields = standingsFields(resolved, words, holdsEveryKind(*resolved.contest));
  report.columns = columnsOf(fields);
  report.htmlNote = tr("Tie-break: the step that put a contestant above the next one with the same total.");
  // Only pointers are held, and they are copied into makeTables, so the results behind them must
  // live until the tables are made.
  const std::vector<const DivisionResults*> ranked = divideByDivision(report, resolved, words, false);
  report.showsColumns = !ranked.empty();
  // The parameter hides the local report on purpose of lifetime: tables point at the columns of
  // the report being rendered, not at this function's local one. The words are held by reference
  // too, inside the tie-break field.
  report.makeTables = [&resolved, fields, ranked](const Report& report, const TableHandler& each) {
    tablesByDivision(report, resolved, ranked, each, [&](Table& table, const DivisionResults& division) {
      // One cell per field and row: 40 contestants with 9 fields take 360 cells.
      table.cells.reserve(division.individuals.size() * fields.size());
      for (const RankedEntry& entry : division.individuals) {
        // Here item is an index into the contestants; in a team's entry it is an index into the
        // teams.
        const ContestantResult& result = resolved.contestants[entry.item];
        addRow(table, fields, StandingRow{entry, result, resolved.person(result)});
      }
    });
  };
  return report;
}

// One line of the team standings: a team's own, with its rank, or one of
// its members' under it.
struct TeamLine {
  const TeamResult& team;
  const RankedEntry* ranked;  // none for a member's line
  // Number and name come as finished cells, since a line may stand for a contestant, for lacking
  // members or for the team itself, where both are blank.
  Cell number;
  Cell name;
  // A view into the report words, which must outlive the line.
  std::string_view role;
  Hundredths total = 0;
};

// The team standings' columns; CSV lists the members by number, and their
// figures in individuals.csv.
Fields<TeamLine> teamsFields(const ResolvedContest& resolved, const ReportWords& words) {
  const std::vector<TieStep>& chain = resolved.contest->settings.teamTieBreak;
  // Fills a list only on the team's own line, so that its members' lines do not repeat it.
  const auto numbers = [&resolved](std::vector<std::size_t> TeamResult::*members) {
    return [&resolved, members](const TeamLine& line, Table& table) {
      return line.ranked != nullptr ? keptText(table, numbersOf(resolved, line.team.*members))
                                    : Cell::text({});
    };
  };
  // The columns on the page take 4+18+5+22+11+9, or 69, and 5 blanks: 74 of the text page's 77.
  return {
      {column(tr("Rank"), "rank", 4, true),
       [](const TeamLine& line, Table&) {
         return line.ranked != nullptr ? Cell::whole(line.ranked->rank) : Cell::text({});
       }},
      {column(tr("Team"), "team", 18),
       [](const TeamLine& line, Table&) { return Cell::text(line.ranked != nullptr ? line.team.name : ""); }},
      {secondary(column(tr("No."), "", 5, true, onPage)),
       [](const TeamLine& line, Table&) { return line.number; }},
      {column(tr("Member"), "", 22, false, onPage), [](const TeamLine& line, Table&) { return line.name; }},
      {secondary(column(tr("As"), "", 11, false, onPage)),
       [](const TeamLine& line, Table&) { return Cell::text(line.role); }},
      {column(tr("Total"), "total", 9, true),
       [](const TeamLine& line, Table&) { return Cell::hundredths(line.total); }},
      {csvOnly("counted"), numbers(&TeamResult::counted)},
      {csvOnly("dropped"), numbers(&TeamResult::dropped)},
      {lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
       [&chain, &words](const TeamLine& line, Table& table) {
         // A member's line has no ranking to read, hence the test. The text renderer skips an
         // empty cell here, so the tie-break shows once, between the team's row and its first
         // member.
         return line.ranked != nullptr ? separationCell(table, line.ranked->separation, chain, words)
                                       : Cell::text({});
       }},
      {csvOnly("alternates"), numbers(&TeamResult::alternates)}};
}

// A team's row, then its members under it: counted, dropped, then
// alternates, each with their total; a member the team lacks counts 0.
void addTeamRows(Table& table, const Fields<TeamLine>& fields, const ResolvedContest& resolved,
                 const ReportWords& words, const RankedEntry& ranked) {
  const TeamResult& team = resolved.teams[ranked.item];
  addRow(table, fields, TeamLine{team, &ranked, Cell::text({}), Cell::text({}), {}, team.totals.total()});
  // Each addRow in this function is followed by one rowKinds entry, so that kinds and rows keep
  // the same index; a new row needs its own.
  table.rowKinds.push_back(RowKind::main);
  const std::string_view counted = words.counted;
  // The pairs hold pointers to the team's lists, which avoids copies and lets the loop tell below
  // which list it is on. All the roles are string views because the list needs pairs of one type.
  for (const auto& [members, role] :
       {std::pair{&team.counted, counted}, std::pair{&team.dropped, std::string_view(words.dropped)},
        std::pair{&team.alternates, std::string_view(words.alternate)}}) {
    // These are indexes into the contestants, not the contestants' numbers.
    for (std::size_t r : *members) {
      const ContestantResult& result = resolved.contestants[r];
      const Contestant& contestant = resolved.person(result);
      addRow(table, fields,
             TeamLine{team, nullptr, Cell::whole(contestant.number), Cell::text(contestant.name), role,
                      result.totals.total()});
      table.rowKinds.push_back(RowKind::detail);
    }
    // True only in the first pass, so the line stands after the counted members and before the
    // dropped. It is a single line however many are lacking: two lacking members give one line
    // that holds the 2.
    if (members == &team.counted && team.lackingMembers > 0) {
      addRow(
          table, fields,
          TeamLine{team, nullptr, Cell::text({}),
                   keptText(table, fill(words.lacking, {std::to_string(team.lackingMembers)})), counted, 0});
      table.rowKinds.push_back(RowKind::detail);
    }
  }
}

Report teamsReport(const ResolvedContest& resolved, const ReportWords& words) {
  Report report;
  report.title = tr("Team standings");
  report.csvKeys = {"division"};
  const Fields<TeamLine> fields = teamsFields(resolved, words);
  report.columns = columnsOf(fields);
  const std::vector<const DivisionResults*> ranked = divideByDivision(report, resolved, words, true);
  report.showsColumns = !ranked.empty();
  // Unlike the standings, this needs the words themselves as well, for the members' roles.
  report.makeTables = [&resolved, &words, fields, ranked](const Report& report, const TableHandler& each) {
    tablesByDivision(report, resolved, ranked, each, [&](Table& table, const DivisionResults& division) {
      for (const RankedEntry& entry : division.teams) addTeamRows(table, fields, resolved, words, entry);
    });
  };
  return report;
}

Report reportNamed(ReportName name, const ResolvedContest& resolved, const ReportWords& words) {
  switch (name) {
    case ReportName::standings:
      return standingsReport(resolved, words);
    case ReportName::teams:
      return teamsReport(resolved, words);
    case ReportName::leaders:
      return leadersReport(resolved, words);
    case ReportName::awards:
      return awardsReport(resolved, words);
    case ReportName::classes:
      return classesReport(resolved, words);
    case ReportName::histograms:
      return histogramsReport(resolved, words);
    case ReportName::contestants:
      return contestantSheets(resolved, words);
    case ReportName::teamSheets:
      return teamSheets(resolved, words);
  }
  // Reached by a value without a case above; buildReport still numbers and names the empty report.
  return {};
}

}  // namespace

ReportHeading reportHeading(const ResolvedContest& resolved) {
  ReportHeading heading;
  heading.title = contestTitle(resolved.contest->settings);
  heading.missingCards = resolved.shortfall.missingCards;
  heading.missingReasons = resolved.shortfall.missingReasons;
  heading.unconfirmedEntries = resolved.shortfall.unconfirmedEntries;
  // Has to follow the three counts, which the banner is made from.
  heading.banner = provisionalBanner(heading);
  return heading;
}

Report buildReport(ReportName name, std::size_t place, const ResolvedContest& resolved,
                   const ReportWords& words) {
  Report report = reportNamed(name, resolved, words);
  report.id = nameOf(name);
  report.csvFile = csvFileOf(name);
  // Put before the title its builder has set, so this must come after reportNamed: the team
  // standings chosen second become "2. Team standings".
  report.title = std::to_string(place) + ". " + report.title;
  return report;
}

}  // namespace placings::contest
