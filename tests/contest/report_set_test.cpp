// A folder of CSV reports is replaced as a whole, leftovers of killed runs
// are removed and nothing of the user's is.
#include "contest/output/report_set.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;
using placings::testing::readFile;
using placings::testing::writeFile;

// Every entry of a folder, by its path in it: a file's bytes, "/" for a
// folder.
std::map<std::string, std::string> entriesOf(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      entries[name] = "/";
      continue;
    }
    entries[name] = readFile(entry.path());
  }
  return entries;
}

mode_t modeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class ReportSets : public ::testing::Test {
 protected:
  // The set written into out/ through a ReportSet; its failure.
  std::string write(const std::map<std::string, std::string>& files, bool* oneByOne = nullptr) {
    ReportSet set(out_);
    for (const auto& [name, bytes] : files) {
      set.begin(name);
      set.append(bytes.substr(0, bytes.size() / 2));
      set.append(bytes.substr(bytes.size() / 2));
    }
    std::string failed = set.finish();
    if (oneByOne != nullptr) *oneByOne = set.replacedOneByOne();
    return failed;
  }

  const placings::testing::ScratchFolder scratch_{"contest-set"};
  const std::string folder_ = scratch_.path();
  const std::string out_ = folder_ + "/out";
};

const std::map<std::string, std::string> fullSet{
    {"contest.csv", "name\nFair\n"}, {"individuals.csv", "rank\n1\n"}, {"teams.csv", "rank\n1\n"}};
const std::map<std::string, std::string> subset{{"contest.csv", "name\nFair, again\n"},
                                                {"individuals.csv", "rank\n2\n"}};
const std::string subsetMark = "placings-contest report set\ncontest.csv\nindividuals.csv\n";
// The scratch folder once the subset has replaced what out/ held.
const std::map<std::string, std::string> subsetWritten{{"out", "/"},
                                                       {"out/.placings-contest-set", subsetMark},
                                                       {"out/contest.csv", "name\nFair, again\n"},
                                                       {"out/individuals.csv", "rank\n2\n"}};

TEST_F(ReportSets, ANewSetReplacesTheOldOneWholeAndKeepsItsModes) {
  ASSERT_TRUE(fs::create_directory(out_));
  ASSERT_EQ(write(fullSet), "");
  ASSERT_EQ(chmod(out_.c_str(), 0750), 0);
  ASSERT_EQ(chmod((out_ + "/individuals.csv").c_str(), 0600), 0);
  bool oneByOne = true;
  EXPECT_EQ(write(subset, &oneByOne), "");
  EXPECT_FALSE(oneByOne);
  EXPECT_EQ(entriesOf(folder_), subsetWritten);
  EXPECT_EQ(modeOf(out_), 0750u);
  EXPECT_EQ(modeOf(out_ + "/individuals.csv"), 0600u);
}

// A stand-in for a file system that cannot exchange two folders.
int cannotExchange(int, const char*, const char*) {
  errno = EINVAL;
  return -1;
}

TEST_F(ReportSets, WhereFoldersCannotBeExchangedTheFilesAreRenamedOneByOne) {
  const FolderExchange exchange = replaceFolderExchange(cannotExchange);
  ASSERT_TRUE(fs::create_directory(out_));
  bool oneByOne = true;
  const std::string first = write(fullSet, &oneByOne);
  EXPECT_FALSE(oneByOne) << "an empty folder is replaced whole";
  const std::string second = write(subset, &oneByOne);
  replaceFolderExchange(exchange);
  EXPECT_EQ(first, "");
  EXPECT_EQ(second, "");
  EXPECT_TRUE(oneByOne);
  EXPECT_EQ(entriesOf(folder_), subsetWritten);
}

// A file that cannot be written whole (here past the file size limit, as
// on a full disk) fails the run, which leaves the old set and nothing
// beside it.
TEST_F(ReportSets, AFailedWriteLeavesTheOldSet) {
  ASSERT_TRUE(fs::create_directory(out_));
  ASSERT_EQ(write(fullSet), "");
  const auto before = entriesOf(folder_);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit small{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &small);
    _exit(write({{"contest.csv", "name\n"}, {"sheets.csv", std::string(8192, 'x')}}) ==
                  out_ + "/sheets.csv: File too large"
              ? 0
              : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run's failure names the file";
  EXPECT_EQ(entriesOf(folder_), before);
}

// The check made before the run waited is made again once it holds the
// lock: a file that came meanwhile stops it, and nothing is changed.
TEST_F(ReportSets, AFolderThatHoldsAFileOfTheUsersIsLeftAsItIs) {
  ASSERT_TRUE(fs::create_directory(out_));
  ASSERT_EQ(write(fullSet), "");
  writeFile(out_ + "/notes.txt", "the user's\n");
  const auto before = entriesOf(folder_);
  EXPECT_EQ(write(subset), out_ + ": Directory not empty");
  EXPECT_EQ(entriesOf(folder_), before);
}

// What killed runs left beside the folder goes: a temporary file, a new
// set's folder with the files its mark lists. What a live run holds stays,
// and so does everything of the user's, even inside a leftover.
TEST_F(ReportSets, TheNextRunRemovesWhatKilledRunsLeftAndNothingElse) {
  ASSERT_TRUE(fs::create_directory(out_));
  writeFile(folder_ + "/.placings-contest-a1B2c3", "a killed run's temporary file");
  fs::create_directory(folder_ + "/.placings-contest-d4E5f6");
  writeFile(folder_ + "/.placings-contest-d4E5f6/.placings-contest-set",
            "placings-contest report set\nteams.csv\n");
  writeFile(folder_ + "/.placings-contest-d4E5f6/teams.csv", "rank\n");
  fs::create_directory(folder_ + "/.placings-contest-g7H8i9");
  writeFile(folder_ + "/.placings-contest-g7H8i9/.placings-contest-set",
            "placings-contest report set\nteams.csv\n");
  writeFile(folder_ + "/.placings-contest-g7H8i9/teams.csv", "rank\n");
  writeFile(folder_ + "/.placings-contest-g7H8i9/notes.txt", "the user's\n");
  fs::create_directory(folder_ + "/.placings-contest-Held01");
  writeFile(folder_ + "/out.tmp-backup", "the user's\n");
  writeFile(folder_ + "/.placings-contest-backup1", "the user's\n");
  const int holder = open((folder_ + "/.placings-contest-Held01").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const std::string failed = write(subset);
  close(holder);
  EXPECT_EQ(failed, "");
  EXPECT_EQ(entriesOf(folder_), (std::map<std::string, std::string>{
                                    {".placings-contest-Held01", "/"},
                                    {".placings-contest-backup1", "the user's\n"},
                                    {".placings-contest-g7H8i9", "/"},
                                    {".placings-contest-g7H8i9/notes.txt", "the user's\n"},
                                    {"out", "/"},
                                    {"out/.placings-contest-set", subsetMark},
                                    {"out/contest.csv", "name\nFair, again\n"},
                                    {"out/individuals.csv", "rank\n2\n"},
                                    {"out.tmp-backup", "the user's\n"},
                                }));
}

// Whether a run waits for a lock (flock) on the folder: /proc/locks lists
// each waiter after an arrow, with the device and inode of what it waits for.
bool aRunWaitsForTheLockOf(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return false;
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("-> FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
  }
  return false;
}

// What a set's folder holds is read once the run that replaces a set beside
// it is done: while that run holds the lock of the folder above, the set may
// be half removed (here its files are left without their mark), and none of
// it is the user's.
TEST_F(ReportSets, ASetIsReadOnceTheRunReplacingASetBesideIsDone) {
  if (!fs::exists("/proc/locks")) GTEST_SKIP() << "no list of the runs that wait for a lock";
  ASSERT_TRUE(fs::create_directory(out_));
  ASSERT_EQ(write(fullSet), "");
  const std::string mark = out_ + "/.placings-contest-set";
  const std::string markAside = folder_ + "/mark";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int replacing = open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (replacing < 0 || flock(replacing, LOCK_EX) != 0 || rename(mark.c_str(), markAside.c_str()) != 0)
      _exit(1);
    if (::write(ready[1], "r", 1) != 1) _exit(1);
    while (!aRunWaitsForTheLockOf(folder_)) usleep(1000);
    _exit(rename(markAside.c_str(), mark.c_str()) == 0 ? 0 : 1);
  }
  close(ready[1]);
  char note = 0;
  const bool started = read(ready[0], &note, 1) == 1;
  close(ready[0]);
  const std::string foreign = started ? foreignEntry(out_) : "the run beside could not start";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(foreign, "");
}

TEST_F(ReportSets, ForeignEntriesAreNamedFirstByName) {
  ASSERT_TRUE(fs::create_directory(out_));
  EXPECT_EQ(foreignEntry(out_), "") << "an empty folder";
  EXPECT_EQ(foreignEntry(folder_ + "/missing"), "");
  ASSERT_EQ(write(fullSet), "");
  EXPECT_EQ(foreignEntry(out_), "");
  EXPECT_TRUE(holdsReportSet(out_));
  fs::remove(out_ + "/teams.csv");
  EXPECT_EQ(foreignEntry(out_), "") << "a report of the set that the user removed";
  writeFile(out_ + "/zz.txt", "the user's\n");
  writeFile(out_ + "/notes.txt", "the user's\n");
  EXPECT_EQ(foreignEntry(out_), "notes.txt");
  fs::remove(out_ + "/zz.txt");
  fs::remove(out_ + "/notes.txt");
  for (const std::string& mark :
       {std::string("placings-contest report set\nteams.csv"),
        std::string("placings-contest report set\n../teams.csv\n"), std::string("a set\nteams.csv\n")}) {
    writeFile(out_ + "/.placings-contest-set", mark);
    EXPECT_EQ(foreignEntry(out_), ".placings-contest-set") << mark;
    EXPECT_FALSE(holdsReportSet(out_));
  }
}

}  // namespace
}  // namespace placings::contest
