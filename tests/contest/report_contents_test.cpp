// What the posted results hold: the provisional banner, the team members by
// name, each class's high individuals, the leading places set by
// [leaders] places and ranked by the tie-break chain, absent work in every
// format, the reports chosen by name, the sheets' figures equal to the
// standings', and CSV texts guarded against a spreadsheet's formulas.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <map>
#include <sstream>

#include "contest/report/report_tables.h"
#include "contest/report/reports.h"
#include "contest_builder.h"
#include "random_contest.h"
#include "support/contest_reports.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

bool hasLine(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = linesOf(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The cells a spreadsheet makes of a CSV text split on the separator given:
// a quote mark opens a quoted part only at a cell's start, two in it are
// one, and a line end outside quotes ends the row.
std::vector<std::string> cellsOf(std::string_view text, char separator) {
  std::vector<std::string> cells(1);
  bool atStart = true;
  bool inQuotes = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inQuotes) {
      if (c != '"') {
        cells.back() += c;
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        cells.back() += '"';
        ++at;
      } else {
        inQuotes = false;
      }
    } else if (c == separator || c == '\n' || c == '\r') {
      cells.emplace_back();
      atStart = true;
    } else if (c == '"' && atStart) {
      inQuotes = true;
      atStart = false;
    } else {
      cells.back() += c;
      atStart = false;
    }
  }
  return cells;
}

// Two teams of three, Red counting two members and lacking none, Blue
// lacking one; a class with reasons, where 2 and 3 tie on the card.
testing::Scored teamContest(const std::string& cards, const std::string& reasons,
                            const std::string& settings = "") {
  return testing::scoreFiles(
      testing::contestFiles("[teams]\ncounted = 2\n" + settings, "1,Steers,placing,50,ABCD,3-2-1,50\n",
                            "1,Ann Able,d,Red,member\n2,Bea Best,d,Red,member\n3,Cy Crisp,d,Red,alternate\n"
                            "4,Dee Dale,d,Red,member\n5,Eve East,d,Blue,member\n",
                            cards, reasons));
}

const char* const everyCard = "1,1,ABCD\n2,1,BACD\n3,1,BACD\n4,1,ABDC\n5,1,DCBA\n";
const char* const everyReasons = "1,1,40\n2,1,43\n3,1,30\n4,1,20\n5,1,10\n";

TEST(ProvisionalBanner, InEveryFormatWhileACardOrAReasonsScoreIsMissing) {
  struct Case {
    const char* name;
    std::string cards;
    std::string reasons;
    std::string banner;  // empty: final
  };
  const std::vector<Case> cases{
      {"complete", everyCard, everyReasons, ""},
      {"a card missing", "1,1,ABCD\n2,1,BACD\n3,1,BACD\n4,1,ABDC\n", everyReasons,
       "PROVISIONAL — 1 card missing"},
      {"reasons missing", everyCard, "1,1,40\n2,1,45\n3,1,30\n", "PROVISIONAL — 2 reasons scores missing"},
      {"both", "1,1,ABCD\n", "1,1,40\n", "PROVISIONAL — 4 cards and 4 reasons scores missing"},
  };
  for (const Case& c : cases) {
    const testing::Scored scored = teamContest(c.cards, c.reasons);
    const std::string text = testing::textReport(scored.resolved);
    const std::string html = testing::htmlReport(scored.resolved);
    const std::string heading = testing::csvFilesByName(scored.resolved).at("contest.csv");
    if (c.banner.empty()) {
      EXPECT_EQ(text.find("PROVISIONAL"), std::string::npos) << c.name;
      EXPECT_EQ(html.find("PROVISIONAL"), std::string::npos) << c.name;
      EXPECT_EQ(heading, "name,date,status,missing_cards,missing_reasons,unconfirmed\nTest,,final,0,0,0\n")
          << c.name;
      continue;
    }
    // Under the contest's title on every page of the text.
    EXPECT_EQ(text.find("Test\n####\n" + c.banner + "\n"), 0u) << c.name;
    const std::vector<std::string> lines = linesOf(text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), c.banner),
              std::count(text.begin(), text.end(), '\f') + 1)
        << c.name;
    EXPECT_NE(html.find("<h1>Test</h1>\n<p class=\"provisional\">" + c.banner + "</p>"), std::string::npos)
        << c.name;
    EXPECT_NE(heading.find("\nTest,,provisional,"), std::string::npos) << c.name;
  }
}

TEST(ProvisionalBanner, CountsWhatDoubleEntryLeftUnconfirmed) {
  // Anna's station alone gave contestant 2's card and 1's reasons.
  ContestFiles files = testing::contestFiles("[entry]\ndouble = true", "1,Steers,placing,50,ABCD,3-2-5,50\n",
                                             "1,Ann,d,,individual\n2,Bob,d,,individual\n",
                                             "1,1,ABDC\n2,1,BACD\n", "1,1,40\n2,1,30\n");
  files.cards[0].name = "cards-anna.csv";
  files.reasons[0].name = "reasons-anna.csv";
  files.cards.push_back({"cards-tom.csv", testing::cardHeader + std::string("1,1,ABDC\n")});
  files.reasons.push_back({"reasons-tom.csv", testing::reasonsHeader + std::string("2,1,30\n")});
  const testing::Scored scored = testing::scoreFiles(files);
  ASSERT_EQ(scored.index.singleEntries, 2);
  const std::string text = testing::textReport(scored.resolved, {ReportName::standings});
  EXPECT_EQ(text.find("Test\n####\nPROVISIONAL — 2 entries unconfirmed\n"), 0u) << text;
  EXPECT_TRUE(hasLine(testing::csvFilesByName(scored.resolved).at("contest.csv"), "Test,,provisional,0,0,2"));
}

TEST(TeamStandings, ListTheMembersByNameWithTheirTotalsUnderTheTeam) {
  const testing::Scored scored = teamContest(everyCard, everyReasons);
  const std::string text = testing::textReport(scored.resolved, {ReportName::teams});
  // Red: 1 (50 + 40) and 2 (47 + 43) count, 4 (49 + 20) is dropped, 3 is
  // the alternate; Blue lacks a member.
  for (const char* line : {"     1 Red                                                               180",
                           "                              1 Ann Able               counted            90",
                           "                              2 Bea Best               counted            90",
                           "                              4 Dee Dale               dropped            69",
                           "                              3 Cy Crisp               alternate          77",
                           "     2 Blue                                                               40",
                           "                              5 Eve East               counted            40",
                           "                                (+1 x 0)               counted             0"}) {
    EXPECT_TRUE(hasLine(text, line)) << line << "\n" << text;
  }
  const std::string teams = testing::csvFilesByName(scored.resolved).at("teams.csv");
  EXPECT_EQ(teams,
            "division,rank,team,total,counted,dropped,tiebreak,alternates\n"
            "d,1,Red,180,1 2,4,,3\nd,2,Blue,40,5,,,\n");
  const std::string html = testing::htmlReport(scored.resolved, {ReportName::teams});
  EXPECT_NE(html.find("<tr class=\"d\"><td><td><td>1<td>Ann Able<td>counted<td>90<td></td></tr>"),
            std::string::npos)
      << html;
}

TEST(HighIndividuals, EachClassRanksByTheCardAndByTheCardWithReasonsTiesSharingARank) {
  const testing::Scored scored = teamContest(everyCard, everyReasons);
  const std::string text = testing::textReport(scored.resolved, {ReportName::leaders});
  const std::vector<std::string> lines = linesOf(text);
  const auto start = std::find(lines.begin(), lines.end(), "High individuals, class 1: Steers");
  ASSERT_NE(start, lines.end()) << text;
  // By the card: 1 (50), 4 (49), then 2 and 3 (47) share the third place;
  // with reasons, 1 and 2 (90) share the first.
  const std::vector<std::string> expected{
      "High individuals, class 1: Steers",
      "---------------------------------",
      "",
      "  Rank   No. Name                         Team                Placing",
      "     1     1 Ann Able                     Red                      50",
      "     2     4 Dee Dale                     Red                      49",
      "     3     2 Bea Best                     Red                      47",
      "         tie-break with the next: tied",
      "     3     3 Cy Crisp                     Red                      47",
      "     5     5 Eve East                     Blue                     30",
      "",
      "  Rank   No. Name                         Team           With reasons",
      "     1     1 Ann Able                     Red                      90",
      "         tie-break with the next: tied",
      "     1     2 Bea Best                     Red                      90",
      "     3     3 Cy Crisp                     Red                      77",
      "     4     4 Dee Dale                     Red                      69",
      "     5     5 Eve East                     Blue                     40"};
  EXPECT_EQ(
      std::vector<std::string>(start, std::min(start + static_cast<long>(expected.size()), lines.end())),
      expected);
  const std::string leaders = testing::csvFilesByName(scored.resolved).at("leaders.csv");
  EXPECT_EQ(leaders.substr(0, leaders.find('\n')),
            "division,category,rank,contestant,name,value,class,tiebreak,group,team");
  for (const char* row : {"d,placings,3,2,Bea Best,47,1,tied,,Red", "d,placings,3,3,Cy Crisp,47,1,,,Red",
                          "d,placings+reasons,1,2,Bea Best,90,1,,,Red", "d,reasons,1,2,Bea Best,43,,,,Red",
                          "d,overall,1,2,Bea Best,90,,,,Red"}) {
    EXPECT_TRUE(hasLine(leaders, row)) << row << "\n" << leaders;
  }
}

TEST(Leaders, TiedOnTheirValueAreRankedByTheChainAndShowTheStep) {
  // 2 and 3 tie on the card (47), 1 and 2 on the card with reasons (90),
  // 3 and 4 on reasons (20), which the reasons step cannot break.
  const testing::Scored scored =
      teamContest(everyCard, "1,1,40\n2,1,43\n3,1,20\n4,1,20\n5,1,10\n",
                  "[tiebreak]\nindividuals = [\"reasons\"]\n[leaders]\nplaces = 3");
  const std::string leaders = testing::csvFilesByName(scored.resolved).at("leaders.csv");
  EXPECT_EQ(leaders.substr(0, leaders.find('\n')),
            "division,category,rank,contestant,name,value,class,tiebreak,group,team");
  const std::vector<std::string> rows = linesOf(leaders);
  const auto rowsOf = [&](const std::string& category, const std::string& classId) {
    std::vector<std::string> found;
    for (const std::string& row : rows) {
      const std::vector<std::string> fields = cellsOf(row, ',');
      // The individuals' rows, which name a contestant.
      if (fields.size() > 6 && fields[1] == category && fields[6] == classId && !fields[3].empty())
        found.push_back(row);
    }
    return found;
  };
  // The division's placings, and the class's high individuals alike: the
  // third place is decided by reasons, and 3 falls out of the first three.
  for (const std::string classId : {"", "1"}) {
    EXPECT_EQ(rowsOf("placings", classId),
              (std::vector<std::string>{"d,placings,1,1,Ann Able,50," + classId + ",,,Red",
                                        "d,placings,2,4,Dee Dale,49," + classId + ",,,Red",
                                        "d,placings,3,2,Bea Best,47," + classId + ",reasons 43 vs 20,,Red"}));
  }
  EXPECT_EQ(rowsOf("placings+reasons", "1"),
            (std::vector<std::string>{"d,placings+reasons,1,2,Bea Best,90,1,reasons 43 vs 40,,Red",
                                      "d,placings+reasons,2,1,Ann Able,90,1,,,Red",
                                      "d,placings+reasons,3,4,Dee Dale,69,1,,,Red"}));
  EXPECT_EQ(
      rowsOf("reasons", ""),
      (std::vector<std::string>{"d,reasons,1,2,Bea Best,43,,,,Red", "d,reasons,2,1,Ann Able,40,,,,Red",
                                "d,reasons,3,3,Cy Crisp,20,,tied,,Red", "d,reasons,3,4,Dee Dale,20,,,,Red"}));

  const std::string text = testing::textReport(scored.resolved, {ReportName::leaders});
  const std::string below =
      "     3     2 Bea Best                     Red                      47\n"
      "         tie-break with the next: reasons 43 vs 20\n";
  EXPECT_NE(text.find(below), std::string::npos) << text;
  const std::string html = testing::htmlReport(scored.resolved, {ReportName::leaders});
  EXPECT_NE(html.find(">reasons 43 vs 40<"), std::string::npos) << html;
}

// Bob handed nothing in: "absent" in any case on each card, of every kind,
// and for his reasons.
testing::Scored absentContest() {
  return testing::scoreFiles(testing::wholeFiles(
      "name = \"Test\"\n[[division]]\nid = \"d\"\nname = \"Division\"\n",
      "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n"
      "1,Steers,placing,50,ABCD,3-2-1,50,,,\n"
      "K,Heifers,selection,5,135,,,123456,,\n"
      "G,Frame,grading,,2 3,,,12,1 2 3,5 3 0\n"
      "Q,Quiz,questions,2,AB,,,,,\n",
      std::string(testing::contestantHeader) + "1,Ann,d,,individual\n2,Bob,d,,individual\n",
      std::string(testing::cardHeader) +
          "1,1,ABCD\n1,K,135\n1,G,23\n1,Q,AB\n2,1, Absent \n2,K,absent\n2,G,ABSENT\n2,Q,aBsEnT\n",
      std::string(testing::reasonsHeader) + "1,1,40\n2,1,Absent\n"));
}

TEST(AbsentWork, ScoresZeroCountsAsEnteredAndIsShownInEveryFormat) {
  const testing::Scored scored = absentContest();
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  EXPECT_EQ(scored.index.missingCards, 0);
  EXPECT_EQ(scored.index.missingReasons, 0);
  EXPECT_EQ(testing::resultOf(scored, 2).totals.total(), 0);

  const std::string text = testing::textReport(scored.resolved);
  const std::string html = testing::htmlReport(scored.resolved);
  const std::map<std::string, std::string> files = testing::csvFilesByName(scored.resolved);
  EXPECT_EQ(text.find("PROVISIONAL"), std::string::npos);
  EXPECT_EQ(html.find("PROVISIONAL"), std::string::npos);
  EXPECT_TRUE(hasLine(files.at("contest.csv"), "Test,,final,0,0,0")) << files.at("contest.csv");
  // The classes: the answer's place says absent, the reasons' too.
  for (const char* line : {"       2 Bob                      absent                    0   absent",
                           "       2 Bob                   absent                    0"}) {
    EXPECT_TRUE(hasLine(text, line)) << line << "\n" << text;
  }
  for (const char* row : {"1,2,,0,absent,,,", "K,2,,0,absent,,,", "G,2,,0,absent,,,", "Q,2,,0,absent,,,"})
    EXPECT_TRUE(hasLine(files.at("classes.csv"), row)) << row << "\n" << files.at("classes.csv");
  // The sheet: absent in place of the answer and of the reasons; in CSV
  // the statuses, and the 0 that counts.
  EXPECT_TRUE(hasLine(text, "  1 Steers         absent      ABCD        3-2-1            0  absent")) << text;
  EXPECT_TRUE(hasLine(files.at("sheets.csv"), "d,2,Bob,,2,1,,ABCD,3-2-1,0,0,,absent,,,,,,absent"))
      << files.at("sheets.csv");
  EXPECT_TRUE(hasLine(files.at("sheets.csv"), "d,2,Bob,,2,K,,135,,,,,absent,0,,,,,"))
      << files.at("sheets.csv");
  for (const char* row :
       {"<td class=\"n\">2<td>Bob<td class=\"s l4\">absent<td class=\"n\">0<td class=\"n s l5\">absent<td",
        "<tr><td>1 Steers<td>absent<td>ABCD<td>3-2-1<td>0<td>absent<td>"})
    EXPECT_NE(html.find(row), std::string::npos) << row << "\n" << html;
  // No placing given, no set kept: Ann's alone are counted.
  const std::vector<std::string> histogram = linesOf(files.at("histogram.csv"));
  EXPECT_EQ(std::count_if(histogram.begin(), histogram.end(),
                          [](const std::string& line) { return line.ends_with(",1"); }),
            2)
      << files.at("histogram.csv");
  EXPECT_TRUE(hasLine(files.at("histogram.csv"), "1,ABCD,50,1"));
  EXPECT_TRUE(hasLine(files.at("histogram.csv"), "K,135,30,1"));
}

TEST(Leaders, ShowTheLeadingPlacesThatTheSettingsAsk) {
  std::string contestants;
  std::string cards;
  for (int p = 1; p <= 12; ++p) {
    contestants += std::to_string(p) + ",P" + std::to_string(p) + ",d,,individual\n";
    // Twelve questions classes' worth of distinct totals: p right answers.
    cards += std::to_string(p) + ",Q," + std::string(static_cast<std::size_t>(p), 'A') +
             std::string(static_cast<std::size_t>(12 - p), 'B') + "\n";
  }
  for (const auto& [settings, places] : std::vector<std::pair<std::string, long>>{
           {"", 5}, {"[leaders]\nplaces = 10", 10}, {"[leaders]\nplaces = 1", 1}}) {
    const testing::Scored scored = testing::scoreFiles(
        testing::contestFiles(settings, "Q,Quiz,questions,1,AAAAAAAAAAAA,,\n", contestants, cards));
    EXPECT_EQ(scored.diagnostics.warningCount(), 0) << settings;
    const std::string leaders = testing::csvFilesByName(scored.resolved).at("leaders.csv");
    long questions = 0;
    for (const std::string& line : linesOf(leaders)) questions += line.rfind("d,questions,", 0) == 0 ? 1 : 0;
    // The division's questions leaders, and the class's high individuals.
    EXPECT_EQ(questions, 2 * places) << settings;
    EXPECT_NE(testing::textReport(scored.resolved, {ReportName::leaders})
                  .find("Leaders (the first " + std::to_string(places) + " places)"),
              std::string::npos);
  }
  for (const char* wrong : {"[leaders]\nplaces = 0", "[leaders]\nplaces = \"ten\"", "leaders = 10"}) {
    const testing::Scored scored = testing::scoreFiles(
        testing::contestFiles(wrong, "Q,Quiz,questions,1,AAAAAAAAAAAA,,\n", contestants, cards));
    EXPECT_EQ(scored.diagnostics.errorCount(), 1) << wrong << testing::messages(scored.diagnostics);
  }
}

TEST(ReportList, ChoosesAndOrdersTheReportsByName) {
  struct Case {
    const char* list;
    std::optional<std::vector<ReportName>> chosen;
    const char* unknown;
  };
  const std::vector<Case> cases{
      {"standings,teams", std::vector<ReportName>{ReportName::standings, ReportName::teams}, ""},
      {"team-sheets,standings", std::vector<ReportName>{ReportName::teamSheets, ReportName::standings}, ""},
      {"teams,teams", std::vector<ReportName>{ReportName::teams}, ""},
      {"standings,wall", std::nullopt, "wall"},
      {"standings,", std::nullopt, ""},
      {"Standings", std::nullopt, "Standings"},
  };
  for (const Case& c : cases) {
    std::string unknown;
    EXPECT_EQ(parseReportList(c.list, unknown), c.chosen) << c.list;
    EXPECT_EQ(unknown, c.unknown) << c.list;
  }
  std::string unknown;
  const auto every =
      parseReportList("standings,teams,leaders,classes,histograms,contestants,team-sheets,awards", unknown);
  EXPECT_EQ(every, allReports);

  const testing::Scored scored = teamContest(everyCard, everyReasons);
  const std::string text = testing::textReport(scored.resolved, {ReportName::teams, ReportName::standings});
  EXPECT_TRUE(hasLine(text, "1. Team standings"));
  EXPECT_TRUE(hasLine(text, "2. Individual standings"));
  EXPECT_LT(text.find("1. Team standings"), text.find("2. Individual standings"));
  EXPECT_EQ(text.find("3. "), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
  const std::map<std::string, std::string> files =
      testing::csvFilesByName(scored.resolved, {ReportName::teams, ReportName::standings});
  std::vector<std::string> names;
  for (const auto& [name, contents] : files) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"contest.csv", "individuals.csv", "teams.csv"}));
}

TEST(CsvGuard, TextsThatASpreadsheetWouldRunAreWrittenWithAQuote) {
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "[teams]\ncounted = 1", "1,=cmd,placing,1,ABC,5-5,\n",
      "1,\"=HYPERLINK(\"\"http://"
      "x\"\",\"\"a\"\")\",d,+Team,member\n2,-Dash,d,@Team,member\n3,Plain,d,,individual\n",
      "1,1,CBA\n2,1,ABC\n3,1,BAC\n"));
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const std::map<std::string, std::string> files = testing::csvFilesByName(scored.resolved);
  // A name begins a field, or follows a comma.
  const auto guarded = [&](const std::string& file, const std::string& field) {
    const std::string& text = files.at(file);
    return text.find("," + field + ",") != std::string::npos ||
           text.find("," + field + "\n") != std::string::npos;
  };
  EXPECT_TRUE(guarded("individuals.csv", "\"'=HYPERLINK(\"\"http://x\"\",\"\"a\"\")\""));
  EXPECT_TRUE(guarded("individuals.csv", "'-Dash"));
  EXPECT_TRUE(guarded("individuals.csv", "'+Team"));
  EXPECT_TRUE(guarded("individuals.csv", "'@Team"));
  EXPECT_TRUE(guarded("teams.csv", "'+Team"));
  EXPECT_TRUE(guarded("teams.csv", "'@Team"));
  EXPECT_TRUE(guarded("leaders.csv", "'-Dash"));
  EXPECT_TRUE(guarded("sheets.csv", "'-Dash"));
  EXPECT_TRUE(guarded("sheets.csv", "'@Team"));
  for (const auto& [file, text] : files) {
    EXPECT_EQ(text.find(",=HYPER"), std::string::npos) << file;
    EXPECT_EQ(text.find(",-Dash"), std::string::npos) << file;
    EXPECT_EQ(text.find(",+Team"), std::string::npos) << file;
    EXPECT_EQ(text.find(",@Team"), std::string::npos) << file;
  }
  // The reversed placing of a class on 1 with cuts of 5: 1 - 20 = -19, a
  // number, written as it is.
  EXPECT_TRUE(hasLine(files.at("classes.csv"), "1,1,CBA,-19,ok")) << files.at("classes.csv");
  EXPECT_TRUE(hasLine(files.at("individuals.csv"),
                      "d,3,1,\"'=HYPERLINK(\"\"http://x\"\",\"\"a\"\")\",'+Team,-19,0,0,-19,"))
      << files.at("individuals.csv");
  // Read back by a CSV reader, the guarded name is whole.
  Diagnostics diagnostics;
  const testing::CsvTable individuals =
      testing::readCsv(files.at("individuals.csv"), "individuals.csv", diagnostics);
  ASSERT_EQ(individuals.rows.size(), 3u);
  EXPECT_EQ(individuals.rows[2].fields[3], "'=HYPERLINK(\"http://x\",\"a\")");
}

// A cell that a spreadsheet runs, even one that drops the spaces and quote
// marks before it; a number written as one is not.
bool startsFormula(const std::string& cell) {
  const std::size_t first = cell.find_first_not_of(" \"");
  if (first == std::string::npos || std::string_view("=+-@").find(cell[first]) == std::string_view::npos)
    return false;
  const std::size_t digits = cell.find_first_not_of("0123456789.", 1);
  return !(cell[0] == '-' && cell.size() > 1 && digits == std::string::npos);
}

TEST(CsvGuard, NoReadingOfTheFilesStartsACellWithAFormula) {
  const std::string settings =
      "name = \"Show;-2\"\n[teams]\ncounted = 1\n[[division]]\nid = \"d\"\n"
      "name = \"Division;@a\"\n";
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      settings, std::string(testing::placingHeader) + "1,Steers;=1+1,placing,1,ABC,5-5,\n",
      std::string(testing::contestantHeader) +
          "1,x;=cmd|' /C calc'!A0;,d,t;@x,member\n2,\"a;\"\"=b\"\";+c\",d,\"t,;-y\",member\n"
          "3,p; =q,d,,individual\n",
      std::string(testing::cardHeader) + "1,1,CBA\n2,1,ABC\n3,1,BAC\n"));
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const std::map<std::string, std::string> files = testing::csvFilesByName(scored.resolved);
  ASSERT_GT(files.size(), 5u);
  for (const auto& [file, text] : files) {
    for (const char separator : {',', ';', '\t'}) {
      for (const std::string& cell : cellsOf(text, separator))
        EXPECT_FALSE(startsFormula(cell)) << file << " split on '" << separator << "': " << cell;
    }
  }
  // Read as the files are written, each text is whole but for the quote
  // before each part that a reading could start a cell with.
  Diagnostics diagnostics;
  const testing::CsvTable individuals =
      testing::readCsv(files.at("individuals.csv"), "individuals.csv", diagnostics);
  ASSERT_EQ(individuals.rows.size(), 3u);
  std::vector<std::string> names;
  for (const testing::CsvRow& row : individuals.rows) names.push_back(row.fields[3] + " | " + row.fields[4]);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a;'\"=b\";'+c | t,;'-y", "p;' =q | ",
                                             "x;'=cmd|' /C calc'!A0; | t;'@x"}));
  EXPECT_NE(files.at("contest.csv").find("\n\"Show;'-2\","), std::string::npos) << files.at("contest.csv");
}

// The sum of a column's numbers over a table's rows of one kind.
Hundredths columnSum(const testing::TableCopy& table, std::size_t column, RowKind kind) {
  Hundredths sum = 0;
  for (std::size_t at = 0, row = 0; at < table.cells.size(); at += table.width(), ++row) {
    const testing::CellCopy& cell = table.cells[at + column];
    if (table.kindOf(row) == kind && cell.kind == Cell::Kind::hundredths) sum += cell.value;
  }
  return sum;
}

// The place of the column of that CSV name (or, with no CSV name, of that
// heading) among the table's.
std::size_t columnNamed(const testing::TableCopy& table, std::string_view name) {
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c].csvName == name || (table.columns[c].csvName.empty() && table.headings[c] == name))
      return c;
  }
  throw std::out_of_range("no column " + std::string(name));
}

RC_GTEST_PROP(SheetProperties, EachSheetsTotalsAreTheStandings, ()) {
  const testing::RandomContest random = testing::pickContest();
  const testing::Scored scored = testing::scoreFiles(testing::filesOf(random));
  const ReportWords words;
  const testing::BuiltReport standings = testing::builtReport(ReportName::standings, scored.resolved, words);
  const testing::BuiltReport teams = testing::builtReport(ReportName::teams, scored.resolved, words);
  const testing::BuiltReport sheets = testing::builtReport(ReportName::contestants, scored.resolved, words);
  const testing::BuiltReport teamSheets =
      testing::builtReport(ReportName::teamSheets, scored.resolved, words);
  // Per contestant number, the standings' placings, reasons, questions, total.
  std::map<long, std::array<Hundredths, 4>> standing;
  for (const testing::TableCopy& table : standings.tables) {
    const std::array<std::size_t, 4> columns{columnNamed(table, "placings"), columnNamed(table, "reasons"),
                                             columnNamed(table, "questions"), columnNamed(table, "total")};
    const std::size_t number = columnNamed(table, "contestant");
    for (std::size_t at = 0; at < table.cells.size(); at += table.width()) {
      std::array<Hundredths, 4>& figures = standing[table.cells[at + number].value];
      for (std::size_t f = 0; f < figures.size(); ++f) figures[f] = table.cells[at + columns[f]].value;
    }
  }
  RC_ASSERT(sheets.tables.size() == random.entries.size());
  for (const testing::TableCopy& sheet : sheets.tables) {
    const Hundredths placings = columnSum(sheet, columnNamed(sheet, "placings"), RowKind::main);
    const Hundredths reasons = columnSum(sheet, columnNamed(sheet, "reasons"), RowKind::main);
    const Hundredths questions = columnSum(sheet, columnNamed(sheet, "questions"), RowKind::main);
    const std::array<Hundredths, 4> expected = standing.at(std::stol(sheet.keys[1]));
    RC_ASSERT(placings == expected[0]);
    RC_ASSERT(reasons == expected[1]);
    RC_ASSERT(questions == expected[2]);
    RC_ASSERT(placings + reasons + questions == expected[3]);
  }
  // The team sheets in the order of the team standings' rows.
  std::vector<Hundredths> teamTotals;
  for (const testing::TableCopy& table : teams.tables) {
    const std::size_t total = columnNamed(table, "total");
    for (std::size_t at = 0, row = 0; at < table.cells.size(); at += table.width(), ++row) {
      if (table.kindOf(row) == RowKind::main) teamTotals.push_back(table.cells[at + total].value);
    }
  }
  // A team's sheet: its first table a sheet, the others continuing it; a
  // column per member between the class and the team's.
  std::size_t team = 0;
  for (std::size_t t = 0; t < teamSheets.tables.size(); ++t) {
    const testing::TableCopy& sheet = teamSheets.tables[t];
    if (t == 0) RC_ASSERT(sheet.kind == TableKind::sheet);
    if (t > 0 && sheet.kind == TableKind::sheet) ++team;
    RC_ASSERT(team < teamTotals.size());
    const std::size_t width = sheet.width();
    const std::size_t rows = sheet.cells.size() / width;
    const testing::CellCopy* total = &sheet.cells[(rows - 1) * width];
    RC_ASSERT(sheet.kindOf(rows - 1) == RowKind::sum);
    RC_ASSERT(total[width - 1].value == teamTotals[team]);
    RC_ASSERT(columnSum(sheet, width - 1, RowKind::main) == teamTotals[team]);
    for (std::size_t m = 1; m + 1 < width; ++m) {
      RC_ASSERT(columnSum(sheet, m, RowKind::main) == total[m].value);
      RC_ASSERT(total[m].value == standing.at(std::stol(sheet.headings[m]))[3]);
    }
  }
  RC_ASSERT(teamTotals.empty() || team + 1 == teamTotals.size());
}

// What a report says of itself before its first table (its parts, its
// lists of columns), from which the HTML page's contents and style come,
// is what its tables then show: the division tables begin the parts in
// order, each table has the report's columns or one of its lists, each
// list is first shown in its order, and every row is a cell per column.
RC_GTEST_PROP(ReportOutline, IsWhatTheTablesShow, ()) {
  const testing::RandomContest random = testing::pickContest();
  const testing::Scored scored = testing::scoreFiles(testing::filesOf(random));
  const ReportWords words;
  for (ReportName name : everyReport) {
    const Report report = buildReport(name, 1, scored.resolved, words);
    std::size_t parts = 0;
    std::size_t listsShown = 0;
    bool showsColumns = false;
    report.forEachTable([&](const Table& table) {
      if (table.kind == TableKind::division) {
        RC_ASSERT(table.part == parts);
        RC_ASSERT(table.heading == report.parts[parts].heading);
        ++parts;
      }
      if (table.columns == nullptr) return;
      RC_ASSERT(table.headings.empty() || table.headings.size() == table.columns->size());
      RC_ASSERT(table.cells.size() % table.columns->size() == 0);
      if (table.columns == &report.columns) {
        showsColumns = true;
        return;
      }
      std::size_t list = 0;
      while (list < report.columnLists.size() && &report.columnLists[list] != table.columns) ++list;
      RC_ASSERT(list < report.columnLists.size());
      // A team sheet has a list for each number of members up to the most a
      // team has, in that order, which some counts may leave unshown.
      if (name == ReportName::teamSheets) return;
      RC_ASSERT(list <= listsShown);
      if (list == listsShown) ++listsShown;
    });
    RC_ASSERT(parts == report.parts.size());
    RC_ASSERT(showsColumns == report.showsColumns);
    if (name != ReportName::teamSheets) RC_ASSERT(listsShown == report.columnLists.size());
  }
}

}  // namespace
}  // namespace placings::contest
