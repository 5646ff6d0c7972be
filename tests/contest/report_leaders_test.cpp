// The leaders of each group and the high teams of every category, against
// sums made here from the contestants' sheets (fixtures/groups: two groups,
// one class in both, over a contest of every kind of class); and the
// awards, read from the last place up in the order the settings give.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "contest/model/hundredths.h"
#include "contest/read/contest_files.h"
#include "contest/report/reports.h"
#include "contest_builder.h"
#include "support/contest_reports.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

using testing::CsvRow;
using testing::CsvTable;

testing::Scored groupsContest() {
  Diagnostics diagnostics;
  const auto files = readContestFolder(CONTEST_FIXTURES "/groups", diagnostics);
  if (!files) throw std::runtime_error(testing::messages(diagnostics));
  return testing::scoreFiles(*files);
}

std::map<std::string, CsvTable> csvTables(const testing::Scored& scored) {
  std::map<std::string, CsvTable> tables;
  Diagnostics diagnostics;
  for (const testing::ReportFile& file : testing::csvReports(scored.resolved))
    tables[file.fileName] = testing::readCsv(file.contents, file.fileName, diagnostics);
  return tables;
}

// The rows of a CSV table as maps of column name to field.
std::vector<std::map<std::string, std::string>> named(const CsvTable& table) {
  std::vector<std::map<std::string, std::string>> rows;
  for (const CsvRow& row : table.rows) {
    std::map<std::string, std::string>& fields = rows.emplace_back();
    for (std::size_t f = 0; f < table.header.size(); ++f) fields[table.header[f]] = row.fields[f];
  }
  return rows;
}

Hundredths hundredths(const std::string& text) { return text.empty() ? 0 : *parseHundredths(text); }

// Per contestant number, the sum of every score of theirs in the classes,
// from sheets.csv: a row per contestant and class, each kind's score in a
// column of its own.
std::map<std::string, Hundredths> sheetSums(const CsvTable& sheets, const std::set<std::string>& classes) {
  std::map<std::string, Hundredths> sums;
  for (const auto& row : named(sheets)) {
    Hundredths& sum = sums[row.at("contestant")];
    if (classes.count(row.at("class")) == 0) continue;
    for (const char* kind : {"placings", "reasons", "questions", "selection", "grading"})
      sum += hundredths(row.at(kind));
  }
  return sums;
}

TEST(GroupLeaders, AreRankedByTheSumOfTheGroupsClassesAndTheChain) {
  const testing::Scored scored = groupsContest();
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const std::map<std::string, CsvTable> csv = csvTables(scored);
  const std::vector<std::map<std::string, std::string>> leaders = named(csv.at("leaders.csv"));
  for (const auto& [group, classes] : std::map<std::string, std::set<std::string>>{
           {"beef", {"1", "K", "G", "Q"}}, {"market", {"1", "2", "P"}}}) {
    const std::map<std::string, Hundredths> sums = sheetSums(csv.at("sheets.csv"), classes);
    std::vector<std::pair<Hundredths, std::string>> listed;
    for (const auto& row : leaders) {
      if (row.at("group") != group || row.at("contestant").empty()) continue;
      EXPECT_EQ(row.at("category"), "group");
      EXPECT_EQ(hundredths(row.at("value")), sums.at(row.at("contestant"))) << group << " " << row.at("name");
      listed.emplace_back(hundredths(row.at("value")), row.at("contestant"));
    }
    // The first five, highest first, and none left out above the last.
    ASSERT_EQ(listed.size(), 5u) << group;
    EXPECT_TRUE(std::is_sorted(listed.rbegin(), listed.rend(), [](const auto& a, const auto& b) {
      return a.first < b.first;
    })) << group;
    for (const auto& [number, sum] : sums) {
      if (std::none_of(listed.begin(), listed.end(), [&](const auto& l) { return l.second == number; })) {
        EXPECT_LE(sum, listed.back().first) << group << " leaves out " << number;
      }
    }
  }
  // Ties of a group's total, broken by the individual chain (selection,
  // then reasons): Dan and Eve on beef, Eve, Fay and Gus on the market
  // animals; the rank and the step on each.
  std::vector<std::string> ties;
  for (const auto& row : leaders) {
    if (row.at("category") == "group" && !row.at("contestant").empty() && !row.at("tiebreak").empty())
      ties.push_back(row.at("group") + " " + row.at("rank") + " " + row.at("name") + ": " +
                     row.at("tiebreak"));
  }
  EXPECT_EQ(ties,
            (std::vector<std::string>{"beef 1 Dan: reasons 45 vs 40", "beef 4 Fay: reasons 47 vs 45",
                                      "market 2 Eve: selection 40 vs 30", "market 3 Fay: reasons 47 vs 44"}));
}

// A team's score in a category is the sum of its best two members there,
// its alternate (Dan, the best on beef and of Ridge in reasons) never
// counted; teams of equal score are ranked by the team chain (grading,
// then the best alternate), over the members counted there.
TEST(HighTeams, CountTheBestMembersOfEachCategoryAndBreakTiesByTheTeamChain) {
  const testing::Scored scored = groupsContest();
  const std::map<std::string, CsvTable> csv = csvTables(scored);
  const CsvTable& sheets = csv.at("sheets.csv");
  std::map<std::string, std::vector<std::string>> members;  // per team, its members by number
  std::map<std::string, std::string> teamOf;                // per contestant number
  for (const Contestant& contestant : scored.contest.contestants) {
    const std::string number = std::to_string(contestant.number);
    teamOf[number] = contestant.team;
    if (contestant.role == Role::member) members[std::string(contestant.team)].push_back(number);
  }
  std::map<std::string, std::set<std::string>> categories{
      {"group:beef", {"1", "K", "G", "Q"}}, {"group:market", {"1", "2", "P"}}, {"class:2", {"2"}}};
  std::vector<std::string> teamRows;
  for (const auto& row : named(csv.at("leaders.csv"))) {
    // An individual's row names their team; a team's, no contestant.
    if (!row.at("contestant").empty()) {
      EXPECT_EQ(row.at("team"), teamOf.at(row.at("contestant")));
      continue;
    }
    EXPECT_EQ(row.at("name"), "");
    const std::string category = !row.at("group").empty()   ? "group:" + row.at("group")
                                 : !row.at("class").empty() ? "class:" + row.at("class")
                                                            : row.at("category");
    teamRows.push_back(category + " " + row.at("rank") + " " + row.at("team") + " " + row.at("value") +
                       (row.at("tiebreak").empty() ? "" : " (" + row.at("tiebreak") + ")"));
    const auto classes = categories.find(category);
    if (classes == categories.end() || row.at("category") == "placings+reasons") continue;
    const std::map<std::string, Hundredths> sums = sheetSums(sheets, classes->second);
    std::vector<Hundredths> scores;
    for (const std::string& number : members.at(row.at("team"))) scores.push_back(sums.at(number));
    std::sort(scores.rbegin(), scores.rend());
    EXPECT_EQ(hundredths(row.at("value")), scores[0] + scores[1]) << category << " " << row.at("team");
  }
  for (const char* row : {"group:beef 1 Valley 307", "group:beef 2 Ridge 296",
                          "group:market 1 Ridge 320 (grading 80 vs 73)", "group:market 2 Valley 320",
                          "selection 1 Valley 70 (grading 73 vs 70)", "reasons 1 Ridge 87 (grading 80 vs 73)",
                          "class:2 1 Valley 100", "overall 1 Valley 442", "overall 2 Ridge 429"}) {
    EXPECT_NE(std::find(teamRows.begin(), teamRows.end(), row), teamRows.end()) << row;
  }
}

// The awards in the order the rows of awards.csv read them, each once.
std::vector<std::string> awardsRead(const CsvTable& awards, const std::string& division) {
  std::vector<std::string> read;
  for (const auto& row : named(awards)) {
    if (row.at("division") == division && (read.empty() || read.back() != row.at("award")))
      read.push_back(row.at("award"));
  }
  return read;
}

TEST(Awards, ByDefaultTheGroupsEachKindTheTeamsThenTheIndividualsOverallEachFromItsLastPlace) {
  const testing::Scored scored = groupsContest();
  const std::map<std::string, CsvTable> csv = csvTables(scored);
  const CsvTable& awards = csv.at("awards.csv");
  EXPECT_EQ(awards.header, (std::vector<std::string>{"division", "award", "place", "contestant", "team",
                                                     "name", "value", "tiebreak"}));
  EXPECT_EQ(awardsRead(awards, "open"),
            (std::vector<std::string>{"group:beef", "group:market", "placings", "selection", "grading",
                                      "reasons", "questions", "teams:group:beef", "teams:group:market",
                                      "teams:placings", "teams:selection", "teams:grading", "teams:reasons",
                                      "teams:questions", "teams", "overall"}));
  // Each award holds the leaders of its category, read from the last
  // place up to the winner.
  std::map<std::string, std::multiset<std::string>> fromLeaders;
  for (const auto& row : named(csv.at("leaders.csv"))) {
    if (!row.at("class").empty() || row.at("category") == "placings+reasons") continue;
    const std::string category =
        row.at("category") == "group" ? "group:" + row.at("group") : row.at("category");
    const bool team = row.at("contestant").empty();
    const std::string award = team ? (category == "overall" ? "teams" : "teams:" + category) : category;
    fromLeaders[award].insert(row.at("rank") + " " + row.at("contestant") + " " + row.at("team") + " " +
                              row.at("value"));
  }
  std::map<std::string, std::vector<long>> places;
  std::map<std::string, std::multiset<std::string>> fromAwards;
  for (const auto& row : named(awards)) {
    places[row.at("award")].push_back(std::stol(row.at("place")));
    fromAwards[row.at("award")].insert(row.at("place") + " " + row.at("contestant") + " " + row.at("team") +
                                       " " + row.at("value"));
  }
  EXPECT_EQ(fromAwards, fromLeaders);
  for (const auto& [award, read] : places) {
    EXPECT_TRUE(std::is_sorted(read.rbegin(), read.rend())) << award;
    EXPECT_EQ(read.back(), 1) << award;
  }
  // A team's row names its counted members, best first.
  const auto teams = named(awards);
  EXPECT_NE(std::find_if(teams.begin(), teams.end(),
                         [](const auto& row) {
                           return row.at("award") == "teams:group:beef" && row.at("place") == "2" &&
                                  row.at("team") == "Ridge" && row.at("name") == "Ann, Bob" &&
                                  row.at("contestant").empty() && row.at("value") == "296";
                         }),
            teams.end());
}

// Two divisions, the juniors without class 2, and the awards' settings;
// Fay's card missing unless every card is given.
testing::Scored orderedContest(const std::string& awards, bool everyCard = true) {
  return testing::scoreFiles(testing::wholeFiles(
      "name = \"Test\"\n[tiebreak]\nindividuals = [\"reasons\"]\n" + awards +
          "\n[[division]]\nid = \"sr\"\n[[division]]\nid = \"jr\"\nclasses = [\"1\"]\n"
          "[[group]]\nid = \"g\"\nname = \"Cattle\"\nclasses = [\"1\", \"2\"]\n",
      std::string(testing::placingHeader) +
          "1,Steers,placing,50,ABCD,3-2-1,50\n2,Hogs,placing,50,ABCD,3-2-1,\n",
      std::string(testing::contestantHeader) +
          "1,Ann,sr,Red,member\n2,Bea,sr,Red,member\n3,Cy,sr,Blue,member\n4,Dee,sr,,individual\n"
          "5,Eve,jr,Gold,member\n6,Fay,jr,,individual\n",
      std::string(testing::cardHeader) +
          "1,1,ABCD\n1,2,BACD\n2,1,ABDC\n2,2,ABCD\n3,1,DCBA\n3,2,ABCD\n4,1,ABCD\n4,2,ABCD\n5,1,ABDC\n" +
          (everyCard ? "6,1,ABCD\n" : ""),
      std::string(testing::reasonsHeader) + "1,1,40\n2,1,45\n3,1,30\n4,1,30\n5,1,44\n6,1,41\n"));
}

TEST(Awards, FollowTheOrderAndThePlacesOfTheSettingsInEachDivisionThatHasThem) {
  const testing::Scored scored =
      orderedContest("[awards]\norder = [\"teams:group:g\", \"class:2\", \"overall\"]\nplaces = 2");
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const CsvTable awards = csvTables(scored).at("awards.csv");
  EXPECT_EQ(awardsRead(awards, "sr"), (std::vector<std::string>{"teams:group:g", "class:2", "overall"}));
  EXPECT_EQ(awardsRead(awards, "jr"), (std::vector<std::string>{"teams:group:g", "overall"}));
  std::vector<std::string> rows;
  for (const CsvRow& row : awards.rows) {
    std::string line;
    for (const std::string& field : row.fields) line += (line.empty() ? "" : ",") + field;
    rows.push_back(line);
  }
  // Class 2: Bea, Cy and Dee gave the official placing; Bea's reasons put
  // her above the others, whose equal reasons leave them the second place
  // together. Red's members, best first, are its row's name.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "sr,teams:group:g,2,,Blue,Cy,110,", "sr,teams:group:g,1,,Red,Bea, Ann,281,",
                      "sr,class:2,2,3,Blue,Cy,50,tied", "sr,class:2,2,4,,Dee,50,tied",
                      "sr,class:2,1,2,Red,Bea,50,reasons 45 vs 30", "sr,overall,2,1,Red,Ann,137,",
                      "sr,overall,1,2,Red,Bea,144,", "jr,teams:group:g,1,,Gold,Eve,93,",
                      "jr,overall,2,6,,Fay,91,", "jr,overall,1,5,Gold,Eve,93,"}));

  // The text reads the same, each award under its heading, a shared place
  // said so.
  const std::string text = testing::textReport(scored.resolved, {ReportName::awards});
  const std::string classTwo =
      "High individuals, class 2: Hogs\n"
      "-------------------------------\n"
      "\n"
      "  Place Name                         Team              Score\n"
      "      2 Cy                           Blue                 50\n"
      "         shared place\n"
      "      2 Dee                                               50\n"
      "         shared place\n"
      "      1 Bea                          Red                  50\n"
      "         tie-break over the place below: reasons 45 vs 30\n";
  EXPECT_NE(text.find(classTwo), std::string::npos) << text;
  EXPECT_NE(text.find("High teams: Cattle\n"), std::string::npos) << text;
  EXPECT_NE(text.find("         members: Bea, Ann\n"), std::string::npos) << text;
}

// Each award is set apart for print (where html_print.sh finds it on a
// page of its own), and while results are provisional says so under its
// heading, on its page.
TEST(Awards, AreSetApartForPrintAndEachSaysWhenTheResultsAreProvisional) {
  const testing::Scored scored = orderedContest("[awards]\norder = [\"teams\", \"overall\"]", false);
  const std::string html = testing::htmlReport(scored.resolved, {ReportName::awards});
  EXPECT_NE(html.find(".award{break-before:page;font-size:20pt}"), std::string::npos);
  std::size_t awards = 0;
  for (std::size_t at = html.find("<div class=\"part award\""); at != std::string::npos;
       at = html.find("<div class=\"part award\"", at + 1)) {
    ++awards;
    EXPECT_LT(html.find("<p class=\"provisional\">PROVISIONAL — 1 card missing</p>", at),
              html.find("<table", at));
  }
  EXPECT_EQ(awards, 4u);
  // A page without awards is styled as before.
  EXPECT_EQ(testing::htmlReport(scored.resolved, {ReportName::leaders}).find(".award"), std::string::npos);
}

}  // namespace
}  // namespace placings::contest
