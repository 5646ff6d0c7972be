// The reader: the CSV and TOML forms that spreadsheets and editors
// produce, each row with its line, and what it refuses.
#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include "contest/check/contest_check.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"
#include "contest_builder.h"
#include "support/csv_table.h"

namespace placings::contest {
namespace {

using testing::CsvRow;
using testing::CsvTable;
using testing::readCsv;

struct CsvCase {
  const char* name;
  const char* text;
  std::vector<long> lines;                     // of the rows read
  std::vector<std::vector<std::string>> rows;  // their fields
  const char* message;                         // the one message, if any
};

class CsvReading : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReading, ReadsRowsWithTheirLines) {
  const CsvCase& c = GetParam();
  Diagnostics diagnostics;
  const CsvTable table = readCsv(c.text, "cards.csv", diagnostics);
  std::vector<long> lines;
  std::vector<std::vector<std::string>> rows;
  for (const CsvRow& row : table.rows) {
    lines.push_back(row.line);
    rows.push_back(row.fields);
  }
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(rows, c.rows);
  EXPECT_EQ(testing::messages(diagnostics), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CsvReading,
    ::testing::Values(
        CsvCase{"plain", "a,b\n1,2\n3,4\n", {2, 3}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"crlf_and_no_final_line_end", "a,b\r\n1,2\r\n3,4", {2, 3}, {{"1", "2"}, {"3", "4"}}, ""},
        CsvCase{"byte_order_mark",
                "\xEF\xBB\xBF"
                "a,b\n1,2\n",
                {2},
                {{"1", "2"}},
                ""},
        CsvCase{"blank_lines_and_empty_rows_skipped",
                "a,b\n\n1,2\n , \n,\n3,4\n",
                {3, 6},
                {{"1", "2"}, {"3", "4"}},
                ""},
        CsvCase{"quoted_comma_and_doubled_quote",
                "a,b\n\"1,2\",\"say \"\"hi\"\"\"\n",
                {2},
                {{"1,2", "say \"hi\""}},
                ""},
        CsvCase{"line_break_inside_quotes_keeps_later_lines_right",
                "a,b\n\"x\ny\",1\n2,3\n",
                {2, 4},
                {{"x\ny", "1"}, {"2", "3"}},
                ""},
        CsvCase{"stray_quote",
                "a,b\n1,2\n3,x\"y\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: malformed CSV: error parsing data while strict checking enabled\n"},
        CsvCase{"unclosed_quote",
                "a,b\n1,2\n\"3,4\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: malformed CSV: a quoted field is not closed\n"},
        CsvCase{"not_utf8",
                "a,b\n1,2\n\xC3(,3\n",
                {2},
                {{"1", "2"}},
                "cards.csv:3: error: the line is not UTF-8 text\n"},
        CsvCase{"empty_file", "", {}, {}, "cards.csv:1: error: the header row is missing\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reader, AColumnMayStandAnywhereAndShortRowsReadAsEmpty) {
  Diagnostics diagnostics;
  const CardRows cards = readCards("answer,class,contestant\n2134,1,7\n,1,8\n", diagnostics);
  ASSERT_EQ(cards.rows.size(), 2u);
  EXPECT_EQ(cards.rows[0].contestant, 7u);
  EXPECT_EQ(cards.answerOf(cards.rows[0]), "2134");
  EXPECT_EQ(cards.rows[0].line, 2u);
  EXPECT_EQ(cards.answerOf(cards.rows[1]), "");
  EXPECT_EQ(diagnostics.errorCount(), 0);
}

TEST(Reader, ALargeCardsFileWithoutAColumnStillReportsItsFaultyText) {
  std::string text = "contestant,answer\n";
  for (int row = 0; row < 90000; ++row) text += std::to_string(row) + ",1234\n";
  text += "\xff\n";
  Diagnostics diagnostics;
  EXPECT_TRUE(readCards(text, diagnostics).rows.empty());
  EXPECT_EQ(testing::messages(diagnostics),
            "cards.csv:1: error: the header has no column 'class'\n"
            "cards.csv:90002: error: the line is not UTF-8 text\n");
}

TEST(Reader, ALargeCardsFileOfAHeaderAloneHasNoRows) {
  const std::string header = "contestant,class,answer," + std::string(std::size_t{1} << 20, 'x');
  for (const std::string& text : {header, header + "\n", header + "\r\n"}) {
    Diagnostics diagnostics;
    EXPECT_TRUE(readCards(text, diagnostics).rows.empty());
    EXPECT_EQ(diagnostics.errorCount(), 0);
    EXPECT_EQ(diagnostics.warningCount(), 1);
  }
}

TEST(Reader, ControlCharactersInNamesAreRefused) {
  Diagnostics diagnostics;
  TextStore texts;
  const std::vector<Contestant> people = readContestants(
      "number,name,division,team,role\n1,\"Ann\x1b[2J\",d,,individual\n2,\"Bo\nb\",d,,individual\n", texts,
      diagnostics);
  EXPECT_TRUE(people.empty());
  EXPECT_EQ(testing::messages(diagnostics),
            "contestants.csv:2: error: a field holds a control character or a line break\n"
            "contestants.csv:3: error: a field holds a control character or a line break\n");

  // Without quotes anywhere in the file, and with a CR LF line end.
  Diagnostics unquoted;
  const std::vector<Contestant> read = readContestants(
      "number,name,division,team,role\r\n1,Ann\x1b[2J,d,,individual\r\n2,Bob\tB,d,,individual\r\n3,Cy,d,,"
      "individual\r\n",
      texts, unquoted);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].name, "Cy");
  EXPECT_EQ(testing::messages(unquoted),
            "contestants.csv:2: error: a field holds a control character or a line break\n"
            "contestants.csv:3: error: a field holds a control character or a line break\n");
}

TEST(Reader, MessagesShowControlCharactersInsteadOfSendingThem) {
  Diagnostics diagnostics;
  readCards("contestant,class,answer,\x1b]0;title\x07\n", diagnostics);
  EXPECT_EQ(testing::messages(diagnostics),
            "cards.csv:1: warning: the column '\\x1b]0;title\\x07' is not used\n");

  Diagnostics checked;
  const Contest contest = readContest(
      testing::contestFiles("[tiebreak]\nindividuals = [\"class:\\u001b[2J\"]", "", "", ""), checked);
  checkContest(contest, checked);
  EXPECT_EQ(testing::messages(checked),
            "contest.toml:3: error: the tie-break step class:\\x1b[2J names an unknown class\n");
}

TEST(Reader, SettingsTakeDatesCountsAndIdentifiersInEitherForm) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  const Settings settings = readSettings(
      "name = \"Fair\"\ndate = 2026-05-16\n[teams]\ncounted = \"all\"\n[[division]]\nid = 4\nclasses = [1, "
      "\"Q\"]\n",
      divisions, diagnostics);
  EXPECT_EQ(testing::messages(diagnostics), "");
  EXPECT_EQ(settings.date, "2026-05-16");
  EXPECT_FALSE(settings.countedMembers.has_value());
  ASSERT_EQ(divisions.size(), 1u);
  EXPECT_EQ(divisions[0].id, "4");
  EXPECT_EQ(divisions[0].name, "4");
  EXPECT_EQ(divisions[0].classIds, (std::vector<std::string>{"1", "Q"}));
}

TEST(Reader, MalformedTomlIsOneErrorAtItsLine) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  readSettings("name = \"Fair\"\n\n[teams\ncounted = 3\n", divisions, diagnostics);
  const std::string text = testing::messages(diagnostics);
  EXPECT_EQ(text.rfind("contest.toml:3: error: malformed TOML: ", 0), 0u) << text;
  EXPECT_EQ(diagnostics.errorCount(), 1);
}

TEST(Reader, AContestWithoutDivisionsIsAnError) {
  Diagnostics diagnostics;
  std::vector<Division> divisions;
  readSettings("name = \"Fair\"\n", divisions, diagnostics);
  EXPECT_EQ(testing::messages(diagnostics), "contest.toml: error: no [[division]] is given\n");
}

}  // namespace
}  // namespace placings::contest
