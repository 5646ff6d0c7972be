// results never writes over a file of the contest nor into its folder,
// however -o names them, puts a set of CSV reports only into a folder that
// holds nothing else, suggests a place it would take, and makes the
// folders of its -o path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "contest/commands.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[fs::relative(entry.path(), folder).string()] = placings::testing::readFile(entry.path());
  }
  return files;
}

// The example contest in county/ of a scratch folder that is the working
// folder, with a link to the folder and one to its cards.
class ReportPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    fs::current_path(scratch_);
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(runInit("county", out, errors), 0) << errors.str();
    fs::create_symlink("county", "linked");
    fs::create_symlink("county/cards.csv", "cards-link.csv");
    // A second entry station's cards, and a link to them from outside.
    fs::copy_file("county/cards.csv", "county/cards-tom.csv");
    fs::create_symlink("county/cards-tom.csv", "station-link.csv");
    contest_ = filesOf("county");
  }
  void TearDown() override { fs::current_path(before_); }

  // The exit status and the program's own messages of `results county` with
  // the format, -o and reports given (the contest's warnings and notes left
  // out).
  std::pair<int, std::string> results(ReportFormat format, const std::string& output,
                                      const std::vector<ReportName>& reports = {everyReport.begin(),
                                                                                everyReport.end()}) {
    ResultsRequest request;
    request.folder = "county";
    request.format = format;
    request.output = output;
    request.reports = reports;
    std::ostringstream errors;
    const int status = runResults(request, errors);
    std::istringstream lines(errors.str());
    std::string own;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("placings-contest: ", 0) == 0) own += line + "\n";
    }
    return {status, own};
  }

  const placings::testing::ScratchFolder scratchFolder_{"contest-place"};
  const std::string scratch_ = scratchFolder_.path();
  fs::path before_;
  std::map<std::string, std::string> contest_;
};

// Whether the scratch folder holds anything that a run left beside its
// reports.
bool holdsTemporaries(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".placings-contest-", 0) == 0 &&
        entry.path().filename() != ".placings-contest-set")
      return true;
  }
  return false;
}

TEST_F(ReportPlace, NeverOverAFileOfTheContestNorIntoItsFolder) {
  const struct {
    ReportFormat format;
    const char* output;
    std::string refusal;
    std::string suggestion;
  } refusals[] = {
      {ReportFormat::csv, "county", "county/classes.csv is a file of the contest and would be replaced",
       "county-results"},
      {ReportFormat::csv, "./county/", "./county/classes.csv is a file of the contest and would be replaced",
       "county-results"},
      {ReportFormat::csv, "linked", "linked/classes.csv is a file of the contest and would be replaced",
       "county-results"},
      {ReportFormat::text, "county/cards.csv",
       "county/cards.csv is a file of the contest and would be replaced", "county-results.txt"},
      {ReportFormat::html, "./county/../county/contest.toml",
       "./county/../county/contest.toml is a file of the contest and would be replaced",
       "county-results.html"},
      {ReportFormat::text, "cards-link.csv", "cards-link.csv is a file of the contest and would be replaced",
       "county-results.txt"},
      {ReportFormat::text, "station-link.csv",
       "station-link.csv is a file of the contest and would be replaced", "county-results.txt"},
      {ReportFormat::text, "county/report.txt", "county/report.txt is in the contest folder county",
       "report.txt"},
      {ReportFormat::html, "linked/report.html", "linked/report.html is in the contest folder county",
       "report.html"},
      {ReportFormat::text, "county/missing/../report.txt",
       "county/missing/../report.txt is in the contest folder county", "report.txt"},
      {ReportFormat::html, "county/results", "county/results is in the contest folder county", "results"},
      {ReportFormat::text, "county", "county is the contest folder", "county-results.txt"},
  };
  for (const auto& refusal : refusals) {
    EXPECT_EQ(results(refusal.format, refusal.output),
              std::make_pair(1, "placings-contest: " + refusal.refusal +
                                    "; write the reports elsewhere, as -o " + refusal.suggestion + "\n"));
    EXPECT_EQ(filesOf("county"), contest_) << "the contest's files are as they were, and nothing was added";
    EXPECT_EQ(results(refusal.format, refusal.suggestion), std::make_pair(0, std::string{}))
        << "the place suggested for " << refusal.output << " is taken";
  }
  EXPECT_FALSE(holdsTemporaries(scratch_));
}

// The suggestion passes over the places that the same rules refuse: a
// folder of the user's, and a folder where a file is to go.
TEST_F(ReportPlace, TheSuggestionIsAPlaceTheRulesTake) {
  fs::create_directories("county-results");
  { std::ofstream("county-results/notes.txt") << "the user's\n"; }
  fs::create_directories("results/old");
  EXPECT_EQ(
      results(ReportFormat::csv, "county"),
      std::make_pair(1, std::string("placings-contest: county/classes.csv is a file of the contest and would "
                                    "be replaced; write the reports elsewhere, as -o county-results-2\n")));
  EXPECT_EQ(
      results(ReportFormat::html, "county/results"),
      std::make_pair(1, std::string("placings-contest: county/results is in the contest folder county; write "
                                    "the reports elsewhere, as -o county-results.html\n")));
}

// A set of CSV reports replaces only a set: a copy of the contest folder, or
// a folder that holds anything of the user's beside the reports, is
// refused, naming the first such entry, and left as it was.
TEST_F(ReportPlace, ASetGoesOnlyWhereNothingOfTheUsersWouldBeLost) {
  fs::copy("county", "backup", fs::copy_options::recursive);
  const auto backup = filesOf("backup");
  EXPECT_EQ(
      results(ReportFormat::csv, "backup"),
      std::make_pair(1, std::string("placings-contest: backup holds cards-tom.csv, which no results run "
                                    "wrote; write the reports elsewhere, as -o county-results\n")));
  EXPECT_EQ(filesOf("backup"), backup);

  const struct {
    const char* what;
    std::function<void()> spoil;
    const char* entry;
  } spoils[] = {
      {"a file of the user's", [] { std::ofstream("out/sheets.csv.tmp-2026v2") << "the user's\n"; },
       "sheets.csv.tmp-2026v2"},
      {"a folder", [] { fs::create_directory("out/old"); }, "old"},
      {"a link in the place of a report",
       [] {
         std::ofstream("notes.txt") << "the user's\n";
         fs::remove("out/teams.csv");
         fs::create_symlink("../notes.txt", "out/teams.csv");
       },
       "teams.csv"},
      {"a mark rewritten", [] { std::ofstream("out/.placings-contest-set") << "notes\n"; },
       ".placings-contest-set"},
  };
  for (const auto& spoil : spoils) {
    fs::remove_all("out");
    ASSERT_EQ(results(ReportFormat::csv, "out"), std::make_pair(0, std::string{})) << spoil.what;
    spoil.spoil();
    const auto before = filesOf("out");
    EXPECT_EQ(results(ReportFormat::csv, "out"),
              std::make_pair(
                  1, "placings-contest: out holds " + std::string(spoil.entry) +
                         ", which no results run wrote; write the reports elsewhere, as -o county-results\n"))
        << spoil.what;
    EXPECT_EQ(filesOf("out"), before) << spoil.what;
  }
  EXPECT_FALSE(holdsTemporaries(scratch_));
  EXPECT_EQ(filesOf("county"), contest_);
}

// A run replaces the whole set: after a subset, the folder holds that
// run's reports and no other, each as the run writes it alone; nor does a
// report of another run go into it.
TEST_F(ReportPlace, ARunReplacesTheWholeSet) {
  ASSERT_EQ(results(ReportFormat::csv, "out"), std::make_pair(0, std::string{}));
  ASSERT_EQ(results(ReportFormat::csv, "alone", {ReportName::standings}), std::make_pair(0, std::string{}));
  EXPECT_EQ(results(ReportFormat::csv, "out", {ReportName::standings}), std::make_pair(0, std::string{}));
  const auto replaced = filesOf("out");
  EXPECT_EQ(replaced, filesOf("alone"));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : replaced) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{".placings-contest-set", "contest.csv", "individuals.csv"}));
  EXPECT_EQ(replaced.at(".placings-contest-set"),
            "placings-contest report set\ncontest.csv\nindividuals.csv\n");
  EXPECT_EQ(
      results(ReportFormat::html, "out/wall.html"),
      std::make_pair(1, std::string("placings-contest: out/wall.html is in out, a folder of CSV reports that "
                                    "holds one set and nothing else; write the reports elsewhere, as -o "
                                    "wall.html\n")));
  EXPECT_EQ(
      results(ReportFormat::csv, "out/more"),
      std::make_pair(1, std::string("placings-contest: out/more is in out, a folder of CSV reports that "
                                    "holds one set and nothing else; write the reports elsewhere, as -o "
                                    "more\n")));
  EXPECT_EQ(filesOf("out"), replaced);
  EXPECT_FALSE(holdsTemporaries(scratch_));
}

TEST_F(ReportPlace, OutputMakesTheFoldersOfItsPath) {
  EXPECT_EQ(results(ReportFormat::csv, "county/results"), std::make_pair(0, std::string{}));
  EXPECT_EQ(results(ReportFormat::csv, "season/2026/csv"), std::make_pair(0, std::string{}));
  EXPECT_EQ(results(ReportFormat::text, "season/2026/report.txt"), std::make_pair(0, std::string{}));
  // The heading, seven reports' files and the set's mark.
  EXPECT_EQ(filesOf("season/2026/csv").size(), 9u);
  EXPECT_TRUE(fs::is_regular_file("season/2026/report.txt"));
  EXPECT_EQ(filesOf("county/results").size(), 9u);
  std::map<std::string, std::string> contest = filesOf("county");
  for (auto at = contest.begin(); at != contest.end();)
    at = at->first.rfind("results/", 0) == 0 ? contest.erase(at) : ++at;
  EXPECT_EQ(contest, contest_);
  { std::ofstream("a-file") << "not a folder\n"; }
  EXPECT_EQ(results(ReportFormat::csv, "a-file/csv"),
            std::make_pair(1, std::string("placings-contest: a-file/csv: Not a directory\n")));
}

}  // namespace
}  // namespace placings::contest
