// The contest tool's benchmark (tools/bench runs it): a contest of 10^4
// contestants in two divisions and teams of five, 12 classes (ten placing
// classes of 4 to 9 animals, eight with reasons, and two questions classes),
// 1.2 x 10^5 cards, checked and reported as CSV by placings-contest results,
// against a floor that only reads the same files and splits their lines.
// Both run as processes in turn, so that they see the same load, and the
// figure is the ratio of the medians of their wall times.
//   contest_bench [--quick] [--contest PATH] [--floor PATH]
#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Generates a contest in a scratch folder, times two programs on it and checks the ratio of their
// medians against a limit. main fills Options and passes them to run, which calls writeContest and
// then timeRun for each program by turns. The times of the first pair are discarded, and the line
// counts of its reports are checked before sampling starts. A program that cannot be started or
// fails throws BenchError, which unwinds through run to main and becomes exit status 2; a missed
// target gives 1.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int contestants = 10000;
constexpr double targetRatio = 5.0;

struct BenchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes its argument by value because it sorts it. An even count averages the two middle values,
// so {4, 1, 3, 2} gives 2.5. The list must not be empty, or middle - 1 would wrap around.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The contest, the same at every run: a fixed seed, and draws taken from
// the engine's own output, which the standard fixes.
void writeContest(const fs::path& folder) {
  fs::create_directories(folder);
  std::mt19937 engine(20261222);
  // Gives 0 to bound - 1; bound must not be 0. Every draw advances the one shared engine, so
  // adding, removing or moving a call changes all the data written after it.
  const auto below = [&engine](unsigned bound) { return static_cast<int>(engine() % bound); };
  std::ofstream(folder / "contest.toml") << "name = \"Benchmark\"\n[teams]\ncounted = 4\n[tiebreak]\n"
                                            "individuals = [\"reasons\", \"class:1\", \"questions\"]\n"
                                            "teams = [\"reasons\", \"alternate\"]\n"
                                            "[[division]]\nid = \"senior\"\nname = \"Senior\"\n"
                                            "[[division]]\nid = \"junior\"\nname = \"Junior\"\n";
  const std::vector<int> sizes{4, 4, 4, 4, 5, 5, 6, 7, 8, 9};
  std::vector<std::string> officials;
  std::vector<std::string> keys;
  std::ofstream classes(folder / "classes.csv");
  classes << "class,name,kind,scale,official,cuts,reasons_scale\n";
  for (std::size_t c = 0; c < sizes.size(); ++c) {
    std::string official;
    for (int animal = 1; animal <= sizes[c]; ++animal) official += static_cast<char>('0' + animal);
    // A Fisher-Yates shuffle from the end: position i swaps with one of 0 to i, so each animal
    // stays in the placing exactly once.
    for (std::size_t i = official.size() - 1; i > 0; --i) std::swap(official[i], official[below(i + 1)]);
    std::string cuts;
    // One cut of 1 to 5 for each gap between neighbours, so four animals get three, such as 3-1-5.
    for (int gap = 1; gap < sizes[c]; ++gap) cuts += (cuts.empty() ? "" : "-") + std::to_string(1 + below(5));
    // Only the first eight classes get a reasons scale. The same bound of 8 decides below which
    // cards get a row in reasons.csv, so the two must change together.
    classes << c + 1 << ",Class " << c + 1 << ",placing,50," << official << "," << cuts << ","
            << (c < 8 ? "50" : "") << "\n";
    officials.push_back(official);
  }
  for (int q = 1; q <= 2; ++q) {
    std::string key;
    for (int question = 0; question < 10; ++question) key += static_cast<char>('A' + below(4));
    classes << "Q" << q << ",Questions " << q << ",questions,2," << key << ",,\n";
    keys.push_back(key);
  }
  std::ofstream people(folder / "contestants.csv");
  std::ofstream cards(folder / "cards.csv");
  std::ofstream reasons(folder / "reasons.csv");
  people << "number,name,division,team,role\n";
  cards << "contestant,class,answer\n";
  reasons << "contestant,class,score\n";
  for (int p = 1; p <= contestants; ++p) {
    // Contestants 1 to 5 form Team 0, with number 5 as its alternate. The senior half ends at
    // 5000, a multiple of five, so no team is split between divisions.
    people << p << ",Contestant Número " << p << "," << (p <= contestants / 2 ? "senior" : "junior")
           << ",Team " << (p - 1) / 5 << "," << (p % 5 == 0 ? "alternate" : "member") << "\n";
    for (std::size_t c = 0; c < officials.size(); ++c) {
      // Most cards are near the official placing: a few neighbours swapped.
      std::string answer = officials[c];
      for (int swaps = below(4); swaps > 0; --swaps) {
        // The bound is one less than the length, so at + 1 is still inside the string.
        const int at = below(static_cast<unsigned>(answer.size() - 1));
        std::swap(answer[at], answer[at + 1]);
      }
      cards << p << "," << c + 1 << "," << answer << "\n";
      if (c < 8) reasons << p << "," << c + 1 << "," << 30 + below(20) << "." << below(100) << "\n";
    }
    for (int q = 1; q <= 2; ++q) {
      std::string answers;
      for (int question = 0; question < 10; ++question) answers += static_cast<char>('A' + below(4));
      cards << p << ",Q" << q << "," << answers << "\n";
    }
  }
}

// Runs a command with its output to /dev/null and returns its wall time
// in milliseconds; a command that fails cannot be measured.
double timeRun(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  // posix_spawn wants char* entries. They point into the strings of command, which outlive the
  // call.
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; the child's error messages still reach the user.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The clock covers the start of the process as well as its work, for both programs alike.
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  // Destroyed before the result is checked, so that the throw below does not leak it.
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw BenchError("cannot start " + command[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  // The exit status means something only after a normal exit, so a child ended by a signal is
  // caught by the first test.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw BenchError(command[0] + " failed");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

long lineCount(const fs::path& path) {
  std::ifstream in(path);
  // A file that cannot be opened counts as 0 lines, so a missing report fails the check in run.
  return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
}

std::string machineDescription() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown processor";
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      // Skips the colon and the space after it.
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname system{};
  uname(&system);
  return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs, " + system.sysname + " " +
         system.release;
}

struct Options {
  bool quick = false;
  std::string contest = CONTEST_BINARY;
  std::string floor = CONTEST_FLOOR_BINARY;
};

int run(const Options& options) {
  // The process id keeps the folders of simultaneous runs apart.
  const fs::path scratch = fs::temp_directory_path() / ("contest_bench." + std::to_string(getpid()));
  const fs::path folder = scratch / "contest";
  const fs::path output = scratch / "results";
  struct Cleanup {
    fs::path path;
    ~Cleanup() { fs::remove_all(path); }
  } cleanup{scratch};
  // Cleanup already exists here, so the folder is removed even if writing or a later run throws.
  // The file streams close when writeContest returns, so the files are complete before the first
  // program reads them.
  writeContest(folder);

  // Both counts are odd, so each median is a time that was really measured.
  const int samples = options.quick ? 5 : 21;
  const std::vector<std::string> results{options.contest, "results",  folder.string(), "--format",
                                         "csv",           "--output", output.string()};
  const std::vector<std::string> floor{options.floor, folder.string()};
  // One run of each first, so that the files are in the page cache for both.
  timeRun(results);
  timeRun(floor);
  // One line more than the rows expected: 10000 + 1 contestants and 10000 x 12 + 1 cards. The
  // second number is written out, so it must follow any change to contestants or to the number of
  // classes.
  if (lineCount(output / "individuals.csv") != contestants + 1 ||
      lineCount(output / "classes.csv") != 120001) {
    throw BenchError("placings-contest results did not report every contestant and card");
  }
  std::vector<double> contestTimes;
  std::vector<double> floorTimes;
  for (int sample = 0; sample < samples; ++sample) {
    contestTimes.push_back(timeRun(results));
    floorTimes.push_back(timeRun(floor));
  }
  const double ratio = median(contestTimes) / median(floorTimes);
  // Compares the unrounded ratio: 5.04 is printed as 5.0 and still misses. The target text in the
  // row below is a literal and has to be kept in step with targetRatio.
  const bool met = ratio <= targetRatio;
  std::printf("\nplacings-contest results --format csv against its floor program: medians of %d runs\n",
              samples);
  std::printf("machine: %s\n\n", machineDescription().c_str());
  const char* const rowFormat = "%-30s %-18s %-30s %-20s %s\n";
  std::printf(rowFormat, "figure", "placings-contest", "reference", "target", "");
  char measured[64];
  char reference[96];
  std::snprintf(measured, sizeof measured, "%.1f ms", median(contestTimes));
  std::snprintf(reference, sizeof reference, "floor %.2f ms, ratio %.1f", median(floorTimes), ratio);
  std::printf(rowFormat, "contest 10^4 x 12, to CSV", measured, reference, "<= 5 x floor",
              met ? "ok" : "MISSED");
  std::printf("\n%s\n", met ? "every target is met" : "a target is missed");
  return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--quick") {
      options.quick = true;
    } else if (i + 1 < argc && argument == "--contest") {
      // A path option given last, without its value, fails the i + 1 test and ends in the usage
      // message.
      options.contest = argv[++i];
    } else if (i + 1 < argc && argument == "--floor") {
      options.floor = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--quick] [--contest PATH] [--floor PATH]\n", argv[0]);
      return 2;
    }
  }
  try {
    return run(options);
  } catch (const std::exception& error) {
    // Pushes out buffered figures first, so that they come before the error when both streams go
    // to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "contest_bench: %s\n", error.what());
    return 2;
  }
}
