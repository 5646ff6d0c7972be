// A contest of every kind of class (fixtures/kinds): each kind's total, a
// tie broken by the selection step, the card of the wrong count noted, and
// the sets kept counted.
#include <gtest/gtest.h>

#include "contest/read/contest_files.h"
#include "contest_builder.h"

namespace placings::contest {
namespace {

testing::Scored kindsContest() {
  Diagnostics diagnostics;
  const auto files = readContestFolder(CONTEST_FIXTURES "/kinds", diagnostics);
  if (!files) throw std::runtime_error(testing::messages(diagnostics));
  return testing::scoreFiles(*files);
}

TEST(EveryKind, EachKindHasItsTotalAndTheTotalIsTheirSum) {
  const testing::Scored scored = kindsContest();
  EXPECT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  // Eve: placing 50, selection 40, grading 20 + 20, reasons 50, questions 8.
  const Totals& eve = testing::resultOf(scored, 5).totals;
  EXPECT_EQ(eve.placings, 5000);
  EXPECT_EQ(eve.selection, 4000);
  EXPECT_EQ(eve.grading, 4000);
  EXPECT_EQ(eve.reasons, 5000);
  EXPECT_EQ(eve.questions, 800);
  EXPECT_EQ(eve.total(), 18800);
  // Dan: a grade one off (18), two carcasses right but for one (15), the
  // card in lower case.
  const Totals& dan = testing::resultOf(scored, 4).totals;
  EXPECT_EQ(dan.grading, 1800 + 1500);
  EXPECT_EQ(dan.questions, 800);
}

TEST(EveryKind, ATieIsBrokenByTheSelectionTotal) {
  const testing::Scored scored = kindsContest();
  const DivisionResults& open = scored.results.divisions.at(0);
  ASSERT_GE(open.individuals.size(), 3u);
  const auto numberAt = [&](std::size_t place) {
    return scored.contest.contestants[scored.results.contestants[open.individuals[place].item].contestant]
        .number;
  };
  EXPECT_EQ(numberAt(1), 4u);
  EXPECT_EQ(numberAt(2), 1u);
  const Separation& separation = open.individuals[1].separation;
  ASSERT_EQ(separation.kind, Separation::Kind::byStep);
  EXPECT_EQ(scored.contest.settings.individualTieBreak[separation.step].kind, TieStep::Kind::selection);
  EXPECT_EQ(separation.own, 4000);
  EXPECT_EQ(separation.next, 3000);
}

TEST(EveryKind, TheWrongCountScoresZeroAndIsNotAnError) {
  const testing::Scored scored = kindsContest();
  EXPECT_EQ(
      testing::messages(scored.diagnostics),
      "cards.csv:8: warning: contestant 2, class K: the card keeps 3 animals and the officials 4, so it "
      "scores 0\n");
  EXPECT_EQ(testing::resultOf(scored, 2).totals.selection, 0);
}

TEST(EveryKind, TheHistogramCountsEachSetKept) {
  const testing::Scored scored = kindsContest();
  const Histogram* selection = nullptr;
  for (const Histogram& histogram : scored.results.histograms) {
    if (scored.contest.classes[histogram.contestClass].id == "K") selection = &histogram;
  }
  ASSERT_NE(selection, nullptr);
  std::vector<std::tuple<std::string, Hundredths, long>> rows;
  for (const HistogramRow& row : selection->rows) {
    std::string kept;
    for (const std::string& animal : row.placing) kept += animal;
    rows.emplace_back(kept, row.score, row.count);
  }
  // 7531 and 1357 are one set; the wrong count keeps a set that scores 0.
  EXPECT_EQ(rows, (std::vector<std::tuple<std::string, Hundredths, long>>{
                      {"1357", 4000, 2}, {"1358", 3000, 1}, {"135", 0, 1}, {"2468", 0, 1}}));
}

}  // namespace
}  // namespace placings::contest
