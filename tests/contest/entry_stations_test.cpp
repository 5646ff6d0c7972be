// Several entry stations, each with its cards-NAME.csv and
// reasons-NAME.csv: a card entered at two stations alike is one card,
// confirmed; entered unlike, an error that names both places. Under double
// entry, what one station alone entered is listed, and results wait for it.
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
                      const std::string& annaReasons, const std::string& tomReasons) {
  ContestFiles files = testing::contestFiles(settings, steers, twoContestants, anna, annaReasons);
  files.cardsName = "cards-anna.csv";
  files.reasonsName = "reasons-anna.csv";
  files.moreCards.push_back({"cards-tom.csv", testing::cardHeader + tom});
  files.moreReasons.push_back({"reasons-tom.csv", testing::reasonsHeader + tomReasons});
  return files;
}

TEST(EntryStations, TheSameCardAtTwoStationsIsOneCard) {
  // Written differently but read alike: the same placing and score.
  const testing::Scored scored = testing::scoreFiles(
      stations(stationsSettings, "1,1,ABDC\n2,1,BACD\n", "1,1,a-b-d-c\n", "1,1,40\n", "1,1,40.00\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics), "");
  EXPECT_EQ(testing::resultOf(scored, 1).totals.total(), 4500 + 4000);
  EXPECT_EQ(scored.index.missingCards, 0);
}

TEST(EntryStations, DifferentEntriesOfOneCardNameBothPlaces) {
  const testing::Scored scored = testing::scoreFiles(stations(
      stationsSettings, "1,1,ABDC\n2,1,BACD\n2,1,BACD\n", "\n1,1,ABCD\n", "1,1,40\n", "2,1,30\n1,1,41\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards-anna.csv:4: error: a second card of contestant 2 for class 1 (the first is on line 3)\n"
            "cards-tom.csv:3: error: card 1 class 1 is ABCD here but ABDC at cards-anna.csv:2\n"
            "reasons-tom.csv:3: error: reasons 1 class 1 are 41 here but 40 at reasons-anna.csv:2\n");
}

TEST(EntryStations, AbsentAtBothStationsIsOneEntryAndAgainstAnAnswerAConflict) {
  const std::string settings = std::string(stationsSettings) + "\n[entry]\ndouble = true";
  const testing::Scored agreed =
      testing::scoreFiles(stations(settings, "1,1,ABDC\n2,1,Absent\n", "1,1,ABDC\n2,1,absent\n",
                                   "1,1,40\n2,1,ABSENT\n", "1,1,40\n2,1,absent\n"));
  EXPECT_EQ(testing::messages(agreed.diagnostics), "");
  EXPECT_EQ(agreed.index.singleEntries, 0);
  EXPECT_EQ(agreed.index.missingCards + agreed.index.missingReasons, 0);

  const testing::Scored conflicting = testing::scoreFiles(stations(
      settings, "1,1,ABDC\n2,1,absent\n", "1,1,ABDC\n2,1,BACD\n", "1,1,40\n2,1,absent\n", "1,1,40\n2,1,0\n"));
  EXPECT_EQ(conflicting.diagnostics.errorCount(), 2) << testing::messages(conflicting.diagnostics);
  const std::string messages = testing::messages(conflicting.diagnostics);
  EXPECT_NE(messages.find(
                "reasons-tom.csv:3: error: reasons 2 class 1 are 0 here but absent at reasons-anna.csv:3"),
            std::string::npos)
      << messages;
}

TEST(EntryStations, DoubleEntryListsWhatOneStationAloneEntered) {
  const testing::Scored scored =
      testing::scoreFiles(stations(std::string(stationsSettings) + "\n[entry]\ndouble = true",
                                   "1,1,ABDC\n2,1,BACD\n", "1,1,ABDC\n", "1,1,40\n2,1,30\n", "2,1,30\n"));
  EXPECT_EQ(testing::messages(scored.diagnostics),
            "cards-anna.csv:3: warning: card 2 class 1 is entered once\n"
            "reasons-anna.csv:2: warning: reasons 1 class 1 are entered once\n");
  EXPECT_EQ(scored.index.singleEntries, 2);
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
  EXPECT_NE(out.str().find(folder_ + "/reasons-anna.csv:3: warning: reasons 2 class 1 are entered once\n"),
            std::string::npos)
      << out.str();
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
