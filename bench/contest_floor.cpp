// The floor of the contest benchmark: the least that a program writing a
// contest's reports must do. It reads the five files of the contest folder
// whole, then writes the reports that placings-contest wrote before (the
// files of REFERENCE_DIR, read whole too) under the same names into
// OUTPUT_DIR the way the tool writes them: each to a temporary file beside
// its name, fsync, then every rename once all are on the disk, then fsync of
// the folder. It is linked with the same libraries as the tool, so that
// starting it costs what starting the tool costs.
//   contest_floor CONTEST_DIR REFERENCE_DIR OUTPUT_DIR
#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <toml++/toml.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string readWhole(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat status {};
  if (fstat(fd, &status) == 0) text.resize(static_cast<std::size_t>(status.st_size));
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) text.resize(text.size() * 2 + 4096);
    const ssize_t got = read(fd, text.data() + size, text.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  close(fd);
  text.resize(size);
  return text;
}

bool writeWhole(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "contest_floor: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: contest_floor CONTEST_DIR REFERENCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::string contest = argv[1];
  const std::filesystem::path reference = argv[2];
  const std::string output = argv[3];

  // The contest's files, read as the tool reads them, and handed to nothing
  // but a count; the two libraries are called once, as the tool calls them.
  std::size_t bytes = 0;
  for (const char* name : {"contest.toml", "classes.csv", "contestants.csv", "cards.csv", "reasons.csv"}) {
    bytes += readWhole(contest + "/" + name).size();
  }
  csv_parser parser;
  if (csv_init(&parser, CSV_APPEND_NULL) != 0) return 1;
  csv_free(&parser);
  try {
    const toml::table settings = toml::parse("");
    bytes += settings.size();
  } catch (const toml::parse_error&) {
    return 1;
  }

  struct Report {
    std::string path;
    std::string temporary;
    std::string contents;
  };
  std::vector<Report> reports;
  for (const auto& entry : std::filesystem::directory_iterator(reference)) {
    const std::string name = entry.path().filename().string();
    reports.push_back({output + "/" + name, {}, readWhole(entry.path().string())});
  }
  const mode_t mask = umask(0);
  umask(mask);
  for (Report& report : reports) {
    report.temporary = report.path + ".tmp-XXXXXX";
    const int fd = mkstemp(report.temporary.data());
    if (fd < 0) return fail(report.temporary);
    if (fchmod(fd, 0666 & ~mask) != 0 || !writeWhole(fd, report.contents) || fsync(fd) != 0) {
      return fail(report.temporary);
    }
    if (close(fd) != 0) return fail(report.temporary);
  }
  for (const Report& report : reports) {
    if (rename(report.temporary.c_str(), report.path.c_str()) != 0) return fail(report.path);
  }
  const int folder = open(output.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || fsync(folder) != 0) return fail(output);
  close(folder);
  std::printf("%zu bytes read, %zu reports written\n", bytes, reports.size());
  return 0;
}
