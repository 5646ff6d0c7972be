// The reports in each format: what each shows, the layout of the text
// tables, the CSV files' quoting, the HTML page's escaping, and the tie-break
// step on the winner's row.
#include "contest/report/reports.h"

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "contest/model/text.h"
#include "contest_builder.h"
#include "support/contest_reports.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

using testing::CsvRow;
using testing::CsvTable;
using testing::readCsv;

// One division of a class of 4 with reasons, one of 6 and a questions
// class; a long accented name, a name with a comma and quotes, a name with
// markup; a blank card, an invalid card and missing ones.
testing::Scored sampleContest() {
  // The tests below lean on these figures. Marie has 50 + 50 for placings, 45 for reasons and two
  // right answers at 2 points, 149. Smith has 47 (BACD swaps the pair whose cut is 3), 15, 40.5
  // and one right answer, 104.5. Bold has 0 for the blank card, 49 and 30, 79. Dan has 0 for AABD,
  // 50 and two right answers, 54. A changed card or cut moves the figures expected of the text,
  // the histograms and the CSV files alike.
  return testing::scoreFiles(
      testing::contestFiles("[teams]\ncounted = 2\n[tiebreak]\nindividuals = [\"reasons\"]",
                            "1,Steers,placing,50,ABCD,3-2-1,50\n"
                            "2,Ewes,placing,50,ABCDEF,1-1-1-1-1,\n"
                            "Q,Quiz,questions,2,AB,,\n",
                            "1,Marie-Éléonore de la Rochefoucauld-Liancourt,d,Red,member\n"
                            "2,\"Smith, \"\"Jo\"\"\",d,Red,member\n"
                            "3,<b>Bold</b> & Co,d,,individual\n"
                            "4,Dan,d,Red,member\n",
                            "1,1,ABCD\n1,2,ABCDEF\n1,Q,AB\n"
                            "2,1,BACD\n2,2,FEDCBA\n2,Q,AA\n"
                            "3,1,\n3,2,ABCDFE\n"
                            "4,1,AABD\n4,2,ABCDEF\n4,Q,AB\n",
                            "1,1,45\n2,1,40.5\n3,1,30\n"));
}

// Each search starts from the heading found before it, so the reports must come in this order and
// not merely be present.
TEST(TextReport, EightReportsOnePerPageInEightyColumns) {
  const testing::Scored scored = sampleContest();
  const std::string text = testing::textReport(scored.resolved);
  std::size_t at = 0;
  for (const char* heading :
       {"1. Individual standings", "2. Team standings", "3. Leaders (the first 5 places)", "4. Classes",
        "5. Placings given", "6. Contestant sheets", "7. Team sheets", "8. Awards"}) {
    // The newlines on both sides make the heading a line of its own; the same words within a
    // longer line do not count.
    const std::size_t found = text.find(std::string("\n") + heading + "\n", at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  // Form feeds separate the reports, so eight reports need seven.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 7);
  for (const std::string& line : linesOf(text)) {
    // Measured in display columns, not bytes: an accented letter takes two bytes in UTF-8 but one
    // column.
    EXPECT_LE(displayWidth(line), 79u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "'" << line << "'";
  }
}

// The columns sized to their cells: a long name whole wherever the line
// holds it, aligned by its display width, and cut only in the standings,
// whose nine columns cannot hold it, where the sheet's heading shows it
// whole; every status shown.
TEST(TextReport, NamesTakeTheRoomOfTheLineAndAreCutOnlyWhereItHasNone) {
  const testing::Scored scored = sampleContest();
  const std::vector<std::string> lines = linesOf(testing::textReport(scored.resolved));
  // Gives the first line with this prefix, so a prefix must be long enough to pass over earlier
  // tables that open a row the same way. "(none)" makes a missing line show up as a plain
  // mismatch.
  const auto lineStarting = [&](const std::string& start) {
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return std::string("(none)");
  };
  const std::string marie = "Marie-Éléonore de la Rochefoucauld-Liancourt";
  // Pairs of a prefix and the whole line expected for it. The runs of spaces follow from Marie's
  // name, which sets the name column of the class tables to 44: Dan's 3 letters leave 41 spaces
  // and one more before the card, 42. Bold's 16 characters leave 28, then come the separator, 4
  // for the blank card and 7 before a right-aligned 0, 40 in all. The longer prefix ending in "-"
  // passes over that row to reach Bold's missing card in the questions class.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"     1   1 Marie", "     1   1 Marie-Éléonore de la Rochefou~ Red       100      45         4   149"},
      {"    1 " + marie, "    1 " + marie + " ABCD      50      45"},
      {"    3 <b>Bold</b> & Co", "    3 <b>Bold</b> & Co" + std::string(40, ' ') + "0      30 blank"},
      {"    3 <b>Bold</b> & Co" + std::string(40, ' ') + "-",
       "    3 <b>Bold</b> & Co" + std::string(40, ' ') + "-" + std::string(9, ' ') + "missing"},
      {"    4 Dan" + std::string(42, ' ') + "AABD",
       "    4 Dan" + std::string(42, ' ') + "AABD       0 missing invalid"},
      {"1 " + marie + ",", "1 " + marie + ", division d, team Red (member)"},
      {"1 " + marie + " (", "1 " + marie + " (counted)"},
  };
  for (const auto& [start, line] : cases) EXPECT_EQ(lineStarting(start), line) << start;
}

// A name wider than the standings' usual 18 columns, whole where the line
// has the room; a sheet's heading wider than the page broken between words
// and underlined as wide as its widest line.
TEST(TextReport, ANameWholeWhereTheLineHoldsItAndALongHeadingBrokenBetweenWords) {
  // A contest of one contestant and one class, so the widths of the name and team columns depend
  // on the line passed in alone.
  const auto text = [](const std::string& contestant) {
    const testing::Scored scored = testing::scoreFiles(
        testing::contestFiles("", "1,Steers,placing,50,ABCD,3-2-1,\n", contestant + "\n", "1,1,ABCD\n"));
    return linesOf(testing::textReport(scored.resolved));
  };
  const std::vector<std::string> standings = text("1,Jean-Christophe Vanderhoeven,d,Linn,member");
  EXPECT_NE(std::find(standings.begin(), standings.end(),
                      "     1   1 Jean-Christophe Vanderhoeven Linn       50       0         0    50"),
            standings.end());

  const std::vector<std::string> sheet =
      text("1,Anne-Marie Christine Wilhelmina Montgomery-Worthington,d,Deschutes Valley South,member");
  // Up to "team" the heading takes 74 columns; "Deschutes" would bring it to 84, past the 79 a
  // line may have, so the break comes before it.
  const auto heading =
      std::find(sheet.begin(), sheet.end(),
                "1 Anne-Marie Christine Wilhelmina Montgomery-Worthington, division d, team");
  // Must stop the test here, as the lines after the heading are read through this iterator.
  ASSERT_NE(heading, sheet.end());
  EXPECT_EQ(heading[1], "Deschutes Valley South (member)");
  EXPECT_EQ(heading[2], std::string(heading[0].size(), '-'));
}

// A contest at the manual's limits: a placing class of 9 with cuts, scale
// and reasons of 1000000, an answer key of 1000, a selection of 32 animals,
// a grading on 1000000 and the longest contestant number. No number of the
// text is cut (a digit before the cut mark), and each total is there whole.
TEST(TextReport, NumbersAtTheManualsLimitsAreNeverCut) {
  const std::string key(1000, 'A');
  const std::string wrong(1000, 'B');
  const std::string cuts = "1000000-1000000-1000000-1000000-1000000-1000000-1000000-1000000";
  // Whole files with their own header lines, since the selection and grading classes need the
  // animals, grades and points columns. Nine animals take eight cuts.
  const std::string classes =
      "class,name,kind,scale,official,cuts,reasons_scale,animals,grades,points\n"
      "1,Steers,placing,1000000,ABCDEFGHI," +
      cuts + ",1000000,,,\n" + "Q,Quiz,questions,1000000," + key + ",,,,,\n" +
      "S,Select,selection,1000000,13579,,,123456789ABCDEFGHIJKLMNOPQRSTUVW,,\n"
      "G,Grade,grading,,L M S L,,,1234,S M L,1000000 0\n";
  std::string cards = "contestant,class,answer\n";
  // The first contestant gets everything wrong, the second everything right, the third only the
  // placing wrong. The first row spells out std::tuple because the type of the list is deduced
  // from it; the plain braced rows then convert to that type.
  for (const auto& [number, placing, answers, kept, grades] :
       {std::tuple{"999999999", "IHGFEDCBA", wrong, "2468", "S S L S"},
        {"2", "ABCDEFGHI", key, "13579", "L M S L"},
        {"3", "IHGFEDCBA", key, "13579", "L M S L"}}) {
    // The number is a character pointer here, so the sum has to start from a std::string.
    cards += std::string(number) + ",1," + placing + "\n" + number + ",Q," + answers + "\n" + number + ",S," +
             kept + "\n" + number + ",G," + grades + "\n";
  }
  const testing::Scored scored = testing::scoreFiles(testing::wholeFiles(
      "name = \"Limits\"\n[teams]\ncounted = 2\n[[division]]\nid = \"d\"\nname = \"Division\"\n", classes,
      "number,name,division,team,role\n999999999,Ann,d,Red,member\n2,Bea,d,Red,member\n3,Cy,d,Blue,member\n",
      cards, "contestant,class,score\n999999999,1,0\n2,1,1000000\n3,1,999999.99\n"));
  // Values at the limits must be accepted without an error; otherwise the checks below would run
  // on a contest that lacks some of them.
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const std::string text = testing::textReport(scored.resolved);
  for (const std::string& line : linesOf(text)) {
    // Looks at the character before every cut mark of the line. The test for position 0 comes
    // first, so that line[at - 1] is not read where nothing precedes the mark.
    for (std::size_t at = line.find('~'); at != std::string::npos; at = line.find('~', at + 1))
      EXPECT_TRUE(at == 0 || std::string_view("0123456789.,").find(line[at - 1]) == std::string_view::npos)
          << line;
  }
  ASSERT_EQ(scored.resolved.contestants.size(), 3u);
  for (const ContestantResult& result : scored.resolved.contestants) {
    // The space before and the newline after keep a total from matching inside a longer number.
    EXPECT_NE(text.find(" " + formatHundredths(result.totals.total()) + "\n"), std::string::npos)
        << formatHundredths(result.totals.total());
  }
  // A placing score may fall below zero. Reversing nine animals with every cut at 1000000 costs
  // 120 cuts (8 + 14 + 18 + 20 + 20 + 18 + 14 + 8), so 1000000 - 120000000 = -119000000, and the
  // other classes add nothing.
  EXPECT_EQ(formatHundredths(testing::resultOf(scored, 999999999).totals.total()), "-119000000");
}

TEST(TextReport, HistogramListsEveryPlacingOfFourAndOnlyThoseGivenOfSix) {
  const testing::Scored scored = sampleContest();
  const std::vector<Histogram> histograms = testing::histogramsOf(scored);
  // Only the two placing classes have a histogram; the questions class has none.
  ASSERT_EQ(histograms.size(), 2u);
  const Histogram& four = histograms[0];
  EXPECT_TRUE(four.everyPlacing);
  // Four animals have 4! = 24 placings, each with a row even where nobody gave it; six would have
  // 720.
  EXPECT_EQ(four.rows.size(), 24u);
  EXPECT_EQ(four.rows.front().score, 5000);
  EXPECT_EQ(four.rows.front().count, 1);
  EXPECT_EQ(four.rows.back().score, 3000);  // the reversed placing: 50 - 20
  long counted = 0;
  for (const HistogramRow& row : four.rows) counted += row.count;
  EXPECT_EQ(counted, 2) << "the blank and the invalid card are not placings";
  const Histogram& six = histograms[1];
  EXPECT_FALSE(six.everyPlacing);
  // Four cards but three rows: Marie and Dan both gave ABCDEF, Bold ABCDFE, Smith FEDCBA.
  ASSERT_EQ(six.rows.size(), 3u);
  EXPECT_EQ(joinIdentifiers(six.rows[0].placing), "ABCDEF");
  EXPECT_EQ(six.rows[0].count, 2);
  EXPECT_EQ(joinIdentifiers(six.rows[2].placing), "FEDCBA");
  // Reversing six animals with every cut at 1 costs 5 + 8 + 9 + 8 + 5 = 35 points; scores are held
  // in hundredths, hence 35 * 100.
  EXPECT_EQ(six.rows[2].score, 5000 - 35 * 100);
}

TEST(CsvReports, TheFilesAndColumnsReadBackWithTheirFigures) {
  const testing::Scored scored = sampleContest();
  const std::map<std::string, std::string> files = testing::csvFilesByName(scored.resolved);
  EXPECT_EQ(files.size(), 8u);
  Diagnostics diagnostics;
  const CsvTable individuals = readCsv(files.at("individuals.csv"), "individuals.csv", diagnostics);
  EXPECT_EQ(individuals.header,
            (std::vector<std::string>{"division", "rank", "contestant", "name", "team", "placings", "reasons",
                                      "questions", "total", "tiebreak"}));
  ASSERT_EQ(individuals.rows.size(), 4u);
  EXPECT_EQ(individuals.rows[0].fields,
            (std::vector<std::string>{"d", "1", "1", "Marie-Éléonore de la Rochefoucauld-Liancourt", "Red",
                                      "100", "45", "4", "149", ""}));
  EXPECT_EQ(individuals.rows[1].fields[3], "Smith, \"Jo\"") << "quoted and read back whole";
  // Covers the reading of individuals.csv, the one file parsed here; the others are searched as
  // raw text.
  EXPECT_EQ(diagnostics.errorCount(), 0);

  // A blank or invalid card scores 0, while a missing one leaves the score empty, so a reader of
  // the file can tell them apart.
  EXPECT_NE(files.at("classes.csv").find("1,3,,0,blank\n1,4,AABD,0,invalid\n"), std::string::npos);
  EXPECT_NE(files.at("classes.csv").find("Q,3,,,missing\n"), std::string::npos)
      << "a missing card has no score";
  // Red counts its best two, 149 + 104.5 = 253.5, and drops Dan's 54.
  EXPECT_EQ(files.at("teams.csv"),
            "division,rank,team,total,counted,dropped,tiebreak,alternates\nd,1,Red,253.5,1 2,4,,\n");
  EXPECT_NE(files.at("histogram.csv").find("2,ABCDEF,50,2\n"), std::string::npos);
  EXPECT_NE(
      files.at("leaders.csv").find("d,reasons,1,1,Marie-Éléonore de la Rochefoucauld-Liancourt,45,,,,Red\n"),
      std::string::npos);
}

TEST(HtmlReport, OneSelfContainedPageThatShowsNamesAsText) {
  const testing::Scored scored = sampleContest();
  const std::string html = testing::htmlReport(scored.resolved);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_NE(html.find("<meta name=\"viewport\""), std::string::npos);
  EXPECT_NE(html.find("@media print"), std::string::npos);
  // With no script, no src and only links to anchors, the page loads nothing through them and can
  // be opened from a single file.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);
  // Seven characters are just enough to hold href="# and so to show that the target is an anchor.
  for (std::size_t at = html.find("href="); at != std::string::npos; at = html.find("href=", at + 1))
    EXPECT_EQ(html.substr(at, 7), "href=\"#") << "a link within the page";
  // The raw tag must be absent as well as the escaped name present, since a page could hold the
  // name in both forms.
  EXPECT_EQ(html.find("<b>Bold"), std::string::npos);
  EXPECT_NE(html.find(">&lt;b&gt;Bold&lt;/b&gt; &amp; Co<"), std::string::npos);
  EXPECT_NE(html.find(">Smith, &quot;Jo&quot;<"), std::string::npos);
  std::size_t sections = 0;
  for (std::size_t at = html.find("<section class=\"report\""); at != std::string::npos;
       at = html.find("<section class=\"report\"", at + 1)) {
    ++sections;
  }
  EXPECT_EQ(sections, 8u);
  std::size_t at = 0;
  for (const char* heading :
       {"1. Individual standings", "2. Team standings", "3. Leaders (the first 5 places)", "4. Classes",
        "5. Placings given", "6. Contestant sheets", "7. Team sheets", "8. Awards"}) {
    const std::size_t found = html.find(std::string("<h2>") + heading + "</h2>", at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
}

// BAC swaps one pair whose cut is 1, which gives Ann 9 against Bob's 10; her reasons, 6 against 5,
// make up the difference and then win the tie.
TEST(TieBreakReports, EveryFormatNamesTheStepOnTheWinnersRow) {
  // Both total 15: 9 + 6 and 10 + 5; reasons decide.
  const testing::Scored scored = testing::scoreFiles(testing::contestFiles(
      "[tiebreak]\nindividuals = [\"reasons\"]", "1,Steers,placing,10,ABC,1-1,10\n",
      "1,Ann,d,,individual\n2,Bob,d,,individual\n", "1,1,BAC\n2,1,ABC\n", "1,1,6\n2,1,5\n"));
  const std::string text = testing::textReport(scored.resolved);
  const std::size_t row = text.find("     1     1 Ann");
  ASSERT_NE(row, std::string::npos) << text;
  // Steps past the end of Ann's row, so the comparison takes the line directly below it and the
  // note cannot stand elsewhere.
  const std::size_t nextLine = text.find('\n', row) + 1;
  EXPECT_EQ(text.substr(nextLine, text.find('\n', nextLine) - nextLine),
            "         tie-break with the next: reasons 6 vs 5");
  const std::string individuals = testing::csvFilesByName(scored.resolved).at("individuals.csv");
  // Both rows are matched together: the step is on Ann's, and Bob's ends with an empty tiebreak
  // field.
  EXPECT_NE(individuals.find("d,1,1,Ann,,9,6,0,15,reasons 6 vs 5\nd,2,2,Bob,,10,5,0,15,\n"),
            std::string::npos)
      << individuals;
  EXPECT_NE(testing::htmlReport(scored.resolved).find(">reasons 6 vs 5</td>"), std::string::npos);
}

}  // namespace
}  // namespace placings::contest
