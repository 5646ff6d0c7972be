// A contest of every kind of class (fixtures/kinds): each kind's total, a
// tie broken by the selection step, the card of the wrong count noted, the
// sets kept counted, and what each format shows of them.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "contest/model/text.h"
#include "contest/read/contest_files.h"
#include "contest/report/reports.h"
#include "contest_builder.h"
#include "support/contest_reports.h"

namespace placings::contest {
namespace {

// Reads and scores the fixture folder afresh on each call, so no test depends on what another did.
// CONTEST_FIXTURES has to expand to a string literal, because the folder name is joined to it at
// compile time. A folder that can't be read ends in an exception carrying the diagnostics, which
// gtest reports as a failure of the calling test.
testing::Scored kindsContest() {
  Diagnostics diagnostics;
  const auto files = readContestFolder(CONTEST_FIXTURES "/kinds", diagnostics);
  if (!files) throw std::runtime_error(testing::messages(diagnostics));
  return testing::scoreFiles(*files);
}

// Amounts are in hundredths, so 50 points are 5000. Eve's five parts add up to 5000 + 4000 + 4000
// + 5000 + 800 = 18800.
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
  // Dan's 3331 against the official 2331 earns 3 + 5 + 5 + 5 = 18. His A NG C C against A NG B C
  // earns 5 + 5 + 0 + 5 = 15, as an unordered scale gives nothing for a near miss.
  EXPECT_EQ(dan.grading, 1800 + 1500);
  EXPECT_EQ(dan.questions, 800);
}

// Contestants 4 and 1 both total 171, so their order rests on the tie-break alone.
TEST(EveryKind, ATieIsBrokenByTheSelectionTotal) {
  const testing::Scored scored = kindsContest();
  const DivisionResults& open = scored.resolved.divisions.at(0);
  // Places up to 2 are indexed below, so a shorter list has to stop the test here.
  ASSERT_GE(open.individuals.size(), 3u);
  // Places count from 0. An entry's item indexes the resolved contestants, and that result's
  // contestant indexes the contestants of the contest, where the number is held.
  const auto numberAt = [&](std::size_t place) {
    return scored.contest.contestants[scored.resolved.contestants[open.individuals[place].item].contestant]
        .number;
  };
  EXPECT_EQ(numberAt(1), 4u);
  EXPECT_EQ(numberAt(2), 1u);
  // A separation tells how an entry was parted from the one after it, so the tie between places 1
  // and 2 is recorded at place 1.
  const Separation& separation = open.individuals[1].separation;
  // The step indexes the configured tie-break list on the next line, so the kind must be known to
  // be byStep first.
  ASSERT_EQ(separation.kind, Separation::Kind::byStep);
  EXPECT_EQ(scored.contest.settings.individualTieBreak[separation.step].kind, TieStep::Kind::selection);
  EXPECT_EQ(separation.own, 4000);
  EXPECT_EQ(separation.next, 3000);
}

TEST(EveryKind, TheWrongCountScoresZeroAndIsNotAnError) {
  const testing::Scored scored = kindsContest();
  // The whole text is compared, so this note has to be the contest's one diagnostic. Bob's 135
  // holds three of the official four, yet a card of the wrong count earns nothing for them.
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards.csv:8: note: contestant 2, class K: the card keeps 3 animals and the officials 4, so it "
            "scores 0\n");
  EXPECT_EQ(testing::resultOf(scored, 2).totals.selection, 0);
}

TEST(EveryKind, TheHistogramCountsEachSetKept) {
  const testing::Scored scored = kindsContest();
  const Histogram* selection = nullptr;
  // The vector needs a name because the pointer set in the loop refers into it and is used
  // afterwards.
  const std::vector<Histogram> histograms = testing::histogramsOf(scored);
  for (const Histogram& histogram : histograms) {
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

// The lines from the one that starts with first, count of them.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines, const std::string& first,
                                   std::size_t count) {
  // With a start of 0, rfind can match only at the beginning of a line, so this tests for a
  // prefix. The first match wins, and near the end fewer than count lines may come back.
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].rfind(first, 0) == 0)
      return {lines.begin() + static_cast<long>(at),
              lines.begin() + static_cast<long>(std::min(lines.size(), at + count))};
  }
  // A missing line is returned as a message naming the text sought, so the failed comparison
  // prints it instead of an empty list.
  return {"(no line '" + first + "')"};
}

TEST(EveryKindReports, TheTextStandingsShowAColumnPerKindAndTheSelectionStep) {
  const testing::Scored scored = kindsContest();
  const std::vector<std::string> lines = linesOf(testing::textReport(scored.resolved));
  // Five lines take in the heading, ranks 1 to 3 and the tie-break line, which stands under the
  // winner of the tie.
  EXPECT_EQ(linesFrom(lines, "  Rank   No. Name            Team      Plac.", 5),
            (std::vector<std::string>{
                "  Rank   No. Name            Team      Plac.   Sel.  Grad.  Reas. Quest.  Total",
                "     1     5 Eve                          50     40     40     50      8    188",
                "     2     4 Dan                          45     40     33     45      8    171",
                "         tie-break with the next: selection 40 vs 30",
                "     3     1 Ann             Ridge        50     30     40     45      6    171"}));
  // The width limit holds for the whole report, not just for the lines compared above.
  for (const std::string& line : lines) EXPECT_LE(displayWidth(line), 79u) << line;
}

TEST(EveryKindReports, TheTextClassesShowTheSetsKeptAndThePointsOfEachItem) {
  const testing::Scored scored = kindsContest();
  const std::vector<std::string> lines = linesOf(testing::textReport(scored.resolved));
  // Ann's 1358 puts 7 and 8 on the wrong side, leaving 6 of 8 animals at 5 points each, which is
  // 30.
  EXPECT_EQ(linesFrom(lines, "Officials keep", 6),
            (std::vector<std::string>{
                "Officials keep 1357 of 12345678, scale 5 an animal classified as they did", "",
                "     No. Name                  Answer                Score  Reasons Status",
                "       1 Ann                   1358                     30", "         misclassified: 7 8",
                "       2 Bob                   135                       0          wrong count"}));
  EXPECT_EQ(linesFrom(lines, "Grades 1 2 3 4:", 1),
            (std::vector<std::string>{
                "Grades 1 2 3 4: official 2 3 3 1 for items 1234, points 5 3 1 0 by distance"}));
  // The prefix includes the answer, since Dan's number and name can also open a row in another
  // class.
  EXPECT_EQ(linesFrom(lines, "       4 Dan                      3331", 2),
            (std::vector<std::string>{"       4 Dan                      3331                     18",
                                      "         points of each item: 3 5 5 5"}));
  EXPECT_EQ(
      linesFrom(lines, "Grades A B C NG, unordered", 1),
      (std::vector<std::string>{"Grades A B C NG, unordered: official A NG B C for items 1234, points 5 0"}));
  // The sets fill each line across, three at a time, so the fourth goes on a second line.
  EXPECT_EQ(linesFrom(lines, "  Kept   Score  Count", 3),
            (std::vector<std::string>{"  Kept   Score  Count   Kept   Score  Count   Kept   Score  Count",
                                      "  1357      40      2   1358      30      1   135        0      1",
                                      "  2468       0      1"}));
}

TEST(EveryKindReports, TheCsvFilesCarryEachKind) {
  const testing::Scored scored = kindsContest();
  std::map<std::string, std::vector<std::string>> files;
  for (const testing::ReportFile& file : testing::csvReports(scored.resolved))
    files[file.fileName] = linesOf(file.contents);
  // Indexing a map with an absent name adds an empty list, so the assertion must come before
  // classes[0]. The reference survives the later lookups, as std::map does not move its elements
  // when it grows.
  const std::vector<std::string>& classes = files["classes.csv"];
  ASSERT_FALSE(classes.empty());
  EXPECT_EQ(classes[0], "class,contestant,answer,score,status,kept,misclassified,item_points");
  // The answer column shows the card as written and the kept column its set in order, so 7531
  // becomes 1357. Contestant 3 kept exactly the animals the officials culled: all eight are
  // misclassified and the score is 0, but the status is ok because the count is right.
  EXPECT_EQ(linesFrom(classes, "K,", 4),
            (std::vector<std::string>{"K,1,1358,30,ok,1358,7 8,", "K,2,135,0,wrong-count,135,7,",
                                      "K,3,2468,0,ok,2468,1 2 3 4 5 6 7 8,", "K,4,7531,40,ok,1357,,"}));
  EXPECT_EQ(linesFrom(classes, "P,4", 1), (std::vector<std::string>{"P,4,\"A,NG,C,C\",15,ok,,,5 5 0 5"}));
  const std::vector<std::string>& individuals = files["individuals.csv"];
  // Selection and grading come last here, after the tie-break, whereas the text standings put them
  // next to the placings.
  EXPECT_EQ(
      linesFrom(individuals, "division", 3),
      (std::vector<std::string>{
          "division,rank,contestant,name,team,placings,reasons,questions,total,tiebreak,selection,grading",
          "open,1,5,Eve,,50,50,8,188,,40,40", "open,2,4,Dan,,45,45,8,171,selection 40 vs 30,40,33"}));
  const std::vector<std::string>& sheets = files["sheets.csv"];
  ASSERT_FALSE(sheets.empty());
  EXPECT_EQ(sheets[0],
            "division,contestant,name,team,rank,class,answer,official,cuts,placings,reasons,questions,status,"
            "selection,grading,kept,misclassified,item_points,reasons_status");
  // Bob's 135 lacks animal 7. His 2334 ends three steps from the official 1, which earns 0 after
  // three exact grades. Columns that don't apply to a row's kind stay empty.
  EXPECT_EQ(
      linesFrom(sheets, "open,2,Bob,Ridge,5,K", 3),
      (std::vector<std::string>{"open,2,Bob,Ridge,5,K,135,1357,,,,,wrong-count,0,,135,7,,",
                                "open,2,Bob,Ridge,5,G,2334,2331,,,,,ok,,15,,,5 5 5 0,",
                                "open,2,Bob,Ridge,5,P,\"A,B,B,C\",\"A,NG,B,C\",,,,,ok,,15,,,5 0 5 5,"}));
  EXPECT_EQ(linesFrom(files["histogram.csv"], "K,", 2),
            (std::vector<std::string>{"K,1357,40,2", "K,1358,30,1"}));
  // Eve and Dan both have 40 in selection, and reasons put Eve first.
  EXPECT_EQ(linesFrom(files["leaders.csv"], "open,selection", 1),
            (std::vector<std::string>{"open,selection,1,5,Eve,40,,reasons 50 vs 45,,"}));
}

TEST(EveryKindReports, TheHtmlPageShowsEachKind) {
  const testing::Scored scored = kindsContest();
  const std::string html = testing::htmlReport(scored.resolved);
  for (const char* shown :
       {"<th>Plac.</th><th>Sel.</th><th>Grad.</th><th>Reas.</th><th>Quest.</th>", "selection 40 vs 30",
        "wrong count", "7 8", "3 5 5 5", "Officials keep 1357 of 12345678"}) {
    EXPECT_NE(html.find(shown), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace placings::contest

namespace placings::contest {
namespace {

// Two contestants of equal totals, 40, apart in each kind: 1 keeps 13
// (20) and grades 22 (20), 2 keeps 12 (40) and grades 13 (0). The class
// step of either kind and the kind's step break the tie, for the
// contestants and for their teams of one.
TEST(EveryKind, TheStepsOfEachKindBreakTies) {
  // Pairs a step with the contestant it must put first. Steps on G favour 1 and steps on K favour
  // 2, so a fixed order, such as that of entry, can't pass all four.
  const std::vector<std::pair<std::string, std::uint32_t>> steps{
      {"class:G", 1}, {"grading", 1}, {"class:K", 2}, {"selection", 2}};
  for (const auto& [step, first] : steps) {
    // With one counted member, a team's total is that of its contestant, so Red and Blue tie just
    // as Ann and Bob do.
    ContestFiles files = testing::contestFiles(
        "[teams]\ncounted = 1\n[tiebreak]\nindividuals = [\"" + step + "\"]\nteams = [\"" + step + "\"]", "",
        "1,Ann,d,Red,member\n2,Bob,d,Blue,member\n", "1,K,13\n1,G,22\n2,K,12\n2,G,13\n");
    // At 10 an animal, 13 against the official 12 has animals 1 and 4 right for 20. Grades 13
    // against 2 2 are one step off twice, and the second points value is 0.
    files.classes =
        "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n"
        "K,Heifers,selection,10,12,,,1234,,\n"
        "G,Frame,grading,,2 2,,,12,1 2 3,10 0\n";
    const testing::Scored scored = testing::scoreFiles(files);
    ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
    const DivisionResults& division = scored.resolved.divisions.at(0);
    ASSERT_EQ(division.individuals.size(), 2u);
    const ContestantResult& leader = scored.resolved.contestants[division.individuals[0].item];
    // Confirms the tie: 40 is the total of either contestant, so the step alone decides who leads.
    EXPECT_EQ(leader.totals.total(), 4000) << step;
    EXPECT_EQ(scored.contest.contestants[leader.contestant].number, first) << step;
    EXPECT_EQ(division.individuals[0].separation.kind, Separation::Kind::byStep) << step;
    ASSERT_EQ(division.teams.size(), 2u);
    EXPECT_EQ(scored.resolved.teams[division.teams[0].item].name, first == 1 ? "Red" : "Blue") << step;
    EXPECT_EQ(division.teams[0].separation.kind, Separation::Kind::byStep) << step;
  }
}

}  // namespace
}  // namespace placings::contest

namespace placings::contest {
namespace {

// A selection card keeps a set: entered at two stations in two orders it is
// one card; keeping another animal, it is an error naming both places.
TEST(EveryKind, TwoEntriesOfASelectionCardAgreeInAnyOrder) {
  ContestFiles files =
      testing::contestFiles("", "", "1,Ann,d,,individual\n2,Bob,d,,individual\n", "1,K,1357\n2,K,1357\n");
  files.classes =
      "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n"
      "K,Heifers,selection,5,1357,,,12345678,,\n";
  // The error names the file of both entries, so the two need different names.
  files.cards[0].name = "cards-anna.csv";
  files.cards.push_back({"cards-tom.csv", std::string(testing::cardHeader) + "1,K,7 5 3 1\n2,K,1358\n"});
  const testing::Scored scored = testing::scoreFiles(files);
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards-tom.csv:3: error: card 2 class K is 1358 here but 1357 at cards-anna.csv:3\n");
}

}  // namespace
}  // namespace placings::contest
