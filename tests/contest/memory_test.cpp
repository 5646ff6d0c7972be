// The program's memory as a user's machine meets it, measured on the real
// binary in a child process: it follows the bytes read, not a product of
// the files' sizes, and memory that cannot be had is one line and status 1.
// A sanitizer's own memory would hide what is measured, so these tests run
// in the ordinary build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"
#include "support/scratch_folder.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLACINGS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PLACINGS_SANITIZED 1
#endif
#endif

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string errors;
  long peakKilobytes = 0;
};

// Runs the program with the arguments, its address space limited when
// limit is not 0; standard output is dropped.
ProgramRun runProgram(const std::vector<std::string>& arguments, rlim_t limit = 0) {
  char errorsPath[] = "/tmp/contest-memory-errors-XXXXXX";
  const int errorsFd = mkstemp(errorsPath);
  ProgramRun run;
  if (errorsFd < 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    const int none = open("/dev/null", O_WRONLY);
    dup2(none, STDOUT_FILENO);
    dup2(errorsFd, STDERR_FILENO);
    if (limit != 0) {
      const rlimit most{limit, limit};
      setrlimit(RLIMIT_AS, &most);
    }
    std::vector<char*> argv{const_cast<char*>(CONTEST_PROGRAM)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(CONTEST_PROGRAM, argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKilobytes = usage.ru_maxrss;
  }
  run.errors = placings::testing::readFile(errorsPath);
  close(errorsFd);
  unlink(errorsPath);
  return run;
}

// The most memory a byte read may take: the settings' parser holds a node
// of some hundreds of bytes for each table of a few dozen, and the model
// less than that.
constexpr std::size_t bytesBound = 32;

// Both runs ended well, and the wide run's peak is above the small one's by
// at most bound bytes for each byte more that the wide contest's files hold.
void expectPeakFollowsTheFiles(const ProgramRun& small, std::size_t smallBytes, const ProgramRun& wide,
                               std::size_t wideBytes, std::size_t bound) {
  ASSERT_EQ(small.status, 0) << small.errors;
  ASSERT_EQ(wide.status, 0) << wide.errors;
  EXPECT_LE(wide.peakKilobytes - small.peakKilobytes,
            static_cast<long>(bound * (wideBytes - smallBytes) / 1024))
      << "peak " << wide.peakKilobytes << " KiB against " << small.peakKilobytes << " KiB for " << wideBytes
      << " bytes read against " << smallBytes;
}

class Memory : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef PLACINGS_SANITIZED
    GTEST_SKIP() << "a sanitizer's memory would hide the program's";
#endif
  }

  // A contest of that many placing classes and contestants, without cards
  // unless the first contestant has one in every class; returns the bytes
  // of its files.
  std::size_t writeContest(const std::string& name, long classes, long contestants, long divisions = 1,
                           bool firstInEveryClass = false) {
    const std::string folder = folder_ + "/" + name;
    fs::create_directory(folder);
    std::ofstream settings(folder + "/contest.toml");
    settings << "name = \"Wide\"\n[[division]]\nid = \"d\"\n";
    for (long d = 2; d <= divisions; ++d) settings << "[[division]]\nid = \"d" << d << "\"\n";
    settings.close();
    std::ofstream classFile(folder + "/classes.csv");
    classFile << "class,name,kind,scale,official,cuts,reasons_scale\n";
    for (long c = 1; c <= classes; ++c)
      classFile << "c" << c << ",Class " << c << ",placing,50,1234,3-2-1,50\n";
    classFile.close();
    std::ofstream people(folder + "/contestants.csv");
    people << "number,name,division,team,role\n";
    for (long p = 1; p <= contestants; ++p) people << p << ",Contestant " << p << ",d,,individual\n";
    people.close();
    std::ofstream cards(folder + "/cards.csv");
    cards << "contestant,class,answer\n";
    for (long c = 1; firstInEveryClass && c <= classes; ++c) cards << "1,c" << c << ",1234\n";
    cards.close();
    std::ofstream(folder + "/reasons.csv") << "contestant,class,score\n";
    std::size_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder)) bytes += fs::file_size(entry.path());
    return bytes;
  }

  const placings::testing::ScratchFolder scratch_{"contest-memory"};
  const std::string folder_ = scratch_.path();
};

// 10^3 classes and 10^4 contestants: 10^7 pairs of a contestant and a
// class, each missing its card and its reasons. What the program keeps
// must follow the rows given, some hundred kilobytes, not the pairs.
TEST_F(Memory, FollowsTheInputNotClassesTimesContestants) {
  const std::size_t smallBytes = writeContest("small", 10, 100);
  const std::size_t wideBytes = writeContest("wide", 1000, 10000);
  const ProgramRun small = runProgram({"check", folder_ + "/small"});
  const ProgramRun wide = runProgram({"check", folder_ + "/wide"});
  expectPeakFollowsTheFiles(small, smallBytes, wide, wideBytes, bytesBound);
}

// 10^3 classes and 2 * 10^4 contestants, one of whom has a card in every
// class: the results, ranked and reported, hold what the files hold (a
// contestant's entries are the cards they have; the high individuals of a
// class, where all but one tie, are ranked when their report asks), some
// hundreds of bytes a contestant beside the model, never a table of every
// class for every contestant.
TEST_F(Memory, ResultsFollowTheInputNotClassesTimesContestants) {
  constexpr std::size_t resultsBytesBound = 48;
  const std::size_t smallBytes = writeContest("small", 10, 100, 1, true);
  const std::size_t wideBytes = writeContest("wide", 1000, 20000, 1, true);
  const ProgramRun small = runProgram({"results", folder_ + "/small", "--report", "standings"});
  const ProgramRun wide = runProgram({"results", folder_ + "/wide", "--report", "standings"});
  expectPeakFollowsTheFiles(small, smallBytes, wide, wideBytes, resultsBytesBound);
}

// 2 * 10^4 divisions, each scored on every one of 10^3 classes.
TEST_F(Memory, FollowsTheInputNotDivisionsTimesClasses) {
  const std::size_t smallBytes = writeContest("small", 10, 100);
  const std::size_t wideBytes = writeContest("wide", 1000, 100, 20000);
  const ProgramRun small = runProgram({"check", folder_ + "/small"});
  const ProgramRun wide = runProgram({"check", folder_ + "/wide"});
  expectPeakFollowsTheFiles(small, smallBytes, wide, wideBytes, bytesBound);
}

// A contestants.csv of 4 * 10^6 blank lines, which hold no row: the room
// asked for the rows, touched or not, follows the rows, so the program runs
// in an address space of some times the bytes it reads.
TEST_F(Memory, FollowsTheRowsNotTheLines) {
  writeContest("blank", 10, 100);
  {
    std::ofstream people(folder_ + "/blank/contestants.csv", std::ios::app);
    people << std::string(4'000'000, '\n');
  }
  const ProgramRun blank = runProgram({"check", folder_ + "/blank"}, rlim_t{128} << 20);
  EXPECT_EQ(blank.status, 0) << blank.errors;
}

// A cards.csv of one answer of 300 MB: an error of its line, and the
// program holds the file's bytes, not a copy or more of the field.
TEST_F(Memory, AFieldFarTooLongIsAnErrorAndNotKeptWhole) {
  writeContest("small", 2, 2);
  writeContest("long", 2, 2);
  constexpr std::size_t fieldBytes = std::size_t{300} << 20;
  {
    std::ofstream cards(folder_ + "/long/cards.csv", std::ios::trunc);
    cards << "contestant,class,answer\n1,c1,";
    const std::string piece(std::size_t{1} << 20, '1');
    for (std::size_t written = 0; written < fieldBytes; written += piece.size()) cards << piece;
    cards << "\n";
  }
  const auto fileBytes = static_cast<long>(fs::file_size(folder_ + "/long/cards.csv"));
  const ProgramRun small =
      runProgram({"results", folder_ + "/small", "--format", "csv", "-o", folder_ + "/out"});
  const ProgramRun run =
      runProgram({"results", folder_ + "/long", "--format", "csv", "-o", folder_ + "/out"});
  ASSERT_EQ(small.status, 0) << small.errors;
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("/long/cards.csv:2: error: a field longer than 64 KiB, which no contest needs\n"),
            std::string::npos)
      << run.errors;
  constexpr long constantKilobytes = 16 << 10;
  EXPECT_LE(run.peakKilobytes - small.peakKilobytes, fileBytes / 1024 + constantKilobytes)
      << "peak " << run.peakKilobytes << " KiB against " << small.peakKilobytes << " KiB for a file of "
      << fileBytes / 1024 << " KiB";
}

TEST_F(Memory, MemoryThatCannotBeHadIsOneLineAndStatusOne) {
  writeContest("contest", 2, 2);
  constexpr rlim_t limit = rlim_t{512} << 20;
  const ProgramRun fits = runProgram({"check", folder_ + "/contest"}, limit);
  ASSERT_EQ(fits.status, 0) << "the limit alone does not stop the program: " << fits.errors;
  // A sparse cards.csv of 1 GiB, which takes no room on the disk.
  fs::resize_file(folder_ + "/contest/cards.csv", std::uintmax_t{1} << 30);
  for (const char* command : {"check", "results"}) {
    const ProgramRun run = runProgram({command, folder_ + "/contest"}, limit);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.errors, "placings-contest: out of memory\n") << command;
  }
}

// Read whole, but its rows past what the limit leaves: the memory runs out
// while libcsv hands over the rows.
TEST_F(Memory, MemoryThatRunsOutWhileRowsAreReadIsOneLineToo) {
  writeContest("contest", 2, 2);
  constexpr rlim_t limit = rlim_t{64} << 20;
  {
    std::ofstream cards(folder_ + "/contest/cards.csv", std::ios::app);
    const std::string rows = [] {
      std::string text;
      for (int r = 0; r < 1000; ++r) text += "1,c1,1234\n";
      return text;
    }();
    for (int block = 0; block < 3000; ++block) cards << rows;
  }
  const ProgramRun run = runProgram({"check", folder_ + "/contest"}, limit);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "placings-contest: out of memory\n");
}

}  // namespace
}  // namespace placings::contest
