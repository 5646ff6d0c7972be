// The scoring rules as named cases, the agreement with placings' own
// scoring on whole cuts, and properties over random contests.
#include "contest/score/scoring_rules.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>

#include "contest/model/text.h"
#include "contest_builder.h"
#include "random_contest.h"
#include "unit/class_builder.h"

namespace placings::contest {
namespace {

// One card scored as the contest scores it; no card at all is missing.
CardScore scoreCard(const ContestClass& contestClass, std::optional<std::string_view> answer) {
  // No card and an empty card part ways here: a null optional returns missing without building a
  // scorer, while an empty string goes on to CardScorer, which the table below expects to call it
  // blank.
  if (!answer) return {.status = CardStatus::missing};
  return CardScorer(contestClass).score(*answer);
}

// Cuts are in hundredths and in gap order, one fewer than the identifiers, and nothing here checks
// that count. The default scale of 5000 is 50 points. The official placing goes through
// splitIdentifiers, so both "ABCD" and "B1,B3,B2,B4" can be given.
ContestClass placingClass(const std::string& official, std::vector<Hundredths> cuts,
                          Hundredths scale = 5000) {
  ContestClass contestClass;
  contestClass.id = "1";
  contestClass.kind = ClassKind::placing;
  contestClass.scale = scale;
  contestClass.official = splitIdentifiers(official);
  contestClass.cuts = std::move(cuts);
  return contestClass;
}

// For a questions class the scale is what one question earns, not the whole class: the key "ABDCA"
// at 200 is worth 5 x 200 = 1000. The key is split by character, so a letter of several bytes is
// still one question.
ContestClass questionsClass(const std::string& key, Hundredths pointsEach) {
  ContestClass contestClass;
  contestClass.id = "Q";
  contestClass.kind = ClassKind::questions;
  contestClass.scale = pointsEach;
  contestClass.official = splitCharacters(key);
  return contestClass;
}

// The key is replaced after questionsClass has built the rest, because splitting by character
// would break "NG" into two questions. The flag has to go with it, as it tells the scorer that the
// key holds words.
ContestClass questionsInWords(const std::string& key, Hundredths pointsEach) {
  ContestClass contestClass = questionsClass("", pointsEach);
  contestClass.official = splitIdentifiers(key);
  contestClass.keyInWords = true;
  return contestClass;
}

// Rows fill this by position, so a new field or a changed order touches every row. The name
// becomes part of the test's name and must be unique, made of letters, digits and underscores.
struct CardCase {
  const char* name;
  ContestClass contestClass;
  const char* answer;  // nullptr: no card
  CardStatus status;
  Hundredths score;
};

class CardRule : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardRule, ScoresAsTheRuleSays) {
  const CardCase& c = GetParam();
  // The null test comes first because a string_view must not be built from a null pointer. Both
  // branches are spelled as optionals so that an empty text stays a card.
  const std::optional<std::string_view> answer =
      c.answer != nullptr ? std::optional<std::string_view>(c.answer) : std::nullopt;
  const CardScore score = scoreCard(c.contestClass, answer);
  EXPECT_EQ(score.status, c.status);
  EXPECT_EQ(score.score, c.score);
}

// Cuts 3-2-1 on a scale of 50: the gaps 1|2, 2|3 and 3|4 cost 3, 2 and 1.
const ContestClass fourWhole = placingClass("ABCD", {300, 200, 100});

// A pair the card inverts costs every cut between its two official places. For CBAD that is A-B 3,
// B-C 2 and A-C 3 + 2, so 50 - 10 = 40. Reversing all four crosses the gaps 3, 4 and 3 times: 9 +
// 8 + 3 = 20, leaving 30. There is no floor: CBA with two cuts of 2000 loses 8000 from 1000. The
// literals with \xA9 are broken in two because a following A to F would be read as part of the hex
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cards, CardRule,
    ::testing::Values(
        CardCase{"official_placing_earns_the_scale", fourWhole, "ABCD", CardStatus::ok, 5000},
        CardCase{"two_neighbour_swaps_cost_their_cuts", fourWhole, "BADC", CardStatus::ok, 4600},
        CardCase{"a_pair_across_gaps_costs_every_cut_between", fourWhole, "CBAD", CardStatus::ok, 4000},
        CardCase{"reversed_placing_costs_every_pair", fourWhole, "DCBA", CardStatus::ok, 3000},
        CardCase{"commas_between_identifiers", fourWhole, "A,B,D,C", CardStatus::ok, 4900},
        CardCase{"blanks_between_identifiers", fourWhole, "A B D C", CardStatus::ok, 4900},
        CardCase{"multi_character_identifiers", placingClass("B1,B3,B2,B4", {200, 250, 300}), "B3,B1,B2,B4",
                 CardStatus::ok, 4800},
        CardCase{"identifiers_of_one_case_are_read_in_the_other",
                 placingClass("B1,B3,B2,B4", {200, 250, 300}), "b1 b3 b2 b4", CardStatus::ok, 5000},
        CardCase{"cuts_in_hundredths_sum_exactly", placingClass("ABCD", {125, 10, 1}), "DCBA", CardStatus::ok,
                 5000 - (3 * 125 + 4 * 10 + 3 * 1)},
        CardCase{"cuts_larger_than_the_scale_go_below_zero", placingClass("ABC", {2000, 2000}, 1000), "CBA",
                 CardStatus::ok, 1000 - 8000},
        CardCase{"blank_card_scores_zero", fourWhole, "", CardStatus::blank, 0},
        CardCase{"identifier_twice_is_an_entry_error", fourWhole, "AACD", CardStatus::invalid, 0},
        CardCase{"unknown_identifier_is_an_entry_error", fourWhole, "ABCE", CardStatus::invalid, 0},
        CardCase{"too_few_identifiers_is_an_entry_error", fourWhole, "ABC", CardStatus::invalid, 0},
        CardCase{"too_many_identifiers_is_an_entry_error", fourWhole, "ABCDA", CardStatus::invalid, 0},
        CardCase{"letters_of_one_case_are_read_in_either_case", fourWhole, "abdc", CardStatus::ok, 4900},
        CardCase{"letters_of_both_cases_keep_their_case", placingClass("AaBb", {100, 100, 100}), "AABB",
                 CardStatus::invalid, 0},
        CardCase{"separated_by_dashes", fourWhole, "A-B-D-C", CardStatus::ok, 4900},
        CardCase{"separated_by_slashes", fourWhole, "A/B/D/C", CardStatus::ok, 4900},
        CardCase{"separated_by_blanks", fourWhole, "A B D C", CardStatus::ok, 4900},
        CardCase{"questions_read_in_either_case_and_separated", questionsClass("ABDCA", 200), "a-b-d-c-b",
                 CardStatus::ok, 800},
        CardCase{"no_card_is_missing_not_zero", fourWhole, nullptr, CardStatus::missing, 0},
        CardCase{"every_question_right", questionsClass("ABDCA", 200), "ABDCA", CardStatus::ok, 1000},
        CardCase{"each_answer_is_compared_at_its_position", questionsClass("ABDCA", 200), "BADCA",
                 CardStatus::ok, 600},
        CardCase{"fewer_answers_leave_the_rest_unanswered", questionsClass("ABDCA", 250), "ABD",
                 CardStatus::ok, 750},
        CardCase{"more_answers_than_questions_is_an_entry_error", questionsClass("ABDCA", 200), "ABDCAA",
                 CardStatus::invalid, 0},
        CardCase{"a_character_of_several_bytes_answers_one_question", questionsClass("ABDCA", 200),
                 "A\xC3\xA9\xC3\xA9"
                 "CA",
                 CardStatus::ok, 600},
        CardCase{"a_key_of_characters_of_several_bytes",
                 questionsClass("A\xC3\xA9"
                                "D",
                                200),
                 "A\xC3\xA9"
                 "E",
                 CardStatus::ok, 400},
        CardCase{"a_key_in_words_takes_words_of_any_case", questionsInWords("A B NG C", 200), "a b ng c",
                 CardStatus::ok, 800},
        CardCase{"a_key_in_words_of_mixed_case_ignores_case", questionsInWords("Yes No Loss", 100),
                 "yes NO loss", CardStatus::ok, 300},
        CardCase{"a_key_in_words_compares_each_word_at_its_position", questionsInWords("A B NG C", 200),
                 "A,B,C,C", CardStatus::ok, 600},
        CardCase{"a_key_in_words_with_fewer_answers", questionsInWords("A B NG C", 200), "A NG",
                 CardStatus::ok, 200},
        CardCase{"a_key_in_words_with_more_answers_is_an_entry_error", questionsInWords("A B NG C", 200),
                 "A B NG C D", CardStatus::invalid, 0},
        CardCase{"a_key_in_words_takes_letters_run_together_as_one_each", questionsInWords("A B C", 200),
                 "ABD", CardStatus::ok, 400},
        CardCase{"blank_questions_card", questionsClass("ABDCA", 200), "", CardStatus::blank, 0},
        CardCase{"absent_in_any_case_scores_zero", fourWhole, "Absent", CardStatus::absent, 0},
        CardCase{"absent_on_a_questions_card", questionsInWords("A B NG C", 200), "ABSENT",
                 CardStatus::absent, 0},
        CardCase{"absent_even_where_its_letters_are_the_identifiers",
                 placingClass("ABSENT", {100, 100, 100, 100, 100}), "absent", CardStatus::absent, 0},
        CardCase{"those_letters_separated_are_a_placing", placingClass("ABSENT", {100, 100, 100, 100, 100}),
                 "a b s e n t", CardStatus::ok, 5000},
        CardCase{"only_the_word_itself_is_absent", fourWhole, "absents", CardStatus::invalid, 0},
        CardCase{"no_questions_card", questionsClass("ABDCA", 200), nullptr, CardStatus::missing, 0}),
    [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// Both ends of the range are allowed, in hundredths, so 5000 is a full 50. The scale is set on a
// copy, which leaves fourWhole as a class with no reasons scale, where even a zero is refused.
TEST(ReasonsRule, AScoreFromZeroToTheReasonsScale) {
  ContestClass withReasons = fourWhole;
  withReasons.reasonsScale = 5000;
  EXPECT_TRUE(reasonsInRange(withReasons, 0));
  EXPECT_TRUE(reasonsInRange(withReasons, 5000));
  EXPECT_FALSE(reasonsInRange(withReasons, 5001));
  EXPECT_FALSE(reasonsInRange(withReasons, -1));
  EXPECT_FALSE(reasonsInRange(fourWhole, 0)) << "a class without reasons takes none";
}

// splitMembers cuts the list where it stands and does not sort: 7, 3, 5 stay in the order given,
// so the caller must pass the members ranked best first. With no limit everyone counts, and a list
// shorter than the limit is taken whole.
TEST(TeamRule, TheBestCountedMembersCountAndTheRestAreDropped) {
  const MemberSplit three = splitMembers({7, 3, 5, 1}, 3);
  EXPECT_EQ(three.counted, (std::vector<std::size_t>{7, 3, 5}));
  EXPECT_EQ(three.dropped, (std::vector<std::size_t>{1}));
  const MemberSplit all = splitMembers({7, 3, 5, 1}, std::nullopt);
  EXPECT_EQ(all.counted.size(), 4u);
  EXPECT_TRUE(all.dropped.empty());
  const MemberSplit fewer = splitMembers({7, 3}, 3);
  EXPECT_EQ(fewer.counted.size(), 2u);
}

// Every arrangement of classes of 3 to 7 with whole cuts scores the same
// here as in placings, whose single-precision rule is exact on them.
TEST(PlacingsAgreement, EveryPlacingOfAClassWithWholeCutsScoresTheSame) {
  // Each row is one class, with two to six cuts for three to seven animals. The cuts neither rise
  // nor fall steadily, and one is 0, so a swap across that gap must cost nothing.
  const std::vector<std::vector<long>> cutRows{
      {3, 2}, {3, 2, 5}, {1, 4, 2, 8}, {2, 0, 7, 1, 3}, {5, 1, 1, 6, 2, 4}};
  for (const std::vector<long>& cuts : cutRows) {
    const std::size_t n = cuts.size() + 1;
    std::vector<std::string> official;
    // Not in alphabetical order, so that the arrangements below start away from it.
    for (std::size_t i = 0; i < n; ++i)
      official.push_back(std::string(1, static_cast<char>('A' + (i + 1) % n)));
    // The same cuts are kept in two units: whole hundredths for the contest and single-precision
    // points for placings. A cut of 3 becomes 300 and 3.0.
    std::vector<Hundredths> cutsInHundredths;
    std::vector<Single> coefficients;
    for (long cut : cuts) {
      cutsInHundredths.push_back(cut * 100);
      coefficients.push_back(static_cast<Single>(cut));
    }
    // The scale of 10000 hundredths has to match the 100 points given to makeClass below.
    // Reversing the class of seven costs 168 points, so both sides must also agree below zero, at
    // -68.
    ContestClass contestClass = placingClass("", cutsInHundredths, 10000);
    contestClass.official = official;
    JudgingClass judgingClass = placings::testing::makeClass(100, coefficients, official);
    std::vector<std::string> answer = official;
    // next_permutation steps upward and returns false after the last arrangement, so the loop
    // reaches every one of them only if it starts from the sorted order.
    std::sort(answer.begin(), answer.end());
    long placings = 0;
    // This becomes n factorial, 5040 for seven animals. Comparing it with the number of cards
    // scored shows that no arrangement was left out.
    long every = 1;
    for (std::size_t k = 2; k <= n; ++k) every *= static_cast<long>(k);
    // The body runs before the first step, so the sorted arrangement is scored too.
    do {
      const Single expected = placings::testing::scoreOf(judgingClass, answer);
      const std::string card = joinIdentifiers(answer);
      // Exact equality holds because whole cuts give whole points, which single precision
      // represents exactly at this size. The assertion ends the test at the first mismatch rather
      // than reporting thousands.
      ASSERT_EQ(static_cast<Single>(scoreCard(contestClass, card).score) / 100, expected)
          << "class of " << n << ", answer " << joinIdentifiers(answer);
      ++placings;
    } while (std::next_permutation(answer.begin(), answer.end()));
    EXPECT_EQ(placings, every);
  }
}

using testing::filesOf;
using testing::pickContest;
using testing::RandomContest;

// The total of a contestant straight from the definitions: every pair of
// places p < q whose animals the answer inverts costs the cuts p to q - 1.
Hundredths expectedTotal(const RandomContest& contest, const RandomContest::Entry& entry) {
  // An answer lists animals by their official place, counted from 0. With cuts 300 and 200, the
  // answer 2, 0, 1 gives positionOf 1, 2, 0. The pairs 0-2 and 1-2 are inverted and cost 500 and
  // 200, so the class loses 700. This shares no code with the scorer, which is what makes the
  // comparison below worth having.
  Hundredths total = 0;
  for (std::size_t c = 0; c < contest.placingClasses.size(); ++c) {
    const auto& placing = contest.placingClasses[c];
    // Reasons are added before the card is looked at, since a contestant with a missing or blank
    // card still keeps the reasons score.
    if (placing.reasons) total += entry.reasons[c];
    if (!entry.answers[c] || entry.answers[c]->empty()) continue;
    const std::vector<int>& answer = *entry.answers[c];
    std::vector<std::size_t> positionOf(answer.size());
    for (std::size_t at = 0; at < answer.size(); ++at) positionOf[static_cast<std::size_t>(answer[at])] = at;
    Hundredths score = placing.scale;
    for (std::size_t p = 0; p < answer.size(); ++p) {
      for (std::size_t q = p + 1; q < answer.size(); ++q) {
        if (positionOf[p] > positionOf[q]) {
          for (std::size_t gap = p; gap < q; ++gap) score -= placing.cuts[gap];
        }
      }
    }
    total += score;
  }
  // The loop runs over the answers given, so questions left off the end earn nothing. It relies on
  // there being no more answers than the key has entries.
  if (entry.questions) {
    for (std::size_t i = 0; i < entry.questions->size(); ++i) {
      if ((*entry.questions)[i] == contest.key[i]) total += contest.pointsEach;
    }
  }
  return total;
}

// The files must load without errors first, or the totals would be compared on a contest that was
// not read as it was generated. Entry p is looked up as contestant number p + 1.
RC_GTEST_PROP(ContestProperties, TotalsEqualARecomputationFromTheCards, ()) {
  const RandomContest contest = pickContest();
  const testing::Scored scored = testing::scoreFiles(filesOf(contest));
  RC_ASSERT(scored.diagnostics.errorCount() == 0);
  for (std::size_t p = 0; p < contest.entries.size(); ++p) {
    const ContestantResult& result = testing::resultOf(scored, static_cast<long>(p + 1));
    RC_ASSERT(result.totals.total() == expectedTotal(contest, contest.entries[p]));
  }
}

// Only the totals are compared, not which members counted: when two members tie at the limit,
// either may count and the sum is the same.
RC_GTEST_PROP(ContestProperties, TeamsCountTheirBestMembersAndNeverMoreThanCounted, ()) {
  const RandomContest contest = pickContest();
  const testing::Scored scored = testing::scoreFiles(filesOf(contest));
  for (const TeamResult& team : scored.resolved.teams) {
    RC_ASSERT(static_cast<long>(team.counted.size()) <= contest.counted);
    std::vector<Hundredths> memberTotals;
    for (std::size_t p = 0; p < contest.entries.size(); ++p) {
      const auto& entry = contest.entries[p];
      // A negative team number means the contestant is in no team, and alternates are left out of
      // the sum. Teams are matched by name, so "T" and the number must agree with what filesOf
      // writes.
      if (entry.team >= 0 && "T" + std::to_string(entry.team) == team.name && !entry.alternate) {
        memberTotals.push_back(expectedTotal(contest, entry));
      }
    }
    // Sorting through reverse iterators puts the highest totals first, so cutting the list to the
    // limit keeps the best. The minimum stops resize from adding zeros to a team with fewer
    // members.
    std::sort(memberTotals.rbegin(), memberTotals.rend());
    memberTotals.resize(
        std::min<std::size_t>(memberTotals.size(), static_cast<std::size_t>(contest.counted)));
    RC_ASSERT(team.totals.total() ==
              std::accumulate(memberTotals.begin(), memberTotals.end(), Hundredths{0}));
  }
}

}  // namespace
}  // namespace placings::contest
