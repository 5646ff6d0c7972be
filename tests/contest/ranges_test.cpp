// Every value read within its stated range, so that no total can wrap:
// the largest values give exact totals (the sanitizer build checks that no
// sum overflows on the way), and values past them are errors, never a
// total.
#include <gtest/gtest.h>

#include "contest_builder.h"

namespace placings::contest {
namespace {

std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A team of the most counted members, each answering a key of the most
// answers at the largest points, and a placing card of nine animals wholly
// reversed under the largest cuts.
TEST(Ranges, TheLargestValuesGiveExactTotals) {
  constexpr long members = 1000;
  const std::string key = repeated("AB", 500);
  std::string contestants;
  std::string cards;
  std::string reasons;
  for (long p = 1; p <= members; ++p) {
    const std::string number = std::to_string(p);
    contestants += number + ",M" + number + ",d,T,member\n";
    cards += number + ",Q," + key + "\n" + number + ",1,987654321\n";
    reasons += number + ",1,1000000\n";
  }
  const testing::Scored scored = testing::scoreFiles(
      testing::contestFiles("[teams]\ncounted = 1000",
                            "1,Steers,placing,1000000,123456789,"
                            "1000000-1000000-1000000-1000000-1000000-1000000-1000000-1000000,1000000\n"
                            "Q,Quiz,questions,1000000," +
                                key + ",,\n",
                            contestants, cards, reasons));
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const Totals& one = testing::resultOf(scored, 1).totals;
  // 1000 answers at 10^6; 10^6 less the 120 gaps that the 36 pairs span, at 10^6 each.
  EXPECT_EQ(one.questions, Hundredths{1000} * 100'000'000);
  EXPECT_EQ(one.placings, Hundredths{100'000'000} - 120 * Hundredths{100'000'000});
  EXPECT_EQ(one.reasons, Hundredths{100'000'000});
  ASSERT_EQ(scored.resolved.teams.size(), 1u);
  EXPECT_EQ(scored.resolved.teams[0].counted.size(), static_cast<std::size_t>(members));
  EXPECT_EQ(scored.resolved.teams[0].totals.total(), members * one.total());
}

struct PastCase {
  const char* name;
  std::string classRows;
  std::string reasonsRows;
  std::string message;
};

// The fixture that once wrapped a team's total: a key of as many answers as
// a field may hold at 999999999.99 points; and each other value just past
// its range.
TEST(Ranges, AValuePastItsRangeIsAnErrorNotATotal) {
  const std::string key = repeated("A", 65536);
  const std::vector<PastCase> cases{
      {"key_of_65536_answers_at_1e9", "Q,Quiz,questions,999999999.99," + key + ",,\n", "",
       "classes.csv:2: error: class Q: the scale is 999999999.99, above 1000000\n"},
      {"key_of_65536_answers", "Q,Quiz,questions,1," + key + ",,\n", "",
       "classes.csv:2: error: class Q: the answer key has 65536 answers, more than 1000\n"},
      {"key_of_1001_answers", "Q,Quiz,questions,1," + repeated("A", 1001) + ",,\n", "",
       "classes.csv:2: error: class Q: the answer key has 1001 answers, more than 1000\n"},
      {"scale", "1,Steers,placing,1000000.01,1234,3-2-1,\n", "",
       "classes.csv:2: error: class 1: the scale is 1000000.01, above 1000000\n"},
      {"cut", "1,Steers,placing,50,1234,3-1000000.01-1,\n", "",
       "classes.csv:2: error: class 1: cut 2 is 1000000.01, above 1000000\n"},
      {"reasons_scale", "1,Steers,placing,50,1234,3-2-1,1000000.01\n", "",
       "classes.csv:2: error: class 1: the reasons scale is 1000000.01, above 1000000\n"},
      {"reasons_score", "1,Steers,placing,50,1234,3-2-1,1000000\n", "1,1,999999999.99\n",
       "reasons.csv:2: error: contestant 1, class 1: reasons 999999999.99 outside 0 to 1000000\n"},
      {"reasons_score_of_ten_digits", "1,Steers,placing,50,1234,3-2-1,1000000\n", "1,1,1234567890.5\n",
       "reasons.csv:2: error: the reasons score '1234567890.5' has more than 9 digits before its decimals\n"},
  };
  for (const PastCase& c : cases) {
    std::string contestants;
    for (int p = 1; p <= 1000; ++p)
      contestants += std::to_string(p) + ",M" + std::to_string(p) + ",d,T,member\n";
    const testing::Scored scored = testing::scoreFiles(
        testing::contestFiles("[teams]\ncounted = 1000", c.classRows, contestants, "", c.reasonsRows));
    EXPECT_EQ(testing::messages(scored.diagnostics), c.message) << c.name;
  }
}

// The most rows of a contest, and one more: 10^7 cards of a few bytes each.
// Under a sanitizer the rows would take minutes and gigabytes; its build
// leaves this case to the ordinary one.
TEST(Ranges, RowsPastTheMostOfAContestAreOneError) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "too large for a sanitizer's build";
#endif
  std::string cards = testing::cardHeader;
  cards.reserve(cards.size() + 6 * (mostRows + 1));
  for (std::size_t row = 0; row <= mostRows; ++row) cards += "1,1,\n";
  ContestFiles files = testing::contestFiles("", "", "", "");
  files.cards[0].text = std::move(cards);
  Diagnostics diagnostics;
  const Contest contest = readContest(files, diagnostics);
  EXPECT_EQ(contest.cards.rows.size(), mostRows);
  EXPECT_EQ(testing::messages(diagnostics),
            "cards.csv:10000002: error: more than 10000000 rows; a contest has at most that many\n");
}

}  // namespace
}  // namespace placings::contest
