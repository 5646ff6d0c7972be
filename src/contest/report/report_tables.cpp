#include "contest/report/report_tables.h"

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/report/class_kind_texts.h"
#include "contest/report/report_labels.h"

namespace placings::contest {

namespace {

constexpr std::uint8_t onPage = inText | inHtml;

Column column(std::string heading, std::string csvName, std::size_t width, bool number = false,
              std::uint8_t shown = everywhere) {
  return {std::move(heading), std::move(csvName), width, number, shown, {}};
}

// A column that the text shows on a line of its own under each row.
Column lineBelow(std::string heading, std::string csvName, std::string sentence, std::uint8_t shown) {
  return {std::move(heading), std::move(csvName), 0, false, shown, std::move(sentence)};
}

std::string classHeading(const ContestClass& contestClass) {
  return fill(tr("Class {0}: {1}"), {contestClass.id, contestClass.name});
}

std::string divisionHeading(const Division& division) {
  return fill(tr("Division {0}: {1}"), {division.id, division.name});
}

// The status of a card: translated and left out when accepted for readers,
// the identifier for CSV.
class StatusCells {
 public:
  explicit StatusCells(Report& report) {
    for (CardStatus status : {CardStatus::ok, CardStatus::blank, CardStatus::invalid, CardStatus::missing,
                              CardStatus::wrongCount}) {
      forms_[static_cast<std::size_t>(status)] =
          &report.keep(TwoForms{status == CardStatus::ok ? "" : statusName(status, Wording::translated),
                                statusName(status, Wording::identifiers)});
    }
  }
  Cell operator()(CardStatus status) const {
    return Cell::twoForms(*forms_[static_cast<std::size_t>(status)]);
  }

 private:
  std::array<const TwoForms*, 5> forms_{};
};

// The score of a card, "-" for readers and nothing in CSV when missing.
class ScoreCells {
 public:
  explicit ScoreCells(Report& report) : missing_(report.keep(TwoForms{"-", ""})) {}
  Cell operator()(const CardScore& card) const {
    return card.status == CardStatus::missing ? Cell::twoForms(missing_) : Cell::hundredths(card.score);
  }

 private:
  const TwoForms& missing_;
};

// The reasons of a class entry: none for a class without reasons.
class ReasonsCells {
 public:
  explicit ReasonsCells(Report& report) : missing_(report.keep(tr("missing"))) {}
  Cell operator()(const ContestClass& contestClass, const ClassEntry& entry) const {
    if (!contestClass.reasonsScale) return Cell::text({});
    return entry.reasons ? Cell::hundredths(*entry.reasons) : Cell::text(missing_);
  }

 private:
  std::string_view missing_;
};

// "reasons 142 vs 139", as readers and as CSV read it; nothing when the
// entry and the next do not share a total.
Cell separationCell(Report& report, const Separation& separation, const std::vector<TieStep>& chain) {
  if (separation.kind == Separation::Kind::notTied) return Cell::text({});
  return Cell::twoForms(report.keep(TwoForms{separationText(separation, chain, Wording::translated),
                                             separationText(separation, chain, Wording::identifiers)}));
}

Cell keptText(Report& report, std::string text) {
  if (text.empty()) return Cell::text({});
  return Cell::text(report.keep(std::move(text)));
}

// The columns of the classes report for the selection and grading classes
// that the contest holds, after the others: the animals kept, in CSV only
// (the answer shows them as written), and the animals misclassified and the
// points of each item, which the text shows under the row. Returns how many.
std::size_t addClassKindColumns(const Contest& contest, Report& report) {
  const std::size_t before = report.columns.size();
  if (holdsKind(contest, ClassKind::selection)) {
    report.columns.push_back(column(tr("Kept"), "kept", 0, false, inCsv));
    report.columns.push_back(
        lineBelow(tr("Misclassified"), "misclassified", tr("misclassified: {0}"), everywhere));
  }
  if (holdsKind(contest, ClassKind::grading))
    report.columns.push_back(
        lineBelow(tr("Points"), "item_points", tr("points of each item: {0}"), everywhere));
  return report.columns.size() - before;
}

// A class's columns: those of the kind columns that are not its kind's go
// to CSV alone, so that every table keeps the columns of the file.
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

Report classesReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  Report report;
  report.id = "classes";
  report.title = tr("1. Classes");
  report.csvFile = "classes.csv";
  report.csvKeys = {"class"};
  report.columns = {column(tr("No."), "contestant", 6, true),   column(tr("Name"), "", 24, false, onPage),
                    column(tr("Answer"), "answer", 18),         column(tr("Score"), "score", 8, true),
                    column(tr("Reasons"), "", 8, true, onPage), column(tr("Status"), "status", 8)};
  const std::size_t kindColumns = addClassKindColumns(contest, report);
  const StatusCells status(report);
  const ScoreCells score(report);
  const ReasonsCells reasons(report);
  for (std::size_t c = 0; c < contest.classes.size(); ++c) {
    if (!index.isCounted(contest, c)) continue;
    const ContestClass& contestClass = contest.classes[c];
    Table& table = report.tables.emplace_back();
    table.heading = classHeading(contestClass);
    table.lead = classDescription(contestClass);
    table.keys = {contestClass.id};
    if (kindColumns != 0) table.columns = classKindColumns(report.columns, kindColumns, contestClass.kind);
    const ClassKindTexts kindTexts(contestClass);
    const std::vector<std::size_t> taking = contestantsOfClass(index, results, c);
    table.cells.reserve(taking.size() * report.columns.size());
    for (std::size_t r : taking) {
      const ContestantResult& result = results.contestants[r];
      const Contestant& contestant = contest.contestants[result.contestant];
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      table.cells.insert(table.cells.end(), {Cell::whole(contestant.number), Cell::text(contestant.name),
                                             Cell::text(entry.answer), score(entry.card),
                                             reasons(contestClass, entry), status(entry.card.status)});
      if (kindColumns != 0) addClassKindCells(report, table, table.columns, kindTexts, entry);
    }
  }
  return report;
}

Report placingsGivenReport(const Contest& contest, const Results& results) {
  Report report;
  report.id = "placings";
  report.title = tr("2. Placings given");
  report.csvFile = "histogram.csv";
  report.csvKeys = {"class"};
  report.columns = {column(tr("Placing"), "placing", 0), column(tr("Score"), "score", 7, true),
                    column(tr("Count"), "count", 6, true)};
  for (const Histogram& histogram : results.histograms) {
    const ContestClass& contestClass = contest.classes[histogram.contestClass];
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

// The standings of a contest with selection or grading classes: a column
// for each kind, under short headings that fit the page, and in CSV the
// selection and grading columns after the others, so that the columns of
// every other contest stay where they are.
std::vector<Column> standingsColumnsOfEveryKind() {
  return {column(tr("Rank"), "rank", 4, true),
          column(tr("No."), "contestant", 5, true),
          column(tr("Name"), "name", 15),
          column(tr("Team"), "team", 8),
          column(tr("Plac."), "placings", 6, true),
          column(tr("Sel."), "", 6, true, onPage),
          column(tr("Grad."), "", 6, true, onPage),
          column(tr("Reas."), "reasons", 6, true),
          column(tr("Quest."), "questions", 6, true),
          column(tr("Total"), "total", 6, true),
          lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere),
          column("", "selection", 0, true, inCsv),
          column("", "grading", 0, true, inCsv)};
}

Report individualsReport(const Contest& contest, const Results& results) {
  Report report;
  report.id = "individuals";
  report.title = tr("3. Individual standings");
  report.csvFile = "individuals.csv";
  report.csvKeys = {"division"};
  const bool everyKind = holdsKind(contest, ClassKind::selection) || holdsKind(contest, ClassKind::grading);
  report.columns = everyKind ? standingsColumnsOfEveryKind()
                             : std::vector<Column>{column(tr("Rank"), "rank", 4, true),
                                                   column(tr("No."), "contestant", 5, true),
                                                   column(tr("Name"), "name", 18),
                                                   column(tr("Team"), "team", 10),
                                                   column(tr("Placings"), "placings", 8, true),
                                                   column(tr("Reasons"), "reasons", 8, true),
                                                   column(tr("Questions"), "questions", 9, true),
                                                   column(tr("Total"), "total", 8, true),
                                                   lineBelow(tr("Tie-break"), "tiebreak",
                                                             tr("tie-break with the next: {0}"), everywhere)};
  report.htmlNote = tr("Tie-break: the step that put a contestant above the next one with the same total.");
  for (const DivisionResults& division : results.divisions) {
    const Division& named = contest.divisions[division.division];
    Table& table = report.tables.emplace_back();
    table.heading = divisionHeading(named);
    table.keys = {named.id};
    table.cells.reserve(division.individuals.size() * report.columns.size());
    for (const RankedEntry& entry : division.individuals) {
      const ContestantResult& result = results.contestants[entry.item];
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

Report leadersReport(const Contest& contest, const Results& results) {
  Report report;
  report.id = "leaders";
  report.title = fill(tr("4. Leaders (the first {0} places)"), {std::to_string(leadingPlaces)});
  report.csvFile = "leaders.csv";
  report.csvKeys = {"division", "category"};
  report.columns = {column(tr("Rank"), "rank", 4, true), column(tr("No."), "contestant", 5, true),
                    column(tr("Name"), "name", 30), column(tr("Team"), "", 16, false, onPage),
                    column("", "value", 9, true)};
  for (const DivisionResults& division : results.divisions) {
    const Division& named = contest.divisions[division.division];
    if (division.leaders.empty()) {
      Table& table = report.tables.emplace_back();
      table.heading = divisionHeading(named);
      table.headingOnly = true;
    }
    for (const auto& [category, leaders] : division.leaders) {
      Table& table = report.tables.emplace_back();
      // The division's heading above its first category.
      if (&division.leaders.front().second == &leaders) table.heading = divisionHeading(named);
      table.keys = {named.id, categoryName(category, Wording::identifiers)};
      table.columns = report.columns;
      table.columns.back().heading = categoryName(category, Wording::translated);
      for (const RankedEntry& entry : leaders) {
        const ContestantResult& result = results.contestants[entry.item];
        const Contestant& contestant = contest.contestants[result.contestant];
        table.cells.insert(table.cells.end(), {Cell::whole(entry.rank), Cell::whole(contestant.number),
                                               Cell::text(contestant.name), Cell::text(contestant.team),
                                               Cell::hundredths(categoryTotal(result.totals, category))});
      }
    }
  }
  return report;
}

Report teamsReport(const Contest& contest, const Results& results) {
  Report report;
  report.id = "teams";
  report.title = tr("5. Team standings");
  report.csvFile = "teams.csv";
  report.csvKeys = {"division"};
  report.columns = {column(tr("Rank"), "rank", 4, true),
                    column(tr("Team"), "team", 20),
                    column(tr("Total"), "total", 9, true),
                    column(tr("Counted"), "counted", 24),
                    column(tr("Dropped"), "dropped", 16),
                    lineBelow(tr("Alternates"), "", tr("alternates: {0}"), onPage),
                    lineBelow(tr("Tie-break"), "tiebreak", tr("tie-break with the next: {0}"), everywhere)};
  for (const DivisionResults& division : results.divisions) {
    if (division.teams.empty()) continue;
    const Division& named = contest.divisions[division.division];
    Table& table = report.tables.emplace_back();
    table.heading = divisionHeading(named);
    table.keys = {named.id};
    for (const RankedEntry& entry : division.teams) {
      const TeamResult& team = results.teams[entry.item];
      // CSV lists the members alone, without the lacking ones' zeros.
      const TwoForms& counted = report.keep(
          TwoForms{countedText(contest, results, team), numbersOf(contest, results, team.counted)});
      table.cells.insert(
          table.cells.end(),
          {Cell::whole(entry.rank), Cell::text(team.name), Cell::hundredths(team.totals.total()),
           Cell::twoForms(counted), keptText(report, numbersOf(contest, results, team.dropped)),
           keptText(report, numbersOf(contest, results, team.alternates)),
           separationCell(report, entry.separation, contest.settings.teamTieBreak)});
    }
  }
  return report;
}

Report contestantsReport(const Contest& contest, const ContestIndex& index, const Results& results) {
  Report report;
  report.id = "contestants";
  report.title = tr("6. Contestants");
  report.columns = {column(tr("Class"), "", 28, false, onPage), column(tr("Answer"), "", 18, false, onPage),
                    column(tr("Score"), "", 8, true, onPage), column(tr("Reasons"), "", 8, true, onPage),
                    column(tr("Status"), "", 8, false, onPage)};
  const bool everyKind = addClassKindColumns(contest, report) != 0;
  // Room for the status "wrong count".
  if (holdsKind(contest, ClassKind::selection)) report.columns[4].width += 3;
  const StatusCells status(report);
  const ScoreCells score(report);
  const ReasonsCells reasons(report);
  std::vector<std::string_view> classNames;
  std::vector<ClassKindTexts> kindTexts;
  for (const ContestClass& contestClass : contest.classes) {
    classNames.push_back(report.keep(contestClass.id + " " + contestClass.name));
    kindTexts.emplace_back(contestClass);
  }
  for (const ContestantResult& result : results.contestants) {
    Table& table = report.tables.emplace_back();
    table.heading = contestantHeading(contest, result);
    table.tight = true;
    for (std::size_t c : index.divisionClasses[result.division]) {
      const ContestClass& contestClass = contest.classes[c];
      const ClassEntry entry = *classEntry(contest, index, results, result, c);
      table.cells.insert(table.cells.end(),
                         {Cell::text(classNames[c]), Cell::text(entry.answer), score(entry.card),
                          reasons(contestClass, entry), status(entry.card.status)});
      if (everyKind) addClassKindCells(report, table, report.columns, kindTexts[c], entry);
    }
    table.closing = totalsText(result, everyKind);
  }
  return report;
}

}  // namespace

std::vector<std::size_t> contestantsOfClass(const ContestIndex& index, const Results& results,
                                            std::size_t contestClass) {
  std::vector<std::size_t> taking;
  for (std::size_t r = 0; r < results.contestants.size(); ++r) {
    if (index.divisionTakes(results.contestants[r].division, contestClass)) taking.push_back(r);
  }
  return taking;
}

Report buildReport(ReportName name, const Contest& contest, const ContestIndex& index,
                   const Results& results) {
  switch (name) {
    case ReportName::classes:
      return classesReport(contest, index, results);
    case ReportName::placingsGiven:
      return placingsGivenReport(contest, results);
    case ReportName::individuals:
      return individualsReport(contest, results);
    case ReportName::leaders:
      return leadersReport(contest, results);
    case ReportName::teams:
      return teamsReport(contest, results);
    case ReportName::contestants:
      return contestantsReport(contest, index, results);
  }
  return {};
}

}  // namespace placings::contest
