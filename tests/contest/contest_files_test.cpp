// The folder's files as the reader opens them: a file that is not a regular
// one is refused at once, by its kind, rather than waited on or read without
// end, and a file being written is read once it is still, or refused, never
// half read.
#include "contest/read/contest_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/commands.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;
using placings::testing::readFile;

class FolderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(CONTEST_FIXTURES "/clean"))
      fs::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
  }

  std::string cards() const { return folder_ + "/cards.csv"; }

  const placings::testing::ScratchFolder scratch_{"contest-files"};
  const std::string folder_ = scratch_.path();
};

TEST_F(FolderFiles, ASpecialFileIsOneMessageWithItsKind) {
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;
    const char* message;
  };
  const std::vector<Case> cases{
      {"fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
       "this is a FIFO, not a regular file"},
      {"directory", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; },
       "this is a directory, not a regular file"},
      {"link_to_a_device", [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; },
       "this is a character device, not a regular file"},
      {"socket",
       [](const std::string& path) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
         path.copy(address.sun_path, path.size());
         const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(fd);
         return bound;
       },
       "this is a socket, not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove(cards());
    ASSERT_TRUE(c.make(cards())) << c.name;
    std::ostringstream out;
    EXPECT_EQ(runCheck(folder_, out), 1) << c.name;
    EXPECT_EQ(out.str(),
              folder_ + "/cards.csv: error: " + c.message + "\n" + folder_ + ": 1 error, 0 warnings\n")
        << c.name;
    fs::remove_all(cards());
  }
}

// Short waits, so that a file that never settles is refused within the test.
constexpr ReadPatience quick{std::chrono::milliseconds(2), std::chrono::milliseconds(20),
                             std::chrono::milliseconds(2000), std::chrono::milliseconds(300)};

// Sets the file's time of change that many seconds from now (before now
// where the count is below 0).
void setTimeOfChange(const std::string& path, int seconds) {
  const timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) + seconds, 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST_F(FolderFiles, AFileChangedWhileItIsReadIsReadAgainOnceStillAndRefusedWhileItChanges) {
  // Appended to, rewritten shorter, rewritten in place with as many bytes.
  int rewrites = 0;
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"appended", [&] { std::ofstream(cards(), std::ios::app) << "3,1,1234\n"; }},
      {"cut", [&] { std::ofstream(cards(), std::ios::trunc) << "contestant,class,answer\n"; }},
      {"same_size",
       [&] {
         std::ofstream(cards(), std::ios::in | std::ios::out) << (rewrites % 2 == 0 ? "X" : "c");
         // A later time of change, as a rewrite a moment later would give,
         // so that it is seen even where the clock's steps are coarse.
         setTimeOfChange(cards(), 5 + ++rewrites);
       }},
  };
  const std::string original = readFile(cards());
  for (const auto& [name, change] : changes) {
    // Changed at the first reading only: the second reads the file as it
    // then stands, whole.
    std::ofstream(cards(), std::ios::trunc) << original;
    int readings = 0;
    const FileRead once = readContestFile(cards(), quick, [&] {
      if (readings++ == 0) change();
    });
    EXPECT_EQ(readings, 2) << name;
    ASSERT_TRUE(once.text.has_value()) << name << ": " << once.message;
    EXPECT_EQ(*once.text, readFile(cards())) << name;

    // Changed at every reading: never settles, and is refused.
    const FileRead always = readContestFile(cards(), quick, change);
    EXPECT_FALSE(always.text.has_value()) << name;
    EXPECT_EQ(always.message, "the file is being written by another program; run again once it is saved")
        << name;
  }
}

// A last line without its line end is read again when the file changed a
// moment ago, and taken as it stands when the change is not recent.
TEST_F(FolderFiles, ALastLineWithoutItsEndIsWaitedOnlyAfterARecentChange) {
  std::ofstream(cards(), std::ios::trunc) << "contestant,class,answer\n1,1,2134";
  const ReadPatience shortRecent{std::chrono::milliseconds(2), std::chrono::milliseconds(20),
                                 std::chrono::milliseconds(100), std::chrono::milliseconds(5000)};
  int readings = 0;
  const FileRead recent = readContestFile(cards(), shortRecent, [&] { ++readings; });
  ASSERT_TRUE(recent.text.has_value()) << recent.message;
  EXPECT_EQ(*recent.text, "contestant,class,answer\n1,1,2134");
  EXPECT_EQ(readings, 2);

  setTimeOfChange(cards(), -3600);
  readings = 0;
  const FileRead old = readContestFile(cards(), shortRecent, [&] { ++readings; });
  ASSERT_TRUE(old.text.has_value()) << old.message;
  EXPECT_EQ(readings, 1);
}

// A program saving reasons.csv has written "1,1,4" and writes the "5" of
// 45 a moment after results starts: the results are of 45, or refused, but
// never of the 4 the file held when it was first read.
TEST_F(FolderFiles, AFileCompletedAMomentAfterResultsStartIsScoredWholeOrRefused) {
  std::ofstream(folder_ + "/classes.csv", std::ios::trunc)
      << "class,name,kind,scale,official,cuts,reasons_scale\n1,Steers,placing,50,1234,3-2-5,50\n";
  const std::string reasons = folder_ + "/reasons.csv";
  std::ofstream(reasons) << "contestant,class,score\n1,1,4";
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    usleep(300'000);
    std::ofstream(reasons, std::ios::app) << "5\n";
    _exit(0);
  }
  ResultsRequest request;
  request.folder = folder_;
  request.format = ReportFormat::csv;
  request.output = folder_ + "/results";
  std::ostringstream errors;
  const int status = runResults(request, errors);
  waitpid(writer, nullptr, 0);
  if (status == 0) {
    EXPECT_NE(readFile(request.output + "/individuals.csv").find("\nopen,1,1,Ann,,47,45,0,92,\n"),
              std::string::npos)
        << readFile(request.output + "/individuals.csv");
  } else {
    EXPECT_NE(errors.str().find("reasons.csv: error: the file is being written"), std::string::npos)
        << errors.str();
  }
}

}  // namespace
}  // namespace placings::contest
