// results never writes over a file of the contest nor into its folder,
// however -o names them, and makes the folders of its -o path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "contest/commands.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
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
  // the format and -o given (the contest's warnings and notes left out).
  std::pair<int, std::string> results(ReportFormat format, const std::string& output) {
    ResultsRequest request;
    request.folder = "county";
    request.format = format;
    request.output = output;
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

TEST_F(ReportPlace, NeverOverAFileOfTheContestNorIntoItsFolder) {
  const std::string elsewhere = "write the reports elsewhere, as -o county/results\n";
  const struct {
    ReportFormat format;
    const char* output;
    std::string message;
  } refusals[] = {
      {ReportFormat::csv, "county", "county/classes.csv is a file of the contest and would be replaced; "},
      {ReportFormat::csv, "./county/",
       "./county/classes.csv is a file of the contest and would be replaced; "},
      {ReportFormat::csv, "linked", "linked/classes.csv is a file of the contest and would be replaced; "},
      {ReportFormat::text, "county/cards.csv",
       "county/cards.csv is a file of the contest and would be replaced; "},
      {ReportFormat::html, "./county/../county/contest.toml",
       "./county/../county/contest.toml is a file of the contest and would be replaced; "},
      {ReportFormat::text, "cards-link.csv",
       "cards-link.csv is a file of the contest and would be replaced; "},
      {ReportFormat::text, "county/report.txt", "county/report.txt is in the contest folder county; "},
      {ReportFormat::html, "linked/report.html", "linked/report.html is in the contest folder county; "},
      {ReportFormat::text, "county/missing/../report.txt",
       "county/missing/../report.txt is in the contest folder county; "},
      {ReportFormat::text, "county", "county is the contest folder; "},
  };
  for (const auto& refusal : refusals) {
    const auto [status, messages] = results(refusal.format, refusal.output);
    EXPECT_EQ(status, 1) << refusal.output;
    EXPECT_EQ(messages, "placings-contest: " + refusal.message + elsewhere) << refusal.output;
  }
  EXPECT_EQ(filesOf("county"), contest_) << "the contest's files are as they were, and nothing was added";
}

TEST_F(ReportPlace, OutputMakesTheFoldersOfItsPath) {
  EXPECT_EQ(results(ReportFormat::csv, "county/results"), std::make_pair(0, std::string{}));
  EXPECT_EQ(results(ReportFormat::csv, "season/2026/csv"), std::make_pair(0, std::string{}));
  EXPECT_EQ(results(ReportFormat::text, "season/2026/report.txt"), std::make_pair(0, std::string{}));
  EXPECT_EQ(filesOf("season/2026/csv").size(), 7u);
  EXPECT_TRUE(fs::is_regular_file("season/2026/report.txt"));
  EXPECT_EQ(filesOf("county/results").size(), 7u);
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
