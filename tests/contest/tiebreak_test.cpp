// Ties on total broken by each step of each chain, and ties that survive
// the chain.
#include "contest/score/tiebreak.h"

#include <gtest/gtest.h>

#include "contest/report/report_labels.h"
#include "contest_builder.h"

namespace placings::contest {
namespace {

// P1 (cuts 1-1, reasons on 10) and P2 (cuts 1-2) of three animals, and two
// questions worth 5 each. Both profiles total 30 and differ in every part:
//   high  P1 10, P2 8 (placings 18), reasons 2, questions 10
//   low   P1 9, P2 10 (placings 19), reasons 6, questions 5
//   even  P1 10, P2 10 (placings 20), reasons 0, questions 10
// and a weak one that totals 11: P1 6, P2 4, reasons 1, questions 0.
const std::string classRows =
    "P1,Steers,placing,10,ABC,1-1,10\n"
    "P2,Lambs,placing,10,ABC,1-2,\n"
    "Q,Questions,questions,5,AB,,\n";

// Each profile fixes two things that have to agree: the answers in cardRows and the reasons score
// in reasonsRow. Changing one without the other moves the total off 30, and the tie that the step
// tests rest on is gone.
enum class Profile { high, low, even, weak };

// The three cards of one contestant. A placing loses the cut of each pair it turns round, and a
// question scores 5 or nothing.
std::string cardRows(long number, Profile profile) {
  const std::string n = std::to_string(number);
  switch (profile) {
    case Profile::high:
      // ACB turns round the lower pair of P2, whose cut is 2, so 10 - 2 = 8.
      return n + ",P1,ABC\n" + n + ",P2,ACB\n" + n + ",Q,AB\n";
    case Profile::low:
      // BAC turns round the upper pair of P1, whose cut is 1, leaving 9; AA has one of two
      // questions right, for 5.
      return n + ",P1,BAC\n" + n + ",P2,ABC\n" + n + ",Q,AA\n";
    case Profile::even:
      return n + ",P1,ABC\n" + n + ",P2,ABC\n" + n + ",Q,AB\n";
    case Profile::weak:
      // CBA turns round all three pairs: P1 loses 1 + 1 + 2 and keeps 6, P2 loses 1 + 2 + 3 and
      // keeps 4. BA misses both questions.
      return n + ",P1,CBA\n" + n + ",P2,CBA\n" + n + ",Q,BA\n";
  }
  // No enumerator gets here; the return keeps control from running off the end of a function that
  // returns a value.
  return {};
}

// Reasons are given on P1 alone, the class with a reasons scale. The even profile still gets a
// row, with a score of 0, rather than none.
std::string reasonsRow(long number, Profile profile) {
  // The last branch takes whatever is left, so a profile added to the enum scores 1 until it has a
  // branch of its own.
  const char* score = profile == Profile::high   ? "2"
                      : profile == Profile::low  ? "6"
                      : profile == Profile::even ? "0"
                                                 : "1";
  return std::to_string(number) + ",P1," + score + "\n";
}

// One contestant of a test. The team is empty for an individual, and the role goes into the CSV as
// written.
struct Person {
  long number;
  Profile profile;
  std::string team;
  const char* role;
};

// Contestants, cards and reasons are built from the same list, so nobody lacks a card or a score.
// All are put in division d, and rows keep the order of the list, which lets a test give people
// out of number order.
ContestFiles filesOf(const std::string& settings, const std::vector<Person>& people) {
  std::string contestants;
  std::string cards;
  std::string reasons;
  for (const Person& person : people) {
    contestants += std::to_string(person.number) + ",Name " + std::to_string(person.number) + ",d," +
                   person.team + "," + person.role + "\n";
    cards += cardRows(person.number, person.profile);
    reasons += reasonsRow(person.number, person.profile);
  }
  return testing::contestFiles(settings, classRows, contestants, cards, reasons);
}

// Shared by the individual and the team suite. The name becomes part of the test's name, where
// googletest takes no colon, so class:P1 needs a separate one.
struct StepCase {
  const char* name;
  const char* step;
  long winner;           // of contestants 1 (high) and 2 (low)
  const char* sentence;  // the CSV's tiebreak text of the winner
};

class IndividualStep : public ::testing::TestWithParam<StepCase> {};

// A chain of one step leaves that step alone to decide. Ranks 1 and 2 matter as much as the
// winner: contestant 1 would also come first in a shared rank, by number.
TEST_P(IndividualStep, DecidesATieOnTotal) {
  const StepCase& c = GetParam();
  const testing::Scored scored = testing::scoreFiles(
      filesOf(std::string("[tiebreak]\nindividuals = [\"") + c.step + "\"]",
              {{1, Profile::high, "", "individual"}, {2, Profile::low, "", "individual"}}));
  // A failure here stops the test with the messages, before results that errors may have left
  // empty are indexed.
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const auto& ranked = scored.resolved.divisions.at(0).individuals;
  ASSERT_EQ(ranked.size(), 2u);
  // Two hops lead to a number: the entry's item indexes the resolved contestants, and their
  // contestant field indexes the contest as read.
  const ContestantResult& first = scored.resolved.contestants[ranked[0].item];
  EXPECT_EQ(first.totals.total(), 3000);
  EXPECT_EQ(scored.contest.contestants[first.contestant].number, c.winner);
  EXPECT_EQ(ranked[0].rank, 1);
  EXPECT_EQ(ranked[1].rank, 2);
  // The separation sits on the upper of two neighbours and tells what parted it from the next, so
  // the last entry has nothing to tell.
  EXPECT_EQ(separationText(ranked[0].separation, scored.contest.settings.individualTieBreak), c.sentence);
  EXPECT_EQ(ranked[1].separation.kind, Separation::Kind::notTied);
}

// The winner's figure comes first. Placings leave reasons out: low has 9 + 10 = 19 against 10 + 8
// = 18.
INSTANTIATE_TEST_SUITE_P(Chain, IndividualStep,
                         ::testing::Values(StepCase{"reasons", "reasons", 2, "reasons 6 vs 2"},
                                           StepCase{"placings", "placings", 2, "placings 19 vs 18"},
                                           StepCase{"questions", "questions", 1, "questions 10 vs 5"},
                                           StepCase{"class_score", "class:P1", 1, "class:P1 10 vs 9"},
                                           StepCase{"another_class", "class:P2", 2, "class:P2 10 vs 8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both have 10 on questions, so reasons decide, 2 against 0. The winner is contestant 2, which
// number order alone would not give.
TEST(IndividualChain, AStepOnWhichTheTiedAreEqualPassesToTheNext) {
  const testing::Scored scored = testing::scoreFiles(
      filesOf("[tiebreak]\nindividuals = [\"questions\", \"reasons\"]",
              {{1, Profile::even, "", "individual"}, {2, Profile::high, "", "individual"}}));
  const auto& ranked = scored.resolved.divisions.at(0).individuals;
  EXPECT_EQ(scored.contest.contestants[scored.resolved.contestants[ranked[0].item].contestant].number, 2);
  EXPECT_EQ(separationText(ranked[0].separation, scored.contest.settings.individualTieBreak),
            "reasons 2 vs 0");
}

TEST(IndividualChain, ATieThatSurvivesTheChainSharesTheRankInNumberOrder) {
  const testing::Scored scored = testing::scoreFiles(filesOf(
      "[tiebreak]\nindividuals = [\"reasons\", \"placings\"]", {{9, Profile::weak, "", "individual"},
                                                                {7, Profile::low, "", "individual"},
                                                                {3, Profile::low, "", "individual"},
                                                                {10, Profile::high, "", "individual"}}));
  const auto& ranked = scored.resolved.divisions.at(0).individuals;
  std::vector<long> numbers;
  std::vector<long> ranks;
  for (const RankedEntry& entry : ranked) {
    numbers.push_back(scored.contest.contestants[scored.resolved.contestants[entry.item].contestant].number);
    ranks.push_back(entry.rank);
  }
  // Contestants 3 and 7 are equal in every part and come in number order, though 7 is listed
  // first. 10 loses to them on reasons, and 9 comes last on its total of 11 despite the lower
  // number.
  EXPECT_EQ(numbers, (std::vector<long>{3, 7, 10, 9}));
  // Two share rank 1, so the next rank is 3, not 2.
  EXPECT_EQ(ranks, (std::vector<long>{1, 1, 3, 4}));
  // Within a shared rank each entry still describes its own lower neighbour: 3 is tied with 7, 7
  // beats 10 on reasons, and 10 stands above 9 on total, which is no tie.
  EXPECT_EQ(ranked[0].separation.kind, Separation::Kind::tied);
  EXPECT_EQ(separationText(ranked[1].separation, scored.contest.settings.individualTieBreak),
            "reasons 6 vs 2");
  EXPECT_EQ(ranked[2].separation.kind, Separation::Kind::notTied);
}

// Contestant 2 is listed first, so finding 1 on top shows that number order is at work.
TEST(IndividualChain, AnEmptyChainLeavesEveryTieShared) {
  const testing::Scored scored = testing::scoreFiles(
      filesOf("", {{2, Profile::low, "", "individual"}, {1, Profile::high, "", "individual"}}));
  const auto& ranked = scored.resolved.divisions.at(0).individuals;
  EXPECT_EQ(ranked[0].rank, 1);
  EXPECT_EQ(ranked[1].rank, 1);
  EXPECT_EQ(scored.contest.contestants[scored.resolved.contestants[ranked[0].item].contestant].number, 1);
}

// Teams Alpha (two high members) and Beta (two low members), 2 counted,
// both 60; Alpha's alternate is weak, Beta has none.
std::vector<Person> twoTeams() {
  return {{1, Profile::high, "Alpha", "member"},
          {2, Profile::high, "Alpha", "member"},
          {3, Profile::weak, "Alpha", "alternate"},
          {4, Profile::low, "Beta", "member"},
          {5, Profile::low, "Beta", "member"}};
}

class TeamStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(TeamStep, DecidesATieOnTotal) {
  const StepCase& c = GetParam();
  const testing::Scored scored = testing::scoreFiles(
      filesOf(std::string("[teams]\ncounted = 2\n[tiebreak]\nteams = [\"") + c.step + "\"]", twoTeams()));
  ASSERT_EQ(scored.diagnostics.errorCount(), 0) << testing::messages(scored.diagnostics);
  const auto& ranked = scored.resolved.divisions.at(0).teams;
  ASSERT_EQ(ranked.size(), 2u);
  const TeamResult& first = scored.resolved.teams[ranked[0].item];
  EXPECT_EQ(first.totals.total(), 6000);
  // Here a winner of 1 stands for Alpha and 2 for Beta.
  EXPECT_EQ(first.name, c.winner == 1 ? "Alpha" : "Beta");
  EXPECT_EQ(ranked[1].rank, 2);
  EXPECT_EQ(separationText(ranked[0].separation, scored.contest.settings.teamTieBreak), c.sentence);
}

// Figures are sums over the two counted members: reasons 6 + 6 against 2 + 2, P2 10 + 10 against 8
// + 8. The alternate step compares a total instead, and a team without one shows a dash and loses
// to 11.
INSTANTIATE_TEST_SUITE_P(Chain, TeamStep,
                         ::testing::Values(StepCase{"reasons", "reasons", 2, "reasons 12 vs 4"},
                                           StepCase{"placings", "placings", 2, "placings 38 vs 36"},
                                           StepCase{"questions", "questions", 1, "questions 20 vs 10"},
                                           StepCase{"class_score", "class:P2", 2, "class:P2 20 vs 16"},
                                           StepCase{"alternate", "alternate", 1, "alternate 11 vs -"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha has two outside its count, 7 with 30 and the alternate 3 with 11, and the better one is
// compared: 30, not 11 or their sum. Beta's only one is the dropped 6, with 11.
TEST(TeamChain, ADroppedMemberCountsAsAnAlternate) {
  std::vector<Person> people = twoTeams();
  people.push_back({6, Profile::weak, "Beta", "member"});   // dropped: below the two counted
  people.push_back({7, Profile::high, "Alpha", "member"});  // Alpha counts 1 and 2 (number order), drops 7
  const testing::Scored scored =
      testing::scoreFiles(filesOf("[teams]\ncounted = 2\n[tiebreak]\nteams = [\"alternate\"]", people));
  const auto& ranked = scored.resolved.divisions.at(0).teams;
  const TeamResult& alpha = scored.resolved.teams[ranked[0].item];
  EXPECT_EQ(alpha.name, "Alpha");
  EXPECT_EQ(numbersOf(scored.resolved, alpha.counted), "1 2");
  EXPECT_EQ(numbersOf(scored.resolved, alpha.dropped), "7");
  EXPECT_EQ(separationText(ranked[0].separation, scored.contest.settings.teamTieBreak), "alternate 30 vs 11");
}

// Both teams have 60 and reasons of 12. Zulu is listed first and has the lower numbers, so Alpha
// can lead by name alone.
TEST(TeamChain, TeamsStillTiedShareTheRankInNameOrder) {
  const testing::Scored scored = testing::scoreFiles(filesOf(
      "[teams]\ncounted = 2\n[tiebreak]\nteams = [\"reasons\"]", {{1, Profile::low, "Zulu", "member"},
                                                                  {2, Profile::low, "Zulu", "member"},
                                                                  {3, Profile::low, "Alpha", "member"},
                                                                  {4, Profile::low, "Alpha", "member"}}));
  const auto& ranked = scored.resolved.divisions.at(0).teams;
  EXPECT_EQ(scored.resolved.teams[ranked[0].item].name, "Alpha");
  EXPECT_EQ(scored.resolved.teams[ranked[1].item].name, "Zulu");
  EXPECT_EQ(ranked[0].rank, 1);
  EXPECT_EQ(ranked[1].rank, 1);
  EXPECT_EQ(ranked[0].separation.kind, Separation::Kind::tied);
}

}  // namespace
}  // namespace placings::contest
