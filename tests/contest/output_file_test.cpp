// Reports reach their final names whole or not at all.
#include "contest/output/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/contest-output-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string folder_;
};

TEST_F(OutputFiles, WritesEveryFileWholeWithTheUsualMode) {
  const mode_t mask = umask(022);
  const std::string failure =
      writeFilesAtomically({{folder_ + "/a.csv", "one\n"}, {folder_ + "/b.csv", std::string(100000, 'x')}});
  umask(mask);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv"})) << "no temporary file is left";
  EXPECT_EQ(read(folder_ + "/a.csv"), "one\n");
  EXPECT_EQ(read(folder_ + "/b.csv").size(), 100000u);
  struct stat status {};
  ASSERT_EQ(stat((folder_ + "/a.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(OutputFiles, AFailureRenamesNothingAndLeavesNoTemporaryFile) {
  { std::ofstream(folder_ + "/a.csv") << "the report before\n"; }
  const std::string failure = writeFilesAtomically(
      {{folder_ + "/a.csv", "the new report\n"}, {folder_ + "/missing/b.csv", "cannot be written\n"}});
  EXPECT_EQ(failure, folder_ + "/missing/b.csv: No such file or directory");
  EXPECT_EQ(read(folder_ + "/a.csv"), "the report before\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv"}));
}

TEST_F(OutputFiles, AFolderInThePlaceOfAFileRenamesNone) {
  { std::ofstream(folder_ + "/a.csv") << "the report before\n"; }
  fs::create_directory(folder_ + "/b.csv");
  const std::string failure =
      writeFilesAtomically({{folder_ + "/a.csv", "the new report\n"}, {folder_ + "/b.csv", "a report\n"}});
  EXPECT_EQ(failure, folder_ + "/b.csv: Is a directory");
  EXPECT_EQ(read(folder_ + "/a.csv"), "the report before\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv"}));
}

// A name without a folder is written in the working folder, which is then
// the folder put on the disk after the rename.
TEST_F(OutputFiles, ANameWithoutAFolderIsWrittenInTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const std::string failure = writeFilesAtomically({{"report.txt", "the report\n"}});
  fs::current_path(before);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(read(folder_ + "/report.txt"), "the report\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"report.txt"}));
}

}  // namespace
}  // namespace placings::contest
