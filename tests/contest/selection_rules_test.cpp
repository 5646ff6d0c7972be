// The rule of a selection (keep/cull) class as named cases, and its
// properties over random classes and cards.
#include "contest/score/selection_rules.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <numeric>

#include "contest/model/text.h"

namespace placings::contest {
namespace {

// The scale is earned for each animal classed as the officials did, kept or culled, so the default
// 100 is one point an animal. The kept identifiers must be among the animals.
ContestClass selectionClass(const std::string& animals, const std::string& kept, Hundredths scale = 100) {
  ContestClass contestClass;
  contestClass.id = "S";
  contestClass.kind = ClassKind::selection;
  contestClass.scale = scale;
  contestClass.animals = splitIdentifiers(animals);
  contestClass.official = splitIdentifiers(kept);
  return contestClass;
}

// The answer is always a text here, as these cases have no row without a card. The last field is
// written in the class's order, whatever order the card used.
struct SelectionCase {
  const char* name;
  ContestClass contestClass;
  const char* answer;
  CardStatus status;
  Hundredths score;
  const char* kept;  // the animals the card keeps, as the reports show them
};

class SelectionRule : public ::testing::TestWithParam<SelectionCase> {};

// The arrangement is checked beside the score because the two can differ in kind: a card with the
// wrong count scores 0 but still shows what it kept, while an invalid one shows nothing.
TEST_P(SelectionRule, ScoresAsTheRuleSays) {
  const SelectionCase& c = GetParam();
  const CardScore score = SelectionScorer(c.contestClass).score(c.answer);
  EXPECT_EQ(score.status, c.status);
  EXPECT_EQ(score.score, c.score);
  EXPECT_EQ(joinIdentifiers(animalsIn(c.contestClass, score.arrangement)), c.kept);
}

// Six animals, the officials keep A, C and E; a point each.
const ContestClass sixKeepThree = selectionClass("ABCDEF", "ACE");

// ACF wrongly culls E and wrongly keeps F, so four of six animals agree and earn 400. Keeping 1238
// against 1278 also misses two, and 6 x 125 = 750. AC agrees on five animals yet earns 0, because
// the count is tested before agreement can pay.
INSTANTIATE_TEST_SUITE_P(
    Cards, SelectionRule,
    ::testing::Values(
        SelectionCase{"perfect_card_earns_the_scale_for_every_animal", sixKeepThree, "ACE", CardStatus::ok,
                      600, "ACE"},
        SelectionCase{"the_kept_animals_in_any_order", sixKeepThree, "ECA", CardStatus::ok, 600, "ACE"},
        SelectionCase{"separated_by_commas_or_blanks", sixKeepThree, "E, A C", CardStatus::ok, 600, "ACE"},
        SelectionCase{"one_swap_misclassifies_two_animals", sixKeepThree, "ACF", CardStatus::ok, 400, "ACF"},
        SelectionCase{"keeping_every_culled_animal_earns_nothing", sixKeepThree, "BDF", CardStatus::ok, 0,
                      "BDF"},
        SelectionCase{"keeping_too_few_is_the_wrong_count", sixKeepThree, "AC", CardStatus::wrongCount, 0,
                      "AC"},
        SelectionCase{"keeping_too_many_is_the_wrong_count", sixKeepThree, "ACEF", CardStatus::wrongCount, 0,
                      "ACEF"},
        SelectionCase{"an_unknown_animal_is_an_entry_error", sixKeepThree, "ACG", CardStatus::invalid, 0, ""},
        SelectionCase{"an_animal_kept_twice_is_an_entry_error", sixKeepThree, "ACA", CardStatus::invalid, 0,
                      ""},
        SelectionCase{"blank_card_keeps_nothing", sixKeepThree, "", CardStatus::blank, 0, ""},
        SelectionCase{"letters_of_one_case_match_either_case", sixKeepThree, "ace", CardStatus::ok, 600,
                      "ACE"},
        SelectionCase{"identifiers_of_several_characters", selectionClass("101,102,103,104", "101,103", 250),
                      "103 101", CardStatus::ok, 1000, "101,103"},
        SelectionCase{"scale_in_hundredths", selectionClass("12345678", "1278", 125), "1238", CardStatus::ok,
                      750, "1238"}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// Misclassified animals are those in one set but not the other, so both the wrongly culled E and
// the wrongly kept F appear, in the class's order.
TEST(SelectionRule, TheOfficialSetAndTheMisclassifiedAnimals) {
  const SelectionScorer scorer(sixKeepThree);
  EXPECT_EQ(joinIdentifiers(animalsIn(sixKeepThree, scorer.officialKept())), "ACE");
  const CardScore card = scorer.score("ACF");
  EXPECT_EQ(joinIdentifiers(animalsIn(sixKeepThree, misclassified(card.arrangement, scorer.officialKept()))),
            "EF");
}

// A random selection class of numbered animals and a card for it, the
// sets kept as flags for an independent count.
struct RandomSelection {
  // Both flag lists are indexed by the animal's position in the class, and animal a carries the
  // identifier 100 + a.
  ContestClass contestClass;
  std::vector<bool> officialKeeps;
  std::vector<bool> cardKeeps;
  std::string card;
};

// This shuffles the positions and flags the first count of them, so exactly that many distinct
// animals are kept. The count must not exceed the number of animals. The upper bound of inRange is
// excluded, hence i + 1 to let an animal stay in place.
std::vector<bool> pickSubset(int animals, int count) {
  std::vector<int> order(static_cast<std::size_t>(animals));
  std::iota(order.begin(), order.end(), 0);
  for (int i = animals - 1; i > 0; --i) std::swap(order[i], order[*rc::gen::inRange(0, i + 1)]);
  std::vector<bool> kept(static_cast<std::size_t>(animals), false);
  for (int i = 0; i < count; ++i) kept[static_cast<std::size_t>(order[i])] = true;
  return kept;
}

// Classes have 2 to 32 animals, and the officials keep at least one and cull at least one.
RandomSelection pickSelection(bool rightCount) {
  RandomSelection s;
  const int animals = *rc::gen::inRange(2, 33);
  const int keep = *rc::gen::inRange(1, animals);
  s.officialKeeps = pickSubset(animals, keep);
  // A wrong count is drawn from 1 up to every animal. Zero is left out because an empty card would
  // be blank, not a wrong count. A choice always remains: with two animals and one kept, the card
  // keeps two.
  const int cardKeep =
      rightCount ? keep
                 : *rc::gen::suchThat(rc::gen::inRange(1, animals + 1), [&](int n) { return n != keep; });
  s.cardKeeps = pickSubset(animals, cardKeep);
  std::vector<std::string> animalList;
  std::vector<std::string> kept;
  const std::string separator = *rc::gen::element<std::string>(" ", ",", ", ");
  for (int a = 0; a < animals; ++a) {
    const std::string id = std::to_string(100 + a);
    animalList.push_back(id);
    if (s.officialKeeps[static_cast<std::size_t>(a)]) kept.push_back(id);
    // The card lists its animals from the last, so never in the class's order.
    if (s.cardKeeps[static_cast<std::size_t>(a)]) s.card = id + (s.card.empty() ? "" : separator) + s.card;
  }
  // The lists are assigned directly, as they are already split. The scale runs from 1 to 100000
  // hundredths.
  s.contestClass = selectionClass("", "", *rc::gen::inRange(1, 100001));
  s.contestClass.animals = animalList;
  s.contestClass.official = kept;
  return s;
}

// Both sides keep the same number, so each animal wrongly kept is matched by one wrongly culled,
// and the misses come in pairs. The expected score is counted from the flags, not from the
// scorer's own sets.
RC_GTEST_PROP(SelectionProperties, ARightCountCardMisclassifiesAnEvenNumberAndScoresTheAgreed, ()) {
  const RandomSelection s = pickSelection(true);
  long misclassifiedAnimals = 0;
  for (std::size_t a = 0; a < s.officialKeeps.size(); ++a) {
    if (s.officialKeeps[a] != s.cardKeeps[a]) ++misclassifiedAnimals;
  }
  RC_ASSERT(misclassifiedAnimals % 2 == 0);
  const CardScore score = SelectionScorer(s.contestClass).score(s.card);
  RC_ASSERT(score.status == CardStatus::ok);
  RC_ASSERT(score.score ==
            s.contestClass.scale * (static_cast<Hundredths>(s.officialKeeps.size()) - misclassifiedAnimals));
}

// The status is checked as well as the zero, because a card with the right count that misses every
// animal also scores 0 but is ok.
RC_GTEST_PROP(SelectionProperties, AWrongCountCardScoresZero, ()) {
  const RandomSelection s = pickSelection(false);
  const CardScore score = SelectionScorer(s.contestClass).score(s.card);
  RC_ASSERT(score.status == CardStatus::wrongCount);
  RC_ASSERT(score.score == 0);
}

}  // namespace
}  // namespace placings::contest
