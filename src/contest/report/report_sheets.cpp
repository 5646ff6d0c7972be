#include "contest/report/report_sheets.h"

#include <algorithm>
#include <memory>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/class_kind_texts.h"
#include "contest/report/report_cells.h"
#include "contest/report/report_labels.h"
#include "contest/report/report_tables.h"
#include "contest/score/histograms.h"

namespace placings::contest {

namespace {

// A class's cuts, "3-2-5": with the report's decimal mark for readers, the
// point in CSV.
TwoForms cutsText(const ContestClass& contestClass) {
  TwoForms cuts;
  for (Hundredths cut : contestClass.cuts) {
    if (!cuts.data.empty()) {
      cuts.shown += '-';
      cuts.data += '-';
    }
    cuts.shown += shownNumber(cut);
    cuts.data += formatHundredths(cut);
  }
  return cuts;
}

// What a sheet shows of each class, made once for every sheet.
class ClassCells {
 public:
  explicit ClassCells(const Contest& contest) {
    for (const ContestClass& contestClass : contest.classes) {
      name.push_back(
          Cell::twoForms(texts_.keep(TwoForms{contestClass.id + " " + contestClass.name, contestClass.id})));
      official.push_back(Cell::text(texts_.keepText(joinIdentifiers(contestClass.official))));
      cuts.push_back(Cell::twoForms(texts_.keep(cutsText(contestClass))));
    }
  }

  std::vector<Cell> name;      // "1 Market steers", "1" in CSV
  std::vector<Cell> official;  // the official placing or the key
  std::vector<Cell> cuts;

 private:
  TextKeeper texts_;
};

// The status that stands for the answer of a card without one, for
// readers: nothing in CSV, whose status column says it.
TwoForms statusForAnswer(CardStatus status) { return {statusName(status, Wording::translated), ""}; }

// The contestant's answer as written; for a card without one, its status;
// an invalid card's answer with the word that says why it scores 0.
class AnswerCells {
 public:
  AnswerCells()
      : blank_(statusForAnswer(CardStatus::blank)),
        missing_(statusForAnswer(CardStatus::missing)),
        absent_(statusForAnswer(CardStatus::absent)),
        withWhy_(tr("{0} ({1})")),
        invalid_(statusName(CardStatus::invalid, Wording::translated)),
        wrongCount_(statusName(CardStatus::wrongCount, Wording::translated)) {}
  Cell operator()(const ClassEntry& entry, Table& table) const {
    switch (entry.card.status) {
      case CardStatus::ok:
        break;
      case CardStatus::invalid:
        return withWhy(entry, invalid_, table);
      case CardStatus::wrongCount:
        return withWhy(entry, wrongCount_, table);
      case CardStatus::blank:
        return Cell::twoForms(blank_);
      case CardStatus::missing:
        return Cell::twoForms(missing_);
      case CardStatus::absent:
        return Cell::twoForms(absent_);
    }
    return Cell::text(entry.answer);
  }

 private:
  Cell withWhy(const ClassEntry& entry, const std::string& why, Table& table) const {
    return Cell::twoForms(
        table.texts.keep(TwoForms{fill(withWhy_, {entry.answer, why}), std::string(entry.answer)}));
  }

  TwoForms blank_;
  TwoForms missing_;
  TwoForms absent_;
  // Translated once, not for each card.
  std::string withWhy_;
  std::string invalid_;
  std::string wrongCount_;
};

// A contestant's score in a class: a placing class's card and reasons, or
// a questions class's card.
Hundredths classTotal(const ClassEntry& entry) { return entry.card.score + entry.reasons.value_or(0); }

// The columns for the selection and grading classes that the contest
// holds, after the others: the animals kept, in CSV only (the answer shows
// them as written), and the animals misclassified and the points of each
// item, which the text shows under the row. In a table of a class of
// another kind, CSV alone shows them, so that every table keeps the
// columns of the file. A row gives its entry and its class's kind texts.
template <typename Row>
void addClassKindFields(Fields<Row>& fields, const Contest& contest, std::optional<ClassKind> tableKind) {
  const auto shownFor = [&](ClassKind kind) -> std::uint8_t {
    return !tableKind || *tableKind == kind ? everywhere : inCsv;
  };
  if (holdsKind(contest, ClassKind::selection)) {
    fields.push_back({csvOnly("kept"), [](const Row& row, Table& table) {
                        return keptText(table, row.kindTexts.kept(row.entry.card));
                      }});
    Column misclassified =
        lineBelow(tr("Misclassified"), "misclassified", tr("misclassified: {0}"), everywhere);
    misclassified.shown = shownFor(ClassKind::selection);
    fields.push_back({std::move(misclassified), [](const Row& row, Table& table) {
                        return keptText(table, row.kindTexts.misclassified(row.entry.card));
                      }});
  }
  if (holdsKind(contest, ClassKind::grading)) {
    Column points = lineBelow(tr("Points"), "item_points", tr("points of each item: {0}"), everywhere);
    points.shown = shownFor(ClassKind::grading);
    fields.push_back({std::move(points), [](const Row& row, Table& table) {
                        return keptText(table, row.kindTexts.itemPoints(row.entry.answer, row.entry.card));
                      }});
  }
}

// The cells that every table of a report of cards shows alike, made once.
struct CardCells {
  StatusCells status;
  ScoreCells score;
  ReasonsCells reasons;
  AnswerCells answer;
  TwoForms absent = statusForAnswer(CardStatus::absent);
};

// One contestant's row in a class's table.
struct ClassLine {
  const Contestant& person;
  const ContestClass& contestClass;
  const ClassEntry& entry;
  const ClassKindTexts& kindTexts;
};

// The columns of a class's table; with selection or grading classes in the
// contest, those of its own kind (the room for the status "wrong count" in
// a selection class's).
Fields<ClassLine> classFields(const Contest& contest, const std::shared_ptr<const CardCells>& cells,
                              std::optional<ClassKind> kind) {
  const bool selection = kind == ClassKind::selection;
  Fields<ClassLine> fields{
      {column(tr("No."), "contestant", 6, true),
       [](const ClassLine& line, Table&) { return Cell::whole(line.person.number); }},
      {column(tr("Name"), "", selection ? 21 : 24, false, onPage),
       [](const ClassLine& line, Table&) { return Cell::text(line.person.name); }},
      // The other statuses have the status column to themselves.
      {secondary(column(tr("Answer"), "answer", 18)),
       [cells](const ClassLine& line, Table&) {
         return line.entry.card.status == CardStatus::absent ? Cell::twoForms(cells->absent)
                                                             : Cell::text(line.entry.answer);
       }},
      {column(tr("Score"), "score", 8, true),
       [cells](const ClassLine& line, Table&) { return cells->score(line.entry.card); }},
      {secondary(column(tr("Reasons"), "", 8, true, onPage)),
       [cells](const ClassLine& line, Table&) { return cells->reasons(line.contestClass, line.entry); }},
      {secondary(column(tr("Status"), "status", selection ? 11 : 8)),
       [cells](const ClassLine& line, Table&) { return cells->status(line.entry.card.status); }}};
  addClassKindFields(fields, contest, kind);
  return fields;
}

// The list of columns of a class of a kind: its own for a selection or a
// grading class, one for every other kind.
std::size_t listOfKind(ClassKind kind) {
  return kind == ClassKind::selection ? 1 : kind == ClassKind::grading ? 2 : 0;
}

// The members of a team as a sheet lists them: counted, dropped, alternates.
std::vector<std::size_t> sheetMembers(const TeamResult& team) {
  std::vector<std::size_t> members = team.counted;
  members.insert(members.end(), team.dropped.begin(), team.dropped.end());
  members.insert(members.end(), team.alternates.begin(), team.alternates.end());
  return members;
}

std::string memberLegend(const ResolvedContest& resolved, const ReportWords& words, const TeamResult& team) {
  std::string legend;
  for (const auto& [members, role] :
       {std::pair{&team.counted, &words.counted}, std::pair{&team.dropped, &words.dropped},
        std::pair{&team.alternates, &words.alternate}}) {
    for (std::size_t r : *members) {
      const Contestant& contestant = resolved.person(resolved.contestants[r]);
      if (!legend.empty()) legend += '\n';
      legend += fill(words.member, {std::to_string(contestant.number), contestant.name, *role});
    }
  }
  return legend;
}

// A team's sheet is a column per member, five to a table so that the text
// keeps to its 80 columns, each table with the team's column.
constexpr std::size_t membersPerTable = 5;

// One row of a team's sheet: a class, or the totals (no class).
struct TeamSheetLine {
  std::optional<std::size_t> contestClass;
};

// A team sheet's columns: the class, the members shown, headed by their
// numbers, and the team's own column, which sums the counted ones.
Fields<TeamSheetLine> teamSheetFields(const ResolvedContest& resolved, const ReportWords& words,
                                      const ClassCells& classes, const TeamResult& team,
                                      const std::vector<const ContestantResult*>& shown) {
  Fields<TeamSheetLine> fields{{column(words.classColumn, "", 16, false, onPage),
                                [&classes, &words](const TeamSheetLine& line, Table&) {
                                  return line.contestClass ? classes.name[*line.contestClass]
                                                           : Cell::text(words.total);
                                }}};
  for (const ContestantResult* member : shown) {
    fields.push_back({column({}, "", 8, true, onPage),
                      [&resolved, member](const TeamSheetLine& line, Table&) {
                        return Cell::hundredths(
                            line.contestClass ? classTotal(*resolved.classEntry(*member, *line.contestClass))
                                              : member->totals.total());
                      },
                      true});
  }
  fields.push_back(
      {column(words.teamColumn, "", 9, true, onPage), [&resolved, &team](const TeamSheetLine& line, Table&) {
         if (!line.contestClass) return Cell::hundredths(team.totals.total());
         Hundredths counted = 0;
         for (std::size_t r : team.counted)
           counted += classTotal(*resolved.classEntry(resolved.contestants[r], *line.contestClass));
         return Cell::hundredths(counted);
       }});
  return fields;
}

// A team's sheet, a table at a time, handed to each.
void addTeamSheet(const Report& report, const ResolvedContest& resolved, const ReportWords& words,
                  const ClassCells& classes, const RankedEntry& ranked, const TableHandler& each) {
  const TeamResult& team = resolved.teams[ranked.item];
  const std::vector<std::size_t> members = sheetMembers(team);
  for (std::size_t first = 0; first == 0 || first < members.size(); first += membersPerTable) {
    const std::size_t last = std::min(first + membersPerTable, members.size());
    std::vector<const ContestantResult*> shown;
    std::vector<std::string> numbers;
    for (std::size_t m = first; m < last; ++m) {
      shown.push_back(&resolved.contestants[members[m]]);
      numbers.push_back(std::to_string(resolved.person(*shown.back()).number));
    }
    const Fields<TeamSheetLine> fields = teamSheetFields(resolved, words, classes, team, shown);
    Table table;
    table.kind = TableKind::sheetContinued;
    if (first == 0) {
      table.kind = TableKind::sheet;
      table.heading = fill(words.teamSheet, {team.name, resolved.contest->divisions[team.division].id,
                                             std::to_string(ranked.rank), shownNumber(team.totals.total())});
      table.lead = memberLegend(resolved, words, team);
    }
    table.columns = &report.columnLists[last - first - 1];
    table.headings = headingsOf(fields, numbers);
    for (std::size_t c : resolved.divisionClasses[team.division]) {
      addRow(table, fields, TeamSheetLine{c});
      table.rowKinds.push_back(RowKind::main);
    }
    addRow(table, fields, TeamSheetLine{});
    table.rowKinds.push_back(RowKind::sum);
    each(table);
  }
}

// One class of a contestant's sheet.
struct SheetLine {
  std::size_t contestClass = 0;
  const ContestClass& definition;
  const ClassEntry& entry;
  const ClassKindTexts& kindTexts;
};

// The sheets' columns. With selection and grading classes, one column
// shows the score of every class but the questions, and CSV gives each
// kind its column, the new ones after the others.
Fields<SheetLine> sheetFields(const Contest& contest, const std::shared_ptr<const CardCells>& cells,
                              const std::shared_ptr<const ClassCells>& classes) {
  const bool everyKind = holdsEveryKind(contest);
  // The card's score where the class is of the column's kind.
  const auto scoreOf = [cells](auto ofKind) {
    return [cells, ofKind](const SheetLine& line, Table&) {
      return ofKind(line.definition.kind) ? cells->score(line.entry.card) : Cell::text({});
    };
  };
  const auto is = [](ClassKind kind) { return [kind](ClassKind other) { return other == kind; }; };
  Fields<SheetLine> fields{
      {column(tr("Class"), "class", 16),
       [classes](const SheetLine& line, Table&) { return classes->name[line.contestClass]; }},
      {secondary(column(tr("Placing"), "answer", 11)),
       [cells](const SheetLine& line, Table& table) { return cells->answer(line.entry, table); }},
      {secondary(column(tr("Official"), "official", 11)),
       [classes](const SheetLine& line, Table&) { return classes->official[line.contestClass]; }},
      {secondary(numberList(column(tr("Cuts"), "cuts", 9))),
       [classes](const SheetLine& line, Table&) { return classes->cuts[line.contestClass]; }}};
  if (everyKind) {
    fields.push_back({column(tr("Score"), "", 8, true, onPage),
                      scoreOf([](ClassKind kind) { return kind != ClassKind::questions; })});
  }
  fields.push_back({everyKind ? csvOnly("placings") : column(tr("Placings"), "placings", 8, true),
                    scoreOf(is(ClassKind::placing))});
  fields.push_back({column(tr("Reasons"), "reasons", 7, true), [cells](const SheetLine& line, Table&) {
                      return cells->reasons(line.definition, line.entry);
                    }});
  fields.push_back({column(tr("Questions"), "questions", 9, true), scoreOf(is(ClassKind::questions))});
  fields.push_back({csvOnly("status"), [cells](const SheetLine& line, Table&) {
                      return cells->status(line.entry.card.status);
                    }});
  if (everyKind) {
    fields.push_back({csvOnly("selection"), scoreOf(is(ClassKind::selection))});
    fields.push_back({csvOnly("grading"), scoreOf(is(ClassKind::grading))});
  }
  addClassKindFields(fields, contest, std::nullopt);
  // Whether each reasons score was entered, or written absent: the reasons
  // column holds the figure counted.
  fields.push_back({csvOnly("reasons_status"), [](const SheetLine& line, Table&) {
                      return ReasonsCells::status(line.definition, line.entry);
                    }});
  return fields;
}

}  // namespace

Report classesReport(const ResolvedContest& resolved, const ReportWords& words) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.title = tr("Classes");
  report.csvKeys = {"class"};
  const auto cells = std::make_shared<const CardCells>();
  const bool kindColumns = holdsEveryKind(contest);
  // Without selection and grading classes every table has the report's
  // columns; with them, each the list of its class's kind.
  std::vector<Fields<ClassLine>> fields;
  fields.push_back(
      classFields(contest, cells, kindColumns ? std::optional(ClassKind::placing) : std::nullopt));
  report.columns = columnsOf(fields.front());
  // Per class shown, its list of columns, into report.columnLists.
  std::vector<std::pair<std::size_t, std::size_t>> shown;
  std::array<std::optional<std::size_t>, 3> listOf;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!resolved.classes[c].counted) continue;
    if (!kindColumns) {
      shown.emplace_back(c, 0);
      continue;
    }
    const ClassKind kind = contest.classes[c].kind;
    std::optional<std::size_t>& list = listOf[listOfKind(kind)];
    if (!list) {
      list = report.columnLists.size();
      fields.push_back(classFields(contest, cells, kind));
      report.columnLists.push_back(columnsOf(fields.back()));
    }
    shown.emplace_back(c, *list + 1);
  }
  report.showsColumns = !kindColumns && !shown.empty();
  report.makeTables = [&resolved, &words, fields, shown](const Report& report, const TableHandler& each) {
    const Contest& contest = *resolved.contest;
    for (const auto& [c, list] : shown) {
      const ContestClass& contestClass = contest.classes[c];
      Table table;
      table.heading = words.classHeading(contestClass);
      table.lead = words.classDescription(contestClass);
      table.keys = {contestClass.id};
      table.columns = list == 0 ? &report.columns : &report.columnLists[list - 1];
      table.cells.reserve(resolved.contestants.size() * fields[list].size());
      const ClassKindTexts kindTexts(contestClass);
      // The class's entries, in the contestants' order, met as the contestants are.
      const std::vector<std::uint32_t>& entries = resolved.classes[c].entries;
      auto next = entries.begin();
      for (std::size_t r = 0; r < resolved.contestants.size(); ++r) {
        const ContestantResult& result = resolved.contestants[r];
        if (!resolved.divisionClasses.takes(result.division, c)) continue;
        while (next != entries.end() && resolved.entries[*next].contestant < r) ++next;
        const Entry* own = next != entries.end() && resolved.entries[*next].contestant == r
                               ? &resolved.entries[*next]
                               : nullptr;
        const ClassEntry entry = resolved.classEntry(own, c);
        addRow(table, fields[list], ClassLine{resolved.person(result), contestClass, entry, kindTexts});
      }
      each(table);
    }
  };
  return report;
}

Report histogramsReport(const ResolvedContest& resolved, const ReportWords& words) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.title = tr("Placings given");
  report.csvKeys = {"class"};
  // A selection class's sets kept are headed so.
  const auto fields = [](std::string placing) {
    return Fields<HistogramRow>{
        {column(std::move(placing), "placing", 0),
         [](const HistogramRow& row, Table& table) { return keptText(table, joinIdentifiers(row.placing)); }},
        {column(tr("Score"), "score", 7, true),
         [](const HistogramRow& row, Table&) { return Cell::hundredths(row.score); }},
        {column(tr("Count"), "count", 6, true),
         [](const HistogramRow& row, Table&) { return Cell::whole(row.count); }}};
  };
  const Fields<HistogramRow> placingFields = fields(tr("Placing"));
  const Fields<HistogramRow> keptFields = fields(tr("Kept"));
  report.columns = columnsOf(placingFields);
  std::vector<std::size_t> shown;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    const ClassKind kind = contest.classes[c].kind;
    if (!resolved.classes[c].counted || (kind != ClassKind::placing && kind != ClassKind::selection))
      continue;
    shown.push_back(c);
    if (kind == ClassKind::placing) report.showsColumns = true;
    if (kind == ClassKind::selection && report.columnLists.empty())
      report.columnLists.push_back(columnsOf(keptFields));
  }
  report.makeTables = [&resolved, &words, placingFields, keptFields, shown](const Report& report,
                                                                            const TableHandler& each) {
    for (std::size_t c : shown) {
      const ContestClass& contestClass = resolved.contest->classes[c];
      const Histogram histogram = histogramOf(resolved, c);
      Table table;
      table.kind = TableKind::counts;
      table.heading = words.classHeading(contestClass);
      table.lead = histogram.everyPlacing ? words.everyPlacing : words.placingsGiven;
      table.columns = &report.columns;
      const bool kept = contestClass.kind == ClassKind::selection;
      if (kept) {
        table.lead = words.setsKept;
        table.columns = &report.columnLists.front();
      }
      table.keys = {contestClass.id};
      for (const HistogramRow& row : histogram.rows) addRow(table, kept ? keptFields : placingFields, row);
      each(table);
    }
  };
  return report;
}

Report contestantSheets(const ResolvedContest& resolved, const ReportWords& words) {
  const Contest& contest = *resolved.contest;
  Report report;
  report.title = tr("Contestant sheets");
  report.csvKeys = {"division", "contestant", "name", "team", "rank"};
  const auto classes = std::make_shared<const ClassCells>(contest);
  const Fields<SheetLine> fields = sheetFields(contest, std::make_shared<const CardCells>(), classes);
  report.columns = columnsOf(fields);
  report.showsColumns = !resolved.contestants.empty();
  const bool everyKind = holdsEveryKind(contest);
  report.makeTables = [&resolved, &words, fields, everyKind](const Report& report, const TableHandler& each) {
    const Contest& contest = *resolved.contest;
    std::vector<ClassKindTexts> kindTexts;
    for (const ContestClass& contestClass : contest.classes) kindTexts.emplace_back(contestClass);
    for (const ContestantResult& result : resolved.contestants) {
      const Contestant& contestant = resolved.person(result);
      Table table;
      table.kind = TableKind::sheet;
      table.heading = words.contestantHeading(resolved, result);
      table.keys = {contest.divisions[result.division].id, std::to_string(contestant.number),
                    std::string(contestant.name), std::string(contestant.team), std::to_string(result.rank)};
      table.columns = &report.columns;
      const std::vector<std::size_t>& classes = resolved.divisionClasses[result.division];
      table.cells.reserve(classes.size() * fields.size());
      // The contestant's entries, in the classes' order, met as the classes are.
      const std::span<const Entry> entries = resolved.entriesOf(result);
      auto next = entries.begin();
      for (std::size_t c : classes) {
        while (next != entries.end() && next->contestClass < c) ++next;
        const ClassEntry entry =
            resolved.classEntry(next != entries.end() && next->contestClass == c ? &*next : nullptr, c);
        addRow(table, fields, SheetLine{c, contest.classes[c], entry, kindTexts[c]});
      }
      table.closing = words.totals(result, everyKind);
      each(table);
    }
  };
  return report;
}

Report teamSheets(const ResolvedContest& resolved, const ReportWords& words) {
  Report report;
  report.title = tr("Team sheets");
  const auto classes = std::make_shared<const ClassCells>(*resolved.contest);
  // A list of columns for each number of members a table shows, up to the
  // most a team has; the members' columns are headed by each table.
  std::size_t most = 0;
  for (const TeamResult& team : resolved.teams)
    most = std::max(most, std::min(membersPerTable, sheetMembers(team).size()));
  const TeamResult none;
  for (std::size_t count = 1; count <= most; ++count) {
    const std::vector<const ContestantResult*> members(count, nullptr);
    report.columnLists.push_back(columnsOf(teamSheetFields(resolved, words, *classes, none, members)));
  }
  report.makeTables = [&resolved, &words, classes](const Report& report, const TableHandler& each) {
    for (const DivisionResults& division : resolved.divisions) {
      for (const RankedEntry& ranked : division.teams)
        addTeamSheet(report, resolved, words, *classes, ranked, each);
    }
  };
  return report;
}

}  // namespace placings::contest
