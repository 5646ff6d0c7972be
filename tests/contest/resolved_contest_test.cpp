// The resolved contest holds what the files hold: each contestant's
// entries are the cards and reasons scores given, a class's card and
// reasons in one entry; each class lists its entries in number order; a
// class without a row from a contestant is missing there, and a class
// outside their division is none of theirs. Where stations enter the same
// cards, each file's entry is listed with its file, the first one counting.
#include "contest/score/resolved_contest.h"

#include <gtest/gtest.h>

#include "contest_builder.h"

namespace placings::contest {
namespace {

// Two divisions: "d" scored on every class, "j" on class 2 alone.
testing::Scored twoDivisions() {
  return testing::scoreFiles(testing::wholeFiles(
      "name = \"Test\"\n[[division]]\nid = \"d\"\n[[division]]\nid = \"j\"\nclasses = [\"2\"]\n",
      std::string(testing::placingHeader) +
          "1,Steers,placing,50,1234,3-2-1,50\n2,Lambs,placing,50,1234,3-2-1,\n",
      std::string(testing::contestantHeader) +
          "7,Ann,d,,individual\n3,Bob,d,,individual\n5,Cy,j,,individual\n",
      std::string(testing::cardHeader) + "7,1,1234\n7,2,2134\n5,2,1234\n",
      std::string(testing::reasonsHeader) + "7,1,40\n3,1,absent\n"));
}

TEST(ResolvedContest, EachContestantsEntriesAreTheCardsAndReasonsGiven) {
  const testing::Scored scored = twoDivisions();
  ASSERT_EQ(testing::messages(scored.diagnostics).find("error"), std::string::npos)
      << testing::messages(scored.diagnostics);
  const ResolvedContest& resolved = scored.resolved;
  // By number: 3, 5, 7.
  ASSERT_EQ(resolved.contestants.size(), 3u);
  const ContestantResult& bob = resolved.contestants[0];
  const ContestantResult& cy = resolved.contestants[1];
  const ContestantResult& ann = resolved.contestants[2];
  EXPECT_EQ(resolved.person(ann).number, 7u);

  // Ann: class 1's card and reasons in one entry, then class 2's card.
  ASSERT_EQ(resolved.entriesOf(ann).size(), 2u);
  const Entry& steers = resolved.entriesOf(ann)[0];
  EXPECT_EQ(steers.contestClass, 0u);
  EXPECT_EQ(steers.reasonsEntry, ReasonsEntry::scored);
  EXPECT_EQ(steers.reasons, 4000);
  EXPECT_EQ(resolved.classes[0].answers[steers.answer].written, "1234");
  EXPECT_EQ(resolved.entriesOf(ann)[1].reasonsEntry, ReasonsEntry::missing);
  EXPECT_EQ(ann.totals.placings, 5000 + 4700);
  EXPECT_EQ(ann.totals.reasons, 4000);

  // Bob: reasons written absent and no card; his class 2 is missing.
  ASSERT_EQ(resolved.entriesOf(bob).size(), 1u);
  EXPECT_EQ(resolved.entriesOf(bob)[0].answer, Entry::noCard);
  const ClassEntry absent = *resolved.classEntry(bob, 0);
  EXPECT_EQ(absent.card.status, CardStatus::missing);
  EXPECT_TRUE(absent.reasonsAbsent);
  EXPECT_EQ(absent.reasons, 0);
  const ClassEntry missing = *resolved.classEntry(bob, 1);
  EXPECT_EQ(missing.card.status, CardStatus::missing);
  EXPECT_FALSE(missing.reasons);

  // Cy's division takes class 2 alone.
  EXPECT_FALSE(resolved.classEntry(cy, 0));
  EXPECT_EQ(resolved.classEntry(cy, 1)->card.score, 5000);

  // Each class's entries, by number: class 1 Bob's and Ann's, class 2 Cy's
  // and Ann's.
  const auto numbersOf = [&](std::size_t contestClass) {
    std::vector<std::uint32_t> numbers;
    for (std::uint32_t e : resolved.classes[contestClass].entries)
      numbers.push_back(resolved.person(resolved.contestants[resolved.entries[e].contestant]).number);
    return numbers;
  };
  EXPECT_EQ(numbersOf(0), (std::vector<std::uint32_t>{3, 7}));
  EXPECT_EQ(numbersOf(1), (std::vector<std::uint32_t>{5, 7}));
  EXPECT_EQ(resolved.entries.size(), 4u) << "one entry a card or reasons score given, no more";
}

TEST(ResolvedContest, EachStationsEntryOfACardIsListedWithItsFile) {
  ContestFiles files = testing::contestFiles("", "1,Steers,placing,50,1234,3-2-1,50\n",
                                             "3,Bob,d,,individual\n7,Ann,d,,individual\n", "");
  files.cards = {{"cards-A.csv", std::string(testing::cardHeader) + "7,1,1234\n"},
                 {"cards-B.csv", std::string(testing::cardHeader) + "7,1,2134\n3,1,4321\n7,1,1243\n"},
                 {"cards-C.csv", std::string(testing::cardHeader) + "7,1,1234\n"}};
  files.reasons = {{"reasons-A.csv", std::string(testing::reasonsHeader) + "3,1,absent\n"},
                   {"reasons-B.csv", std::string(testing::reasonsHeader) + "3,1,41\n"}};
  const testing::Scored scored = testing::scoreFiles(files);
  const ResolvedContest& resolved = scored.resolved;
  const ContestantResult* bob = resolved.contestantOf(3);
  const ContestantResult* ann = resolved.contestantOf(7);
  ASSERT_TRUE(bob && ann);
  EXPECT_EQ(resolved.person(*ann).name, "Ann");
  EXPECT_EQ(resolved.contestantOf(5), nullptr);

  // Each file's card of Ann's, in the order of the files; B's second row of
  // it is no entry.
  const auto written = [&](const std::vector<FileEntry>& entries) {
    std::vector<std::string> texts;
    for (const FileEntry& given : entries) {
      texts.push_back(resolved.contest->cards.files[given.file] + " " +
                      std::string(resolved.classes[0].answers[given.entry->answer].written));
    }
    return texts;
  };
  EXPECT_EQ(written(resolved.cardsIn(*ann, 0)),
            (std::vector<std::string>{"cards-A.csv 1234", "cards-B.csv 2134", "cards-C.csv 1234"}));
  EXPECT_EQ(written(resolved.cardsIn(*bob, 0)), (std::vector<std::string>{"cards-B.csv 4321"}));
  // The first counts, once.
  EXPECT_EQ(ann->totals.placings, 5000);

  const std::vector<FileEntry> reasons = resolved.reasonsIn(*bob, 0);
  ASSERT_EQ(reasons.size(), 2u);
  EXPECT_EQ(resolved.contest->reasons.files[reasons[0].file], "reasons-A.csv");
  EXPECT_EQ(reasons[0].entry->reasonsEntry, ReasonsEntry::absent);
  EXPECT_EQ(resolved.contest->reasons.files[reasons[1].file], "reasons-B.csv");
  EXPECT_EQ(reasons[1].entry->reasons, 4100);
  EXPECT_EQ(bob->totals.reasons, 0);
  EXPECT_TRUE(resolved.reasonsIn(*ann, 0).empty());
}

}  // namespace
}  // namespace placings::contest
