// Reports reach their final names whole or not at all.
#include "contest/output/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;
using placings::testing::readFile;

class OutputFiles : public ::testing::Test {
 protected:
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

  const placings::testing::ScratchFolder scratch_{"contest-output"};
  const std::string folder_ = scratch_.path();
};

TEST_F(OutputFiles, WritesEveryFileWholeWithTheUsualMode) {
  const mode_t mask = umask(022);
  const std::string failure =
      writeFilesAtomically({{folder_ + "/a.csv", "one\n"}, {folder_ + "/b.csv", std::string(100000, 'x')}});
  umask(mask);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv"})) << "no temporary file is left";
  EXPECT_EQ(readFile(folder_ + "/a.csv"), "one\n");
  EXPECT_EQ(readFile(folder_ + "/b.csv").size(), 100000u);
  struct stat status {};
  ASSERT_EQ(stat((folder_ + "/a.csv").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(OutputFiles, AFailureRenamesNothingAndLeavesNoTemporaryFile) {
  { std::ofstream(folder_ + "/a.csv") << "the report before\n"; }
  const std::string failure = writeFilesAtomically(
      {{folder_ + "/a.csv", "the new report\n"}, {folder_ + "/missing/b.csv", "cannot be written\n"}});
  EXPECT_EQ(failure, folder_ + "/missing/b.csv: No such file or directory");
  EXPECT_EQ(readFile(folder_ + "/a.csv"), "the report before\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv"}));
}

TEST_F(OutputFiles, AFolderInThePlaceOfAFileRenamesNone) {
  { std::ofstream(folder_ + "/a.csv") << "the report before\n"; }
  fs::create_directory(folder_ + "/b.csv");
  const std::string failure =
      writeFilesAtomically({{folder_ + "/a.csv", "the new report\n"}, {folder_ + "/b.csv", "a report\n"}});
  EXPECT_EQ(failure, folder_ + "/b.csv: Is a directory");
  EXPECT_EQ(readFile(folder_ + "/a.csv"), "the report before\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.csv", "b.csv"}));
}

TEST_F(OutputFiles, AReplacedFileKeepsItsMode) {
  const mode_t mask = umask(022);
  for (const mode_t mode : {0600, 0640, 0664}) {
    const std::string path = folder_ + "/report.txt";
    { std::ofstream(path) << "the report before\n"; }
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    EXPECT_EQ(writeFilesAtomically({{path, "the new report\n"}}), "");
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode);
    EXPECT_EQ(readFile(path), "the new report\n");
  }
  umask(mask);
}

// A run killed while writing leaves its temporary file, which the next run
// in the same folder removes; a file that a live run holds, and the user's
// files, however near their names, stay. The run is killed outright, as by
// SIGKILL, by the signal of a file grown past its size limit, which no
// handler takes.
TEST_F(OutputFiles, TheNextRunRemovesWhatAKilledRunLeft) {
  const std::string path = folder_ + "/report.txt";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit small{16, 16};
    setrlimit(RLIMIT_FSIZE, &small);
    writeFilesAtomically({{path, std::string(4096, 'x')}});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  std::vector<std::string> left = names();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind(".placings-contest-", 0), 0u);

  const std::string held = folder_ + "/.placings-contest-Held01";
  const std::vector<std::string> users{"report.txt.tmp-abc123",     "report.txt.tmp-backup",
                                       "sheets.csv.tmp-2026v2",     ".placings-contest-abc12",
                                       ".placings-contest-abc1234", ".placings-contest-ab.123"};
  for (const std::string& name : users) std::ofstream(folder_ + "/" + name) << "the user's\n";
  const int holder = open(held.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_EQ(writeFilesAtomically({{path, "the report\n"}}), "");
  close(holder);
  std::vector<std::string> expected = users;
  expected.push_back("report.txt");
  expected.push_back(".placings-contest-Held01");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(readFile(path), "the report\n");
  for (const std::string& name : users) EXPECT_EQ(readFile(folder_ + "/" + name), "the user's\n") << name;
}

// A run that replaces a set of reports holds the lock of the folder that
// holds the set from before it makes its new set's folder until it has
// removed the old one: meanwhile a file written beside leaves every folder
// there alone, though it looks like a leftover (a folder just made, not yet
// locked; an old set exchanged out, not yet removed), and still removes a
// killed run's temporary file. Once no run holds the folder, a killed run's
// folders go too.
TEST_F(OutputFiles, LeftoverFoldersGoOnlyOnceNoRunReplacesASetBeside) {
  const std::string made = folder_ + "/.placings-contest-n3W5et";
  const std::string exchanged = folder_ + "/.placings-contest-oLd5et";
  const std::string killed = folder_ + "/.placings-contest-kiLLed";
  ASSERT_TRUE(fs::create_directory(made));
  ASSERT_TRUE(fs::create_directory(exchanged));
  std::ofstream(exchanged + "/.placings-contest-set") << "placings-contest report set\nteams.csv\n";
  std::ofstream(exchanged + "/teams.csv") << "rank\n";
  std::ofstream(killed) << "a killed run's page";
  const int replacing = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(replacing, 0);
  ASSERT_EQ(flock(replacing, LOCK_EX), 0);
  const std::string page = folder_ + "/results.html";
  EXPECT_EQ(writeFilesAtomically({{page, "<p>one</p>\n"}}), "");
  EXPECT_EQ(names(), (std::vector<std::string>{".placings-contest-n3W5et", ".placings-contest-oLd5et",
                                               "results.html"}));
  close(replacing);
  EXPECT_EQ(writeFilesAtomically({{page, "<p>two</p>\n"}}), "");
  EXPECT_EQ(names(), (std::vector<std::string>{"results.html"}));
}

// A name without a folder is written in the working folder, which is then
// the folder put on the disk after the rename.
TEST_F(OutputFiles, ANameWithoutAFolderIsWrittenInTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const std::string failure = writeFilesAtomically({{"report.txt", "the report\n"}});
  fs::current_path(before);
  EXPECT_EQ(failure, "");
  EXPECT_EQ(readFile(folder_ + "/report.txt"), "the report\n");
  EXPECT_EQ(names(), (std::vector<std::string>{"report.txt"}));
}

}  // namespace
}  // namespace placings::contest
