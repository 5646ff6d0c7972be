// The folder's files as the reader opens them: a file that is not a regular
// one is refused at once, by its kind, rather than waited on or read without
// end, and a file that changes while it is read is refused, not half read.
#include "contest/read/contest_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/commands.h"
#include "support/scratch_folder.h"

namespace placings::contest {
namespace {

namespace fs = std::filesystem;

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

TEST_F(FolderFiles, AFileThatChangesWhileItIsReadIsRefused) {
  const FileRead unchanged = readContestFile(cards(), [] {});
  ASSERT_TRUE(unchanged.text.has_value()) << unchanged.message;

  // Appended to, rewritten shorter, rewritten with as many bytes.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"appended", [&] { std::ofstream(cards(), std::ios::app) << "3,1,1234\n"; }},
      {"cut", [&] { std::ofstream(cards(), std::ios::trunc) << "contestant,class,answer\n"; }},
      {"same_size",
       [&] {
         // A later time of change, as a rewrite a moment later would give.
         std::ofstream(cards(), std::ios::in | std::ios::out) << "X";
         const timespec later[2] = {{0, UTIME_OMIT}, {time(nullptr) + 5, 0}};
         utimensat(AT_FDCWD, cards().c_str(), later, 0);
       }},
  };
  for (const auto& [name, change] : changes) {
    const FileRead read = readContestFile(cards(), change);
    EXPECT_FALSE(read.text.has_value()) << name;
    EXPECT_EQ(read.message, "the file changed while it was read; run again") << name;
  }
}

}  // namespace
}  // namespace placings::contest
