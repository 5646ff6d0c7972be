// Several entry stations, each with its cards-NAME.csv and
// reasons-NAME.csv: a card entered at two stations alike is one card,
// confirmed; entered unlike, an error that names both places. Under double
// entry, what one station alone entered is listed, and results wait for it;
// check's summary tells how each station's entries agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/commands.h"
#include "contest_builder.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

const char* const stationsSettings = "[tiebreak]\nindividuals = [\"reasons\"]";
const char* const steers = "1,Steers,placing,50,ABCD,3-2-5,50\n";
const char* const twoContestants = "1,Ann,d,,individual\n2,Bob,d,,individual\n";

ContestFiles stations(const std::string& settings, const std::string& anna, const std::string& tom,
                      const std::string& annaReasons, const std::string& tomReasons,
                      const std::string& contestants = twoContestants) {
  ContestFiles files = testing::contestFiles(settings, steers, contestants, anna, annaReasons);
  files.cards[0].name = "cards-anna.csv";
  files.reasons[0].name = "reasons-anna.csv";
  files.cards.push_back({"cards-tom.csv", testing::cardHeader + tom});
  files.reasons.push_back({"reasons-tom.csv", testing::reasonsHeader + tomReasons});
  return files;
}

const std::string doubleEntry = std::string(stationsSettings) + "\n[entry]\ndouble = true";

TEST(EntryStations, TheSameCardAtTwoStationsIsOneCard) {
  // Written differently but read alike: the same placing and score.
  const testing::Scored scored = testing::scoreFiles(
      stations(stationsSettings, "1,1,ABDC\n2,1,BACD\n", "1,1,a-b-d-c\n", "1,1,40\n", "1,1,40.00\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics), "");
  EXPECT_EQ(testing::resultOf(scored, 1).totals.total(), 4500 + 4000);
  EXPECT_EQ(scored.index.missingCards, 0);
}

// Each disagreement is one error that names both places and both answers,
// a blank one said so; a card twice in one station's file, the second
// station's too, is an error that names both lines. Under double entry
// neither side of a disagreement is also entered once.
TEST(EntryStations, DifferentEntriesOfOneCardNameBothPlaces) {
  for (const std::string& settings : {std::string(stationsSettings), doubleEntry}) {
    const testing::Scored scored =
        testing::scoreFiles(stations(settings, "1,1,ABDC\n2,1,BACD\n2,1,BACD\n",
                                     "\n1,1,ABCD\n2,1,\n2,1,BACD\n", "1,1,40\n", "2,1,30\n1,1,41\n"));
    EXPECT_EQ(testing::messages(scored.diagnostics),
              "cards-anna.csv:4: error: a second card of contestant 2 for class 1 (the first is on line 3)\n"
              "cards-tom.csv:3: error: card 1 class 1 is ABCD here but ABDC at cards-anna.csv:2\n"
              "cards-tom.csv:4: error: card 2 class 1 is (blank) here but BACD at cards-anna.csv:3\n"
              "cards-tom.csv:5: error: a second card of contestant 2 for class 1 (the first is on line 4)\n"
              "reasons-tom.csv:3: error: reasons 1 class 1 are 41 here but 40 at reasons-anna.csv:2\n" +
                  std::string(settings == doubleEntry
                                  ? "reasons-tom.csv:2: warning: reasons 2 class 1 are entered once\n"
                                  : ""))
        << settings;
    EXPECT_EQ(scored.index.cards.entered(), 2);
    EXPECT_EQ(scored.index.cards.inConflict, 2);
    ASSERT_EQ(scored.index.cardsOfFile.size(), 2u);
    EXPECT_EQ(scored.index.cardsOfFile[1].entered(), 2) << "the card given twice is entered once";
    EXPECT_EQ(scored.index.cardsOfFile[1].inConflict, 2);
  }
}

TEST(EntryStations, AbsentAtBothStationsIsOneEntryAndAgainstAnAnswerAConflict) {
  const testing::Scored agreed =
      testing::scoreFiles(stations(doubleEntry, "1,1,ABDC\n2,1,Absent\n", "1,1,ABDC\n2,1,absent\n",
                                   "1,1,40\n2,1,ABSENT\n", "1,1,40\n2,1,absent\n"));
  EXPECT_EQ(testing::messages(agreed.diagnostics), "");
  EXPECT_EQ(agreed.index.singleEntries, 0);
  EXPECT_EQ(agreed.index.missingCards + agreed.index.missingReasons, 0);

  const testing::Scored conflicting =
      testing::scoreFiles(stations(doubleEntry, "1,1,ABDC\n2,1,absent\n", "1,1,ABDC\n2,1,BACD\n",
                                   "1,1,40\n2,1,absent\n", "1,1,40\n2,1,0\n"));
  EXPECT_EQ(conflicting.diagnostics.errorCount(), 2) << testing::messages(conflicting.diagnostics);
  const std::string messages = testing::messages(conflicting.diagnostics);
  EXPECT_NE(messages.find(
                "reasons-tom.csv:3: error: reasons 2 class 1 are 0 here but absent at reasons-anna.csv:3"),
            std::string::npos)
      << messages;
}

TEST(EntryStations, DoubleEntryListsWhatOneStationAloneEntered) {
  const testing::Scored scored = testing::scoreFiles(
      stations(doubleEntry, "1,1,ABDC\n2,1,BACD\n", "1,1,ABDC\n", "1,1,40\n2,1,30\n", "2,1,30\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards-anna.csv:3: warning: card 2 class 1 is entered once\n"
            "reasons-anna.csv:2: warning: reasons 1 class 1 are entered once\n");
  EXPECT_EQ(scored.index.singleEntries, 2);

  // A station's many are listed as one message.
  std::string contestants;
  std::string cards;
  for (int p = 1; p <= 6; ++p) {
    contestants += std::to_string(p) + ",C" + std::to_string(p) + ",d,,individual\n";
    cards += std::to_string(p) + ",1,ABCD\n";
  }
  const testing::Scored many =
      testing::scoreFiles(stations(doubleEntry, cards, "1,1,ABCD\n", "", "", contestants));
  EXPECT_EQ(testing::messages(many.diagnostics),
            "cards-anna.csv:3: warning: card 2 class 1 is entered once\n"
            "cards-anna.csv:4: warning: card 3 class 1 is entered once\n"
            "cards-anna.csv:5: warning: card 4 class 1 is entered once\n"
            "cards-anna.csv: warning: and 2 more lines like it (lines 6\u20137)\n");
}

// A station's file saved without its header row: one error at its line 1,
// with the header to put there, in the separator and the language of the
// other files; nothing follows from it, not even the other station's cards
// entered once.
TEST(EntryStations, AStationFileWithoutItsHeaderIsOneError) {
  ContestFiles files = stations(doubleEntry, "1,1,ABDC\n2,1,BACD\n", "", "", "");
  files.cards[1].text = "1,1,ABDC\n2,1,BACD\n";
  EXPECT_EQ(
      testing::messages(testing::scoreFiles(files).diagnostics),
      "cards-tom.csv:1: error: the header row is missing (the first line is data): put this line first: "
      "contestant,class,answer\n");

  const ContestFiles french{
      "name = \"Show\"\n[tiebreak]\nindividuals = [\"reasons\"]\n[entry]\ndouble = true\n[[division]]\n"
      "id = \"d\"\nname = \"D\"\n",
      "classe;nom;type;barème;officiel;écarts;raisons\n1;Steers;placing;50;ABCD;3-2-5;\n",
      "numéro;nom;division;équipe;rôle\n1;Ann;d;;individual\n2;Bob;d;;individual\n",
      {{"cards-anna.csv", "concurrent;classe;réponse\n1;1;ABDC\n2;1;BACD\n"},
       {"cards-tom.csv", "1;1;ABDC\n2;1;BACD\n"}}};
  EXPECT_EQ(
      testing::messages(testing::scoreFiles(french).diagnostics),
      "cards-tom.csv:1: error: the header row is missing (the first line is data): put this line first: "
      "concurrent;classe;réponse\n");
}

// From a folder: every station's files are read, the messages name them,
// and results wait for the single entries unless told not to.
class StationFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    write("contest.toml",
          "name = \"Show\"\n[tiebreak]\nindividuals = [\"reasons\"]\n[entry]\ndouble = true\n"
          "[[division]]\nid = \"d\"\nname = \"D\"\n");
    write("classes.csv", std::string(testing::placingHeader) + steers);
    write("contestants.csv", std::string(testing::contestantHeader) + twoContestants);
    write("cards-anna.csv", std::string(testing::cardHeader) + "1,1,ABDC\n2,1,BACD\n");
    write("cards-tom.csv", std::string(testing::cardHeader) + "1,1,ABDC\n2,1,BACD\n");
    write("reasons-anna.csv", std::string(testing::reasonsHeader) + "1,1,40\n2,1,30\n");
    write("reasons-tom.csv", std::string(testing::reasonsHeader) + "1,1,40\n");
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ + "/" + name) << text;
  }

  const placings::testing::ScratchFolder scratch_{"contest-stations"};
  const std::string folder_ = scratch_.path();
};

TEST_F(StationFolder, ResultsWaitForTheSingleEntries) {
  std::ostringstream out;
  EXPECT_EQ(runCheck(folder_, out), 0);
  // The summary counts the cards, then how each station's agree.
  EXPECT_EQ(out.str(), folder_ + "/reasons-anna.csv:3: warning: reasons 2 class 1 are entered once\n" +
                           folder_ +
                           ": 0 errors, 1 warning; 2 contestants, 1 class, 2 cards, 0 missing, 2 reasons "
                           "scores, 0 missing\n"
                           "  cards: 2 confirmed, 0 in conflict, 0 entered once\n"
                           "  cards-anna.csv: 2 entered, 2 confirmed, 0 in conflict, 0 entered once\n"
                           "  cards-tom.csv: 2 entered, 2 confirmed, 0 in conflict, 0 entered once\n"
                           "  reasons scores: 1 confirmed, 0 in conflict, 1 entered once\n"
                           "  reasons-anna.csv: 2 entered, 1 confirmed, 0 in conflict, 1 entered once\n"
                           "  reasons-tom.csv: 1 entered, 1 confirmed, 0 in conflict, 0 entered once\n");
  ResultsRequest request{folder_, ReportFormat::text, folder_ + "/results/report.txt", false};
  std::ostringstream errors;
  EXPECT_EQ(runResults(request, errors), 1);
  EXPECT_NE(
      errors.str().find("placings-contest: no results while 1 card or reasons score is entered once (or "
                        "give --accept-single-entry)\n"),
      std::string::npos)
      << errors.str();
  EXPECT_FALSE(fs::exists(folder_ + "/results"));
  request.acceptSingleEntry = true;
  EXPECT_EQ(runResults(request, errors), 0) << errors.str();
  EXPECT_TRUE(fs::exists(folder_ + "/results/report.txt"));

  write("reasons-tom.csv", std::string(testing::reasonsHeader) + "1,1,40\n2,1,30\n");
  std::ostringstream confirmed;
  request.acceptSingleEntry = false;
  EXPECT_EQ(runResults(request, confirmed), 0) << confirmed.str();
}

}  // namespace
}  // namespace placings::contest
