#include "contest/report/report_sheets.h"

#include <algorithm>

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

// What a sheet shows of each class, kept once for every sheet.
struct ClassCells {
  std::vector<Cell> name;      // "1 Market steers", "1" in CSV
  std::vector<Cell> official;  // the official placing or the key
  std::vector<Cell> cuts;
};

ClassCells classCells(Report& report, const Contest& contest) {
  ClassCells cells;
  for (const ContestClass& contestClass : contest.classes) {
    cells.name.push_back(
        Cell::twoForms(report.keep(TwoForms{contestClass.id + " " + contestClass.name, contestClass.id})));
    cells.official.push_back(keptText(report, joinIdentifiers(contestClass.official)));
    cells.cuts.push_back(Cell::twoForms(report.keep(cutsText(contestClass))));
  }
  return cells;
}

// The status that stands for the answer of a card without one, for
// readers: nothing in CSV, whose status column says it.
const TwoForms& statusForAnswer(Report& report, CardStatus status) {
  return report.keep(TwoForms{statusName(status, Wording::translated), ""});
}

// The contestant's answer as written; for a card without one, its status;
// an invalid card's answer with the word that says why it scores 0.
class AnswerCells {
 public:
  explicit AnswerCells(Report& report)
      : report_(report),
        blank_(statusForAnswer(report, CardStatus::blank)),
        missing_(statusForAnswer(report, CardStatus::missing)),
        absent_(statusForAnswer(report, CardStatus::absent)),
        withWhy_(tr("{0} ({1})")),
        invalid_(statusName(CardStatus::invalid, Wording::translated)),
        wrongCount_(statusName(CardStatus::wrongCount, Wording::translated)) {}
  Cell operator()(const ClassEntry& entry) const {
    switch (entry.card.status) {
      case CardStatus::ok:
        break;
      case CardStatus::invalid:
        return withWhy(entry, invalid_);
      case CardStatus::wrongCount:
        return withWhy(entry, wrongCount_);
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
  Cell withWhy(const ClassEntry& entry, const std::string& why) const {
    return Cell::twoForms(
        report_.keep(TwoForms{fill(withWhy_, {entry.answer, why}), std::string(entry.answer)}));
  }

  Report& report_;
  const TwoForms& blank_;
  const TwoForms& missing_;
  const TwoForms& absent_;
  // Translated once, not for each card.
  std::string withWhy_;
  std::string invalid_;
  std::string wrongCount_;
};

// A contestant's score in a class: a placing class's card and reasons, or
// a questions class's card.
Hundredths classTotal(const ClassEntry& entry) { return entry.card.score + entry.reasons.value_or(0); }

std::string memberLegend(const ResolvedContest& resolved, const TeamResult& team) {
  std::string legend;
  for (const auto& [members, role] :
       {std::pair{&team.counted, "counted"}, std::pair{&team.dropped, "dropped"},
        std::pair{&team.alternates, "alternate"}}) {
    for (std::size_t r : *members) {
      const Contestant& contestant = resolved.person(resolved.contestants[r]);
      if (!legend.empty()) legend += '\n';
      legend += fill(tr("{0} {1} ({2})"), {std::to_string(contestant.number), contestant.name, tr(role)});
    }
  }
  return legend;
}

// The members of a team as a sheet lists them: counted, dropped, alternates.
std::vector<std::size_t> sheetMembers(const TeamResult& team) {
  std::vector<std::size_t> members = team.counted;
  members.insert(members.end(), team.dropped.begin(), team.dropped.end());
  members.insert(members.end(), team.alternates.begin(), team.alternates.end());
  return members;
}

// One table of a team's sheet: the class, the members from first to last
// (into members), and the team's own column, which sums the counted ones.
void addTeamColumns(Report& report, Table& table, const ResolvedContest& resolved, const ClassCells& classes,
                    const TeamResult& team, const std::vector<std::size_t>& members, std::size_t first,
                    std::size_t last) {
  table.columns.push_back(column(tr("Class"), "", 16, false, onPage));
  for (std::size_t m = first; m < last; ++m) {
    const Contestant& contestant = resolved.person(resolved.contestants[members[m]]);
    table.columns.push_back(column(std::to_string(contestant.number), "", 8, true, onPage));
  }
  table.columns.push_back(column(tr("Team"), "", 9, true, onPage));
  for (std::size_t c : resolved.divisionClasses[team.division]) {
    table.cells.push_back(classes.name[c]);
    Hundredths counted = 0;
    for (std::size_t m = 0; m < members.size(); ++m) {
      const Hundredths score = classTotal(*resolved.classEntry(resolved.contestants[members[m]], c));
      if (m < team.counted.size()) counted += score;
      if (m >= first && m < last) table.cells.push_back(Cell::hundredths(score));
    }
    table.cells.push_back(Cell::hundredths(counted));
    table.rowKinds.push_back(RowKind::main);
  }
  table.cells.push_back(Cell::text(report.keep(tr("Total"))));
  for (std::size_t m = first; m < last; ++m)
    table.cells.push_back(Cell::hundredths(resolved.contestants[members[m]].totals.total()));
  table.cells.push_back(Cell::hundredths(team.totals.total()));
  table.rowKinds.push_back(RowKind::sum);
}

// A team's sheet: a column per member, five to a table so that the text
// keeps to its 80 columns, each table with the team's column.
void addTeamSheet(Report& report, const ResolvedContest& resolved, const ClassCells& classes,
                  const RankedEntry& ranked) {
  constexpr std::size_t membersPerTable = 5;
  const TeamResult& team = resolved.teams[ranked.item];
  const std::vector<std::size_t> members = sheetMembers(team);
  for (std::size_t first = 0; first == 0 || first < members.size(); first += membersPerTable) {
    Table& table = report.beginTable();
    if (first == 0) {
      table.heading = fill(tr("Team {0}, division {1}: rank {2}, total {3}"),
                           {team.name, resolved.contest->divisions[team.division].id,
                            std::to_string(ranked.rank), shownNumber(team.totals.total())});
      table.lead = memberLegend(resolved, team);
      table.startsPage = true;
    }
    table.onePage = true;
    addTeamColumns(report, table, resolved, classes, team, members, first,
                   std::min(first + membersPerTable, members.size()));
    report.endTable();
  }
}

// The columns for the selection and grading classes that the contest
// holds, after the others: the animals kept, in CSV only (the answer shows
// them as written), and the animals misclassified and the points of each
// item, which the text shows under the row. Returns how many.
std::size_t addClassKindColumns(const Contest& contest, Report& report) {
  const std::size_t before = report.columns.size();
  if (holdsKind(contest, ClassKind::selection)) {
    report.columns.push_back(csvOnly("kept"));
    report.columns.push_back(
        lineBelow(tr("Misclassified"), "misclassified", tr("misclassified: {0}"), everywhere));
  }
  if (holdsKind(contest, ClassKind::grading))
    report.columns.push_back(
        lineBelow(tr("Points"), "item_points", tr("points of each item: {0}"), everywhere));
  return report.columns.size() - before;
}

// A class's columns in the classes report: those of the kind columns that
// are not its kind's go to CSV alone, so that every table keeps the columns
// of the file.
std::vector<Column> classKindColumns(const std::vector<Column>& columns, std::size_t kindColumns,
                                     ClassKind kind) {
  std::vector<Column> own = columns;
  if (kind == ClassKind::selection) {
    // Room for the status "wrong count".
    own[1].width -= 3;
    own[5].width += 3;
  }
  for (std::size_t c = own.size() - kindColumns; c < own.size(); ++c) {
    const bool selectionColumn = own[c].csvName == "kept" || own[c].csvName == "misclassified";
    const bool ownKind = selectionColumn ? kind == ClassKind::selection : kind == ClassKind::grading;
    if (!ownKind) own[c].shown = inCsv;
  }
  return own;
}

// The cells of the kind columns, in their order.
void addClassKindCells(Report& report, Table& table, const std::vector<Column>& columns,
                       const ClassKindTexts& texts, const ClassEntry& entry) {
  for (const Column& column : columns) {
    if (column.csvName == "kept") table.cells.push_back(keptText(report, texts.kept(entry.card)));
    if (column.csvName == "misclassified")
      table.cells.push_back(keptText(report, texts.misclassified(entry.card)));
    if (column.csvName == "item_points")
      table.cells.push_back(keptText(report, texts.itemPoints(entry.answer, entry.card)));
  }
}

}  // namespace

Report classesReport(const ResolvedContest& resolved, const TableHandler& each) {
  Report report(each);
  report.id = "classes";
  report.title = tr("Classes");
  report.csvFile = csvFileOf(ReportName::classes);
  report.csvKeys = {"class"};
  report.columns = {column(tr("No."), "contestant", 6, true),
                    column(tr("Name"), "", 24, false, onPage),
                    secondary(column(tr("Answer"), "answer", 18)),
                    column(tr("Score"), "score", 8, true),
                    secondary(column(tr("Reasons"), "", 8, true, onPage)),
                    secondary(column(tr("Status"), "status", 8))};
  const std::size_t kindColumns = addClassKindColumns(*resolved.contest, report);
  const StatusCells status(report);
  const ScoreCells score(report);
  const ReasonsCells reasons(report);
  // The other statuses have the status column to themselves.
  const TwoForms& absent = statusForAnswer(report, CardStatus::absent);
  const Contest& contest = *resolved.contest;
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!resolved.classes[c].counted) continue;
    const ContestClass& contestClass = contest.classes[c];
    Table& table = report.beginTable();
    table.heading = classHeading(contestClass);
    table.lead = classDescription(contestClass);
    table.keys = {contestClass.id};
    if (kindColumns != 0) table.columns = classKindColumns(report.columns, kindColumns, contestClass.kind);
    const ClassKindTexts kindTexts(contestClass);
    const std::vector<std::size_t> taking = contestantsOfClass(resolved, c);
    table.cells.reserve(taking.size() * report.columns.size());
    for (std::size_t r : taking) {
      const ContestantResult& result = resolved.contestants[r];
      const Contestant& contestant = resolved.person(result);
      const ClassEntry entry = *resolved.classEntry(result, c);
      const Cell answer =
          entry.card.status == CardStatus::absent ? Cell::twoForms(absent) : Cell::text(entry.answer);
      table.cells.insert(table.cells.end(),
                         {Cell::whole(contestant.number), Cell::text(contestant.name), answer,
                          score(entry.card), reasons(contestClass, entry), status(entry.card.status)});
      if (kindColumns != 0) addClassKindCells(report, table, table.columns, kindTexts, entry);
    }
    report.endTable();
  }
  return report;
}

Report histogramsReport(const ResolvedContest& resolved) {
  Report report;
  report.id = "histograms";
  report.title = tr("Placings given");
  report.csvFile = csvFileOf(ReportName::histograms);
  report.csvKeys = {"class"};
  report.columns = {column(tr("Placing"), "placing", 0), column(tr("Score"), "score", 7, true),
                    column(tr("Count"), "count", 6, true)};
  for (std::size_t c = 0; c < resolved.classes.size(); ++c) {
    const ContestClass& contestClass = resolved.contest->classes[c];
    if (!resolved.classes[c].counted ||
        (contestClass.kind != ClassKind::placing && contestClass.kind != ClassKind::selection))
      continue;
    const Histogram histogram = histogramOf(resolved, c);
    Table& table = report.tables.emplace_back();
    table.heading = classHeading(contestClass);
    table.lead = histogram.everyPlacing ? tr("Every placing, its score and how many gave it")
                                        : tr("The placings given, their score and how many gave them");
    if (contestClass.kind == ClassKind::selection) {
      table.lead = tr("The sets kept, their score and how many kept them");
      table.columns = report.columns;
      table.columns[0].heading = tr("Kept");
    }
    table.leadIsNote = true;
    // The 120 placings of a class of 5 take a page.
    table.sideBySide = true;
    table.keys = {contestClass.id};
    for (const HistogramRow& row : histogram.rows) {
      table.cells.insert(table.cells.end(), {keptText(report, joinIdentifiers(row.placing)),
                                             Cell::hundredths(row.score), Cell::whole(row.count)});
    }
  }
  return report;
}

Report contestantSheets(const ResolvedContest& resolved, const TableHandler& each) {
  Report report(each);
  report.id = "contestants";
  report.title = tr("Contestant sheets");
  report.csvFile = csvFileOf(ReportName::contestants);
  report.csvKeys = {"division", "contestant", "name", "team", "rank"};
  const bool everyKind = holdsEveryKind(*resolved.contest);
  report.columns = {column(tr("Class"), "class", 16), secondary(column(tr("Placing"), "answer", 11)),
                    secondary(column(tr("Official"), "official", 11)),
                    secondary(column(tr("Cuts"), "cuts", 9))};
  // With selection and grading classes, one column shows the score of
  // every class but the questions, and CSV gives each kind its column, the
  // new ones after the others.
  if (everyKind) report.columns.push_back(column(tr("Score"), "", 8, true, onPage));
  report.columns.push_back(everyKind ? csvOnly("placings") : column(tr("Placings"), "placings", 8, true));
  report.columns.insert(report.columns.end(),
                        {column(tr("Reasons"), "reasons", 7, true),
                         column(tr("Questions"), "questions", 9, true), csvOnly("status")});
  if (everyKind) report.columns.insert(report.columns.end(), {csvOnly("selection"), csvOnly("grading")});
  addClassKindColumns(*resolved.contest, report);
  // Whether each reasons score was entered, or written absent: the reasons
  // column holds the figure counted.
  report.columns.push_back(csvOnly("reasons_status"));
  const Contest& contest = *resolved.contest;
  std::vector<ClassKindTexts> kindTexts;
  for (const ContestClass& contestClass : contest.classes) kindTexts.emplace_back(contestClass);
  const StatusCells status(report);
  const ScoreCells score(report);
  const ReasonsCells reasons(report);
  const AnswerCells answer(report);
  const ClassCells classes = classCells(report, contest);
  for (const ContestantResult& result : resolved.contestants) {
    const Contestant& contestant = contest.contestants[result.contestant];
    Table& table = report.beginTable();
    table.heading = contestantHeading(resolved, result);
    table.tight = true;
    table.startsPage = true;
    table.onePage = true;
    table.keys = {contest.divisions[result.division].id, std::to_string(contestant.number),
                  std::string(contestant.name), std::string(contestant.team), std::to_string(result.rank)};
    for (std::size_t c : resolved.divisionClasses[result.division]) {
      const ContestClass& contestClass = contest.classes[c];
      const ClassEntry entry = *resolved.classEntry(result, c);
      const bool placing = contestClass.kind == ClassKind::placing;
      const bool questions = contestClass.kind == ClassKind::questions;
      const auto scoreIf = [&](bool shown) { return shown ? score(entry.card) : Cell::text({}); };
      table.cells.insert(table.cells.end(),
                         {classes.name[c], answer(entry), classes.official[c], classes.cuts[c]});
      if (everyKind) table.cells.push_back(scoreIf(!questions));
      table.cells.insert(table.cells.end(), {scoreIf(placing), reasons(contestClass, entry),
                                             scoreIf(questions), status(entry.card.status)});
      if (everyKind) {
        table.cells.insert(table.cells.end(), {scoreIf(contestClass.kind == ClassKind::selection),
                                               scoreIf(contestClass.kind == ClassKind::grading)});
        addClassKindCells(report, table, report.columns, kindTexts[c], entry);
      }
      table.cells.push_back(ReasonsCells::status(contestClass, entry));
    }
    table.closing = totalsText(result, everyKind);
    report.endTable();
  }
  return report;
}

Report teamSheets(const ResolvedContest& resolved, const TableHandler& each) {
  Report report(each);
  report.id = "team-sheets";
  report.title = tr("Team sheets");
  const ClassCells classes = classCells(report, *resolved.contest);
  for (const DivisionResults& division : resolved.divisions) {
    for (const RankedEntry& ranked : division.teams) addTeamSheet(report, resolved, classes, ranked);
  }
  return report;
}

}  // namespace placings::contest
