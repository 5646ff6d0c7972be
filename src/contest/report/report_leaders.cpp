#include "contest/report/report_leaders.h"

#include <algorithm>

#include "contest/model/messages.h"
#include "contest/report/report_cells.h"
#include "contest/score/standings.h"

namespace placings::contest {

namespace {

// One contestant among the leaders, with the value they are ranked by.
struct LeaderRow {
  const RankedEntry& ranked;
  const Contestant& person;
  Hundredths value = 0;
  std::string_view classId;  // a class's high individuals'
  std::string_view groupId;  // a group's leaders'
};

// One team among the leaders: its score and the members counted for it.
struct TeamLeaderRow {
  const RankedEntry& ranked;
  const CategoryTeam& team;
  std::string_view classId;
  std::string_view groupId;
};

// The leaders' columns, the value's headed by each table.
Fields<LeaderRow> leadersFields(const ResolvedContest& resolved, const ReportWords& words) {
  const std::vector<TieStep>& chain = resolved.contest->settings.individualTieBreak;
  return {{column(tr("Rank"), "rank", 4, true),
           [](const LeaderRow& row, Table&) { return Cell::whole(row.ranked.rank); }},
          {secondary(column(tr("No."), "contestant", 5, true)),
           [](const LeaderRow& row, Table&) { return Cell::whole(row.person.number); }},
          {column(tr("Name"), "name", 28),
           [](const LeaderRow& row, Table&) { return Cell::text(row.person.name); }},
          {secondary(column(tr("Team"), "", 14, false, onPage)),
           [](const LeaderRow& row, Table&) { return Cell::text(row.person.team); }},
          {column({}, "value", 12, true),
           [](const LeaderRow& row, Table&) { return Cell::hundredths(row.value); }, true},
          {csvOnly("class"), [](const LeaderRow& row, Table&) { return Cell::text(row.classId); }},
          {lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
           [&chain, &words](const LeaderRow& row, Table& table) {
             return separationCell(table, row.ranked.separation, chain, words);
           }},
          {csvOnly("group"), [](const LeaderRow& row, Table&) { return Cell::text(row.groupId); }},
          {csvOnly("team"), [](const LeaderRow& row, Table&) { return Cell::text(row.person.team); }}};
}

// The high teams' columns: in CSV those of the individuals, a team's row
// naming its team and no contestant; on the page its counted members by
// number.
Fields<TeamLeaderRow> teamLeadersFields(const ResolvedContest& resolved, const ReportWords& words) {
  const std::vector<TieStep>& chain = resolved.contest->settings.teamTieBreak;
  const auto none = [](const TeamLeaderRow&, Table&) { return Cell::text({}); };
  return {{column(tr("Rank"), "rank", 4, true),
           [](const TeamLeaderRow& row, Table&) { return Cell::whole(row.ranked.rank); }},
          {csvOnly("contestant"), none},
          {csvOnly("name"), none},
          {column(tr("Team"), "", 18, false, onPage),
           [](const TeamLeaderRow& row, Table&) { return Cell::text(row.team.team.name); }},
          {secondary(numberList(column(tr("Members"), "", 14, false, onPage))),
           [&resolved](const TeamLeaderRow& row, Table& table) {
             return keptText(table, numbersOf(resolved, row.team.team.counted));
           }},
          {column({}, "value", 12, true),
           [](const TeamLeaderRow& row, Table&) { return Cell::hundredths(row.team.score); }, true},
          {csvOnly("class"), [](const TeamLeaderRow& row, Table&) { return Cell::text(row.classId); }},
          {lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
           [&chain, &words](const TeamLeaderRow& row, Table& table) {
             return separationCell(table, row.ranked.separation, chain, words);
           }},
          {csvOnly("group"), [](const TeamLeaderRow& row, Table&) { return Cell::text(row.groupId); }},
          {csvOnly("team"), [](const TeamLeaderRow& row, Table&) { return Cell::text(row.team.team.name); }}};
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

// A category as the leaders' tables show it: what it ranks by, its name in
// CSV, the heading of its value, and the class or group it is of.
struct LeadersCategory {
  CategoryKey key;
  std::string name;
  std::string valueHeading;
  std::string_view classId;
  std::string_view groupId;
};

// The categories of a division's leaders before its classes: each group,
// each kind, and overall, those that its classes have.
std::vector<LeadersCategory> totalCategories(const ResolvedContest& resolved, const ReportWords& words,
                                             std::size_t division) {
  std::vector<LeadersCategory> found;
  const std::vector<Group>& groups = resolved.contest->settings.groups;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const CategoryKey key{CategoryKey::By::group, Category::overall, g};
    if (divisionHas(resolved, division, key))
      found.push_back({key, "group", groups[g].name, {}, groups[g].id});
  }
  for (Category category : categories) {
    const CategoryKey key{CategoryKey::By::total, category, 0};
    if (divisionHas(resolved, division, key))
      found.push_back({key, categoryName(category), words.category(category), {}, {}});
  }
  return found;
}

// A class's categories: its score and, in a class with reasons, its score
// and the reasons together.
std::vector<LeadersCategory> classCategories(const ResolvedContest& resolved, const ReportWords& words,
                                             std::size_t contestClass) {
  const ContestClass& ofClass = resolved.contest->classes[contestClass];
  const Category category = categoryOfKind(ofClass.kind);
  std::vector<LeadersCategory> found{
      {{CategoryKey::By::classScore, category, contestClass},
       categoryName(category),
       category == Category::placings ? words.placing : words.category(category),
       ofClass.id,
       {}}};
  if (ofClass.reasonsScale) {
    found.push_back({{CategoryKey::By::classWithReasons, category, contestClass},
                     "placings+reasons",
                     words.withReasons,
                     ofClass.id,
                     {}});
  }
  return found;
}

// The leaders' tables of one division, each handed over as it is made.
struct LeadersTables {
  const Report& report;
  const ResolvedContest& resolved;
  const Fields<LeaderRow>& fields;
  const Fields<TeamLeaderRow>& teamFields;
  const TableHandler& each;

  Table begin(const DivisionResults& division, const LeadersCategory& category, std::string heading,
              const std::vector<Column>& columns) const {
    Table table;
    table.heading = std::move(heading);
    table.keys = {resolved.contest->divisions[division.division].id, category.name};
    table.columns = &columns;
    return table;
  }

  // The high individuals of a category, each with the step of the
  // individual chain that put them above the next one of the same value.
  void individuals(const DivisionResults& division, const LeadersCategory& category,
                   std::string heading) const {
    Table table = begin(division, category, std::move(heading), report.columnLists.front());
    table.headings = headingsOf(fields, {category.valueHeading});
    const CategoryValues values(resolved, category.key);
    const long places = resolved.contest->settings.leaderPlaces;
    for (const RankedEntry& entry : rankIndividuals(resolved, division, values, places)) {
      addRow(table, fields,
             LeaderRow{entry, resolved.person(resolved.contestants[entry.item]), values(entry.item),
                       category.classId, category.groupId});
    }
    each(table);
  }

  // The high teams of a category, with the steps of the team chain.
  void teams(const DivisionResults& division, const LeadersCategory& category, std::string heading) const {
    Table table = begin(division, category, std::move(heading), report.columnLists.back());
    table.headings = headingsOf(teamFields, {category.valueHeading});
    const TeamLeaders leaders = rankTeams(resolved, division, CategoryValues(resolved, category.key),
                                          resolved.contest->settings.leaderPlaces);
    for (const RankedEntry& entry : leaders.ranked)
      addRow(table, teamFields,
             TeamLeaderRow{entry, leaders.teams[entry.item], category.classId, category.groupId});
    each(table);
  }
};

// A division's leaders of each group and total, their teams, then each
// class's high individuals and teams.
void addDivisionLeaders(const LeadersTables& tables, const ReportWords& words,
                        const DivisionResults& division) {
  const ResolvedContest& resolved = tables.resolved;
  const bool withTeams = !division.teams.empty();
  const std::vector<LeadersCategory> totals = totalCategories(resolved, words, division.division);
  for (const LeadersCategory& category : totals) tables.individuals(division, category, {});
  for (std::size_t i = 0; withTeams && i < totals.size(); ++i)
    tables.teams(division, totals[i], i == 0 ? words.highTeams : std::string());
  for (std::size_t c : resolved.divisionClasses[division.division]) {
    if (!resolved.classes[c].counted) continue;
    const ContestClass& contestClass = resolved.contest->classes[c];
    const std::vector<LeadersCategory> ofClass = classCategories(resolved, words, c);
    for (std::size_t i = 0; i < ofClass.size(); ++i) {
      tables.individuals(division, ofClass[i],
                         i == 0 ? fill(words.highIndividuals, {contestClass.id, contestClass.name}) : "");
    }
    for (std::size_t i = 0; withTeams && i < ofClass.size(); ++i) {
      tables.teams(division, ofClass[i],
                   i == 0 ? fill(words.highTeamsOfClass, {contestClass.id, contestClass.name}) : "");
    }
  }
}

bool anyTeams(const std::vector<const DivisionResults*>& divisions) {
  return std::any_of(divisions.begin(), divisions.end(),
                     [](const DivisionResults* division) { return !division->teams.empty(); });
}

// One place of an award, an individual's.
struct AwardRow {
  const RankedEntry& ranked;
  bool shared = false;
  const Contestant& person;
  Hundredths value = 0;
};

// One place of a team's award.
struct TeamAwardRow {
  const RankedEntry& ranked;
  bool shared = false;
  const CategoryTeam& team;
};

// What is said of a place: that it is shared, and the step that put it
// above the place below, the one read just before it; in CSV the step, or
// "tied" for a place shared and not otherwise told apart.
Cell placeNote(Table& table, const RankedEntry& ranked, bool shared, const std::vector<TieStep>& chain,
               const ReportWords& words) {
  TwoForms note;
  if (shared) note = {words.sharedPlace, "tied"};
  if (ranked.separation.kind == Separation::Kind::byStep) {
    note.shown += note.shown.empty() ? "" : "; ";
    note.shown += fill(words.placeBelow, {words.separation(ranked.separation, chain)});
    note.data = separationText(ranked.separation, chain);
  }
  return note.shown.empty() ? Cell::text({}) : Cell::twoForms(table.texts.keep(std::move(note)));
}

Column placeColumn() { return column(tr("Place"), "place", 5, true); }
Column scoreColumn() { return column(tr("Score"), "value", 8, true); }
Column noteColumn() { return lineBelow(tr("Note"), "tiebreak", "{0}", everywhere); }

// An individual's award: the place, the name and team, the score; in CSV
// the team before the name, as for a team's award.
Fields<AwardRow> awardFields(const ResolvedContest& resolved, const ReportWords& words) {
  const std::vector<TieStep>& chain = resolved.contest->settings.individualTieBreak;
  return {{placeColumn(), [](const AwardRow& row, Table&) { return Cell::whole(row.ranked.rank); }},
          {csvOnly("contestant"), [](const AwardRow& row, Table&) { return Cell::whole(row.person.number); }},
          {csvOnly("team"), [](const AwardRow& row, Table&) { return Cell::text(row.person.team); }},
          {column(tr("Name"), "name", 28),
           [](const AwardRow& row, Table&) { return Cell::text(row.person.name); }},
          {secondary(column(tr("Team"), "", 14, false, onPage)),
           [](const AwardRow& row, Table&) { return Cell::text(row.person.team); }},
          {scoreColumn(), [](const AwardRow& row, Table&) { return Cell::hundredths(row.value); }},
          {noteColumn(), [&chain, &words](const AwardRow& row, Table& table) {
             return placeNote(table, row.ranked, row.shared, chain, words);
           }}};
}

// A team's award: the place, the team and its counted members by name,
// the score; in CSV the members in the name column.
Fields<TeamAwardRow> teamAwardFields(const ResolvedContest& resolved, const ReportWords& words) {
  const std::vector<TieStep>& chain = resolved.contest->settings.teamTieBreak;
  return {{placeColumn(), [](const TeamAwardRow& row, Table&) { return Cell::whole(row.ranked.rank); }},
          {csvOnly("contestant"), [](const TeamAwardRow&, Table&) { return Cell::text({}); }},
          {column(tr("Team"), "team", 28),
           [](const TeamAwardRow& row, Table&) { return Cell::text(row.team.team.name); }},
          {lineBelow(tr("Members"), "name", tr("members: {0}"), everywhere),
           [&resolved](const TeamAwardRow& row, Table& table) {
             std::string names;
             for (std::size_t r : row.team.team.counted) {
               if (!names.empty()) names += ", ";
               names += resolved.person(resolved.contestants[r]).name;
             }
             return keptText(table, std::move(names));
           }},
          {scoreColumn(), [](const TeamAwardRow& row, Table&) { return Cell::hundredths(row.team.score); }},
          {noteColumn(), [&chain, &words](const TeamAwardRow& row, Table& table) {
             return placeNote(table, row.ranked, row.shared, chain, words);
           }}};
}

// The places of a ranking as an award reads them, from the last up to the
// winner, those who share a place in the order of the ranking: each entry,
// and whether its place is shared.
template <typename Each>
void fromTheLastPlace(const std::vector<RankedEntry>& ranked, Each&& each) {
  for (std::size_t end = ranked.size(); end > 0;) {
    std::size_t first = end - 1;
    while (first > 0 && ranked[first - 1].rank == ranked[end - 1].rank) --first;
    for (std::size_t at = first; at < end; ++at) each(ranked[at], end - first > 1);
    end = first;
  }
}

// The awards' tables of one division, each handed over as it is made.
struct AwardTables {
  const Report& report;
  const ResolvedContest& resolved;
  const ReportWords& words;
  const Fields<AwardRow>& fields;
  const Fields<TeamAwardRow>& teamFields;
  // The report's lists of columns of each, none when no division reads one.
  const std::vector<Column>* individualColumns;
  const std::vector<Column>* teamColumns;
  const TableHandler& each;

  // "High individuals: Beef", "High teams overall", "High individuals,
  // class 3: Market lambs".
  std::string heading(const Award& award) const {
    const Contest& contest = *resolved.contest;
    if (award.key.by == CategoryKey::By::classScore) {
      const ContestClass& contestClass = contest.classes[award.key.item];
      return fill(award.name.teams ? words.highTeamsOfClass : words.highIndividuals,
                  {contestClass.id, contestClass.name});
    }
    if (award.key.by == CategoryKey::By::total) return words.awardOf(award.key.total, award.name.teams);
    return fill(award.name.teams ? words.awardOfTeams : words.awardOfIndividuals,
                {contest.settings.groups[award.key.item].name});
  }

  // An award of the division, from its last place up to the winner.
  void add(const DivisionResults& division, const Award& award, long places) const {
    Table table;
    table.kind = TableKind::award;
    table.heading = heading(award);
    table.keys = {resolved.contest->divisions[division.division].id, awardName(award.name)};
    const CategoryValues values(resolved, award.key);
    if (award.name.teams) {
      table.columns = teamColumns;
      const TeamLeaders leaders = rankTeams(resolved, division, values, places);
      fromTheLastPlace(leaders.ranked, [&](const RankedEntry& entry, bool shared) {
        addRow(table, teamFields, TeamAwardRow{entry, shared, leaders.teams[entry.item]});
      });
    } else {
      table.columns = individualColumns;
      fromTheLastPlace(rankIndividuals(resolved, division, values, places),
                       [&](const RankedEntry& entry, bool shared) {
                         addRow(table, fields,
                                AwardRow{entry, shared, resolved.person(resolved.contestants[entry.item]),
                                         values(entry.item)});
                       });
    }
    each(table);
  }
};

// Whether the division reads the award: it has a class of the category,
// and for the teams' awards, teams.
bool readsAward(const ResolvedContest& resolved, const DivisionResults& division, const Award& award) {
  return (!award.name.teams || !division.teams.empty()) &&
         divisionHas(resolved, division.division, award.key);
}

// The awards' lists of columns, the individuals' and the teams', each
// once, in the order the divisions first read an award of each: whether
// each is the teams'.
std::vector<bool> awardLists(const ResolvedContest& resolved,
                             const std::vector<const DivisionResults*>& divisions) {
  std::vector<bool> teams;
  for (const DivisionResults* division : divisions) {
    for (const Award& award : resolved.awards) {
      if (teams.size() < 2 && readsAward(resolved, *division, award) &&
          std::find(teams.begin(), teams.end(), award.name.teams) == teams.end())
        teams.push_back(award.name.teams);
    }
  }
  return teams;
}

}  // namespace

Report leadersReport(const ResolvedContest& resolved, const ReportWords& words) {
  Report report;
  report.title =
      fill(tr("Leaders (the first {0} places)"), {std::to_string(resolved.contest->settings.leaderPlaces)});
  report.csvKeys = {"division", "category"};
  const Fields<LeaderRow> fields = leadersFields(resolved, words);
  const Fields<TeamLeaderRow> teamFields = teamLeadersFields(resolved, words);
  report.columns = columnsOf(fields);
  report.htmlNote = tr("Tie-break: the step that put a contestant above the next one with the same value.");
  const std::vector<const DivisionResults*> ranked = divideByDivision(report, resolved, words, false);
  // Each table heads the value it ranks by.
  if (!ranked.empty()) report.columnLists.push_back(report.columns);
  if (anyTeams(ranked)) report.columnLists.push_back(columnsOf(teamFields));
  report.makeTables = [&resolved, &words, fields, teamFields, ranked](const Report& report,
                                                                      const TableHandler& each) {
    const LeadersTables tables{report, resolved, fields, teamFields, each};
    for (std::size_t part = 0; part < ranked.size(); ++part) {
      Table heading;
      beginPart(heading, report, part, resolved);
      each(heading);
      addDivisionLeaders(tables, words, *ranked[part]);
    }
  };
  return report;
}

Report awardsReport(const ResolvedContest& resolved, const ReportWords& words) {
  Report report;
  report.title = tr("Awards");
  report.csvKeys = {"division", "award"};
  report.largePrint = true;
  const Fields<AwardRow> fields = awardFields(resolved, words);
  const Fields<TeamAwardRow> teamFields = teamAwardFields(resolved, words);
  report.columns = columnsOf(fields);
  report.htmlNote = tr("Each award is read from its last place up to the winner.");
  const std::vector<const DivisionResults*> ranked = divideByDivision(report, resolved, words, false);
  const std::vector<bool> lists = awardLists(resolved, ranked);
  for (bool teams : lists) report.columnLists.push_back(teams ? columnsOf(teamFields) : report.columns);
  const Settings& settings = resolved.contest->settings;
  const long places = settings.awardPlaces.value_or(settings.leaderPlaces);
  report.makeTables = [&resolved, &words, fields, teamFields, ranked, lists, places](
                          const Report& report, const TableHandler& each) {
    const auto listOf = [&](bool teams) -> const std::vector<Column>* {
      const auto at = std::find(lists.begin(), lists.end(), teams);
      return at == lists.end() ? nullptr : &report.columnLists[static_cast<std::size_t>(at - lists.begin())];
    };
    const AwardTables tables{report, resolved, words, fields, teamFields, listOf(false), listOf(true), each};
    for (std::size_t part = 0; part < ranked.size(); ++part) {
      const DivisionResults& division = *ranked[part];
      Table heading;
      beginPart(heading, report, part, resolved);
      each(heading);
      for (const Award& award : resolved.awards) {
        if (readsAward(resolved, division, award)) tables.add(division, award, places);
      }
    }
  };
  return report;
}

}  // namespace placings::contest
