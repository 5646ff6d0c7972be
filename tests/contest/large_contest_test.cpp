// A contest of thousands of rows with errors at both ends of its large
// files: the messages, the rows and the standings come out in the order of
// the files and the numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "contest/report/reports.h"
#include "contest_builder.h"
#include "support/contest_reports.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

constexpr long people = 8000;

// Odd contestants swap the first two animals (the top cut, 3, lost); every
// contestant answers both questions right and gives reasons of 40. Errors
// stand at the start and at the end of both large files.
class LargeContest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string contestants;
    std::string cards = "1,9,ABCD\n";  // line 2: an unknown class
    std::string reasons = "1,1,51\n";  // line 2: above the scale
    for (long p = 1; p <= people; ++p) {
      const std::string number = std::to_string(p);
      contestants += number + ",Contestant " + number + ",d,T" + std::to_string((p - 1) / 4) + ",member\n";
      cards += number + ",1," + (p % 2 == 0 ? "ABCD" : "BACD") + "\n" + number + ",Q,AB\n";
      if (p > 1) reasons += number + ",1,40\n";
    }
    cards += "99999,1,ABCD\n5,1,ABCD\nx,Q,AB\n";
    reasons += "77777,1,40\n2,1,4.555\n";
    scored_ = testing::scoreFiles(testing::contestFiles(
        "[teams]\ncounted = 4", "1,Steers,placing,50,ABCD,3-2-1,50\nQ,Quiz,questions,2,AB,,\n", contestants,
        cards, reasons));
    files_ = testing::csvFilesByName(scored_.resolved);
  }

  testing::Scored scored_;
  std::map<std::string, std::string> files_;
};

TEST_F(LargeContest, MessagesStandInTheOrderOfTheFilesAndLines) {
  // Each message's line: the files' last rows follow 2 x 8000 cards and
  // 7999 reasons scores.
  const auto at = [](const char* file, long line) { return std::string(file) + ":" + std::to_string(line); };
  const long lastCard = 2 * people + 2;
  EXPECT_EQ(testing::messages(scored_.diagnostics),
            at("cards.csv", 2) + ": error: unknown class 9\n" + at("cards.csv", lastCard + 1) +
                ": error: unknown contestant 99999\n" + at("cards.csv", lastCard + 2) +
                ": error: a second card of contestant 5 for class 1 (the first is on line 11)\n" +
                at("cards.csv", lastCard + 3) + ": error: the contestant number 'x' is not a whole number\n" +
                at("reasons.csv", 2) + ": error: contestant 1, class 1: reasons 51 outside 0 to 50\n" +
                at("reasons.csv", people + 2) + ": error: unknown contestant 77777\n" +
                at("reasons.csv", people + 3) +
                ": error: the reasons score '4.555' is not a number with at most two decimals\n");
}

TEST_F(LargeContest, ClassRowsGoClassAfterClassInNumberOrder) {
  const std::vector<std::string> rows = linesOf(files_.at("classes.csv"));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * people + 1));
  EXPECT_EQ(rows[1], "1,1,BACD,47,ok");
  EXPECT_EQ(rows[2], "1,2,ABCD,50,ok");
  EXPECT_EQ(rows[people], "1,8000,ABCD,50,ok");
  EXPECT_EQ(rows[people + 1], "Q,1,AB,4,ok");
  EXPECT_EQ(rows[2 * people], "Q,8000,AB,4,ok");
}

TEST_F(LargeContest, TiesAreListedByNumberAndTeamsCountTheirBestMembers) {
  const std::vector<std::string> individuals = linesOf(files_.at("individuals.csv"));
  ASSERT_EQ(individuals.size(), static_cast<std::size_t>(people + 1));
  // Every even contestant totals 94 and shares the first place.
  EXPECT_EQ(individuals[1], "d,1,2,Contestant 2,T0,50,40,4,94,tied");
  EXPECT_EQ(individuals[people / 2], "d,1,8000,Contestant 8000,T1999,50,40,4,94,");
  EXPECT_EQ(individuals[people / 2 + 1], "d,4001,3,Contestant 3,T0,47,40,4,91,tied");
  // Contestant 1's reasons were refused, and count 0.
  EXPECT_EQ(individuals[people], "d,8000,1,Contestant 1,T0,47,0,4,51,");
  const std::vector<std::string> teams = linesOf(files_.at("teams.csv"));
  ASSERT_EQ(teams.size(), static_cast<std::size_t>(people / 4 + 1));
  EXPECT_EQ(teams[1], "d,1,T1,370,6 8 5 7,,tied,");
  EXPECT_EQ(teams.back(), "d,2000,T0,330,2 4 3 1,,,");
}

// A large CSV text: blank lines, rows of commas, CR LF ends and two rows on
// a line (a carriage return alone between them) keep the lines right, up
// to the line before a byte that is neither UTF-8 nor Windows-1252.
TEST(LargeCsv, ReadsInOrderWithTheLinesOfOneReading) {
  std::string text = "number,mark\n";
  std::vector<std::pair<long, std::string>> expected;
  long line = 2;
  for (long row = 1; row <= 60000; ++row) {
    const std::string number = std::to_string(row);
    switch (row % 1000) {
      case 1:
        text += "\n,,\n";
        line += 2;
        break;
      case 2:
        text += number + ",crlf\r\n";
        expected.emplace_back(line++, number);
        continue;
      case 3:
        // A CR alone ends a line as LF and CR LF do.
        text += number + ",first\r" + number + "b,second\n";
        expected.emplace_back(line++, number);
        expected.emplace_back(line++, number + "b");
        continue;
    }
    text += number + ",mark\n";
    expected.emplace_back(line++, number);
  }
  text += "\x81,after\n1,never read\n";
  Diagnostics diagnostics;
  const testing::CsvTable table = testing::readCsv(text, "big.csv", diagnostics);
  EXPECT_EQ(
      testing::messages(diagnostics),
      "big.csv:" + std::to_string(line) + ": error: the line is not UTF-8 text: \\x81 in '\\x81,after'\n");
  ASSERT_EQ(table.rows.size(), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    ASSERT_EQ(table.rows[r].line, expected[r].first) << "row " << r;
    ASSERT_EQ(table.rows[r].fields.at(0), expected[r].second) << "row " << r;
  }
}

}  // namespace
}  // namespace placings::contest
