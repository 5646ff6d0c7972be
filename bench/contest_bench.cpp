// The contest tool's benchmark (tools/bench runs it): placings-contest
// results, each report format written to a file, measured as a process
// against the users' budgets:
//   - a realistic contest (300 contestants x 10 classes: 8 placing classes,
//     5 of them with reasons, and 2 questions classes), each format against
//     the floor program (contest_floor.cpp), which reads the same five files
//     and writes the same report bytes the same way;
//   - a contest of 1.2 x 10^5 cards, text and HTML against CSV;
//   - contests of 10^5 and 10^6 cards: how the time and the peak memory grow.
// The runs being compared take turns, so that they see the same load; each
// figure is a ratio of medians of wall times, or of peak resident sizes.
//   contest_bench [--quick] [--realistic | --growth] [--contest PATH] [--floor PATH]
//   contest_bench --write-contests DIR
// --realistic measures the realistic contest against its floor and nothing
// else, in a few seconds; --growth only the growth from 10^5 to 10^6 cards.
// --write-contests writes the realistic contest and that of 1.2 x 10^5
// cards into DIR and measures nothing, so that two builds' reports of them
// can be compared.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The shape of a generated contest: the animals of each placing class, how
// many of the first placing classes have reasons, and the questions classes.
struct ContestShape {
  int contestants = 0;
  std::vector<int> placingSizes;
  std::size_t classesWithReasons = 0;
  int questionsClasses = 0;

  std::size_t cards() const {
    return static_cast<std::size_t>(contestants) *
           (placingSizes.size() + static_cast<std::size_t>(questionsClasses));
  }
};

// 300 contestants x 10 classes, about the largest contests seen.
ContestShape realisticContest() { return {300, {4, 4, 4, 4, 5, 6, 7, 9}, 5, 2}; }

// About the given number of cards in 12 classes: ten placing classes of 4 to
// 9 animals, eight with reasons, and two questions classes.
ContestShape contestOfCards(int cards) { return {cards / 12, {4, 4, 4, 4, 5, 5, 6, 7, 8, 9}, 8, 2}; }

// The contest, the same at every run: a fixed seed, and draws taken from the
// engine's own output, which the standard fixes. Two divisions; teams of four
// members and an alternate.
void writeContest(const fs::path& folder, const ContestShape& shape) {
  fs::create_directories(folder);
  std::mt19937 engine(20261222);
  const auto below = [&engine](std::size_t bound) { return static_cast<int>(engine() % bound); };
  std::ofstream(folder / "contest.toml") << "name = \"Benchmark\"\n[teams]\ncounted = 4\n[tiebreak]\n"
                                            "individuals = [\"reasons\", \"class:1\", \"questions\"]\n"
                                            "teams = [\"reasons\", \"alternate\"]\n"
                                            "[[division]]\nid = \"senior\"\nname = \"Senior\"\n"
                                            "[[division]]\nid = \"junior\"\nname = \"Junior\"\n";
  std::vector<std::string> officials;
  std::ofstream classes(folder / "classes.csv");
  classes << "class,name,kind,scale,official,cuts,reasons_scale\n";
  for (std::size_t c = 0; c < shape.placingSizes.size(); ++c) {
    std::string official;
    for (int animal = 1; animal <= shape.placingSizes[c]; ++animal)
      official += static_cast<char>('0' + animal);
    for (std::size_t i = official.size() - 1; i > 0; --i) std::swap(official[i], official[below(i + 1)]);
    std::string cuts;
    for (int gap = 1; gap < shape.placingSizes[c]; ++gap)
      cuts += (cuts.empty() ? "" : "-") + std::to_string(1 + below(5));
    classes << c + 1 << ",Class " << c + 1 << ",placing,50," << official << "," << cuts << ","
            << (c < shape.classesWithReasons ? "50" : "") << "\n";
    officials.push_back(official);
  }
  for (int q = 1; q <= shape.questionsClasses; ++q) {
    std::string key;
    for (int question = 0; question < 10; ++question) key += static_cast<char>('A' + below(4));
    classes << "Q" << q << ",Questions " << q << ",questions,2," << key << ",,\n";
  }
  std::ofstream people(folder / "contestants.csv");
  std::ofstream cards(folder / "cards.csv");
  std::ofstream reasons(folder / "reasons.csv");
  people << "number,name,division,team,role\n";
  cards << "contestant,class,answer\n";
  reasons << "contestant,class,score\n";
  for (int p = 1; p <= shape.contestants; ++p) {
    // Each team in one division: the teams take turns.
    people << p << ",Contestant Número " << p << "," << ((p - 1) / 5 % 2 == 0 ? "senior" : "junior")
           << ",Team " << (p - 1) / 5 << "," << (p % 5 == 0 ? "alternate" : "member") << "\n";
    for (std::size_t c = 0; c < officials.size(); ++c) {
      // Most cards are near the official placing: a few neighbours swapped.
      std::string answer = officials[c];
      for (int swaps = below(4); swaps > 0; --swaps) {
        const int at = below(answer.size() - 1);
        std::swap(answer[at], answer[at + 1]);
      }
      cards << p << "," << c + 1 << "," << answer << "\n";
      if (c < shape.classesWithReasons)
        reasons << p << "," << c + 1 << "," << 30 + below(20) << "." << below(100) << "\n";
    }
    for (int q = 1; q <= shape.questionsClasses; ++q) {
      std::string answers;
      for (int question = 0; question < 10; ++question) answers += static_cast<char>('A' + below(4));
      cards << p << ",Q" << q << "," << answers << "\n";
    }
  }
}

struct Run {
  double milliseconds = 0;
  double peakKiB = 0;
};

// Where the commands' standard error goes, shown when one fails.
fs::path errorsPath;

// Runs a command with its standard output to /dev/null and returns its wall
// time and peak resident size; a command that fails cannot be measured.
Run timeRun(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw BenchError("cannot start " + command[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream errors(errorsPath);
    std::string said;
    for (std::string line; said.size() < 600 && std::getline(errors, line);) said += "\n  " + line;
    throw BenchError(command[0] + " " + command[1] + " failed:" + said);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          static_cast<double>(usage.ru_maxrss)};
}

std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

template <typename... Numbers>
std::string format(const char* pattern, Numbers... numbers) {
  char text[160];
  std::snprintf(text, sizeof text, pattern, numbers...);
  return text;
}

constexpr const char* rowFormat = "%-34s %-18s %-36s %-22s %s\n";

struct Report {
  bool missed = false;
  void row(const std::string& figure, const std::string& measured, const std::string& reference,
           const char* budget, bool met) {
    std::printf(rowFormat, figure.c_str(), measured.c_str(), reference.c_str(), budget,
                met ? "ok" : "MISSED");
    missed = missed || !met;
  }
};

struct Format {
  const char* name;
  const char* file;  // the report's file under the output folder; none for CSV, a folder of files
};
constexpr std::array<Format, 3> formats{{{"text", "report.txt"}, {"csv", nullptr}, {"html", "report.html"}}};

struct Options {
  std::string writeContestsTo;
  bool quick = false;
  bool realisticOnly = false;
  bool growthOnly = false;
  std::string contest = CONTEST_BINARY;
  std::string floor = CONTEST_FLOOR_BINARY;
};

// placings-contest results on the folder, the format's report written into
// the output folder.
std::vector<std::string> resultsCommand(const Options& options, const fs::path& folder, const Format& format,
                                        const fs::path& output) {
  return {options.contest,
          "results",
          folder.string(),
          "--format",
          format.name,
          "--output",
          format.file == nullptr ? output.string() : (output / format.file).string()};
}

// Each format against the floor that writes the same bytes.
void realisticAgainstFloor(const Options& options, const fs::path& scratch, int samples, Report& report) {
  const fs::path folder = scratch / "realistic";
  writeContest(folder, realisticContest());
  std::array<std::vector<double>, formats.size()> toolTimes;
  std::array<std::vector<double>, formats.size()> floorTimes;
  for (std::size_t f = 0; f < formats.size(); ++f) {
    const fs::path reference = scratch / "reference" / formats[f].name;
    fs::create_directories(reference);
    fs::create_directories(scratch / "floor" / formats[f].name);
    // The first run of each, which also puts the files in the page cache,
    // gives the bytes the floor writes.
    timeRun(resultsCommand(options, folder, formats[f], reference));
    timeRun(
        {options.floor, folder.string(), reference.string(), (scratch / "floor" / formats[f].name).string()});
  }
  for (int sample = 0; sample < samples; ++sample) {
    for (std::size_t f = 0; f < formats.size(); ++f) {
      const fs::path output = scratch / "tool" / formats[f].name;
      fs::create_directories(output);
      toolTimes[f].push_back(timeRun(resultsCommand(options, folder, formats[f], output)).milliseconds);
      floorTimes[f].push_back(
          timeRun({options.floor, folder.string(), (scratch / "reference" / formats[f].name).string(),
                   (scratch / "floor" / formats[f].name).string()})
              .milliseconds);
    }
  }
  for (std::size_t f = 0; f < formats.size(); ++f) {
    for (const auto& entry : fs::directory_iterator(scratch / "reference" / formats[f].name)) {
      const fs::path name = entry.path().filename();
      if (contentsOf(entry.path()) != contentsOf(scratch / "tool" / formats[f].name / name) ||
          contentsOf(entry.path()) != contentsOf(scratch / "floor" / formats[f].name / name)) {
        throw BenchError("the runs did not all write the same " + name.string());
      }
    }
    const double ratio = median(toolTimes[f]) / median(floorTimes[f]);
    report.row(format("realistic 300 x 10, %s", formats[f].name), format("%.2f ms", median(toolTimes[f])),
               format("floor %.2f ms, ratio %.2f", median(floorTimes[f]), ratio), "<= 1.5 x floor",
               ratio <= 1.5);
  }
}

// The medians of each format's runs on one contest, the formats taking turns.
std::array<Run, formats.size()> eachFormat(const Options& options, const fs::path& folder,
                                           const fs::path& output, int samples) {
  std::array<std::vector<double>, formats.size()> times;
  std::array<std::vector<double>, formats.size()> peaks;
  for (int sample = -1; sample < samples; ++sample) {
    for (std::size_t f = 0; f < formats.size(); ++f) {
      fs::create_directories(output / formats[f].name);
      const Run run = timeRun(resultsCommand(options, folder, formats[f], output / formats[f].name));
      if (sample < 0) continue;  // the first round puts the files in the page cache
      times[f].push_back(run.milliseconds);
      peaks[f].push_back(run.peakKiB);
    }
  }
  std::array<Run, formats.size()> medians;
  for (std::size_t f = 0; f < formats.size(); ++f) medians[f] = {median(times[f]), median(peaks[f])};
  return medians;
}

void formatsAgainstCsv(const Options& options, const fs::path& scratch, int samples, Report& report) {
  const fs::path folder = scratch / "cards-120000";
  writeContest(folder, contestOfCards(120000));
  const std::array<Run, formats.size()> medians =
      eachFormat(options, folder, scratch / "out-120000", samples);
  const double csv = medians[1].milliseconds;
  for (const std::size_t f : {std::size_t{0}, std::size_t{2}}) {
    const double ratio = medians[f].milliseconds / csv;
    report.row(format("1.2 x 10^5 cards, %s", formats[f].name), format("%.1f ms", medians[f].milliseconds),
               format("csv %.1f ms, ratio %.2f", csv, ratio), "<= 1.3 x csv", ratio <= 1.3);
  }
}

void growth(const Options& options, const fs::path& scratch, int samples, Report& report) {
  const ContestShape small = contestOfCards(100000);
  const ContestShape large = contestOfCards(1000000);
  writeContest(scratch / "cards-100000", small);
  writeContest(scratch / "cards-1000000", large);
  const auto atSmall = eachFormat(options, scratch / "cards-100000", scratch / "out-100000", samples);
  const auto atLarge = eachFormat(options, scratch / "cards-1000000", scratch / "out-1000000", samples);
  fs::remove_all(scratch / "out-1000000");
  const double addedCards = static_cast<double>(large.cards() - small.cards());
  for (std::size_t f = 0; f < formats.size(); ++f) {
    const double ratio = atLarge[f].milliseconds / atSmall[f].milliseconds;
    report.row(format("10^5 to 10^6 cards, %s, time", formats[f].name),
               format("%.0f ms", atLarge[f].milliseconds),
               format("10^5: %.1f ms, ratio %.1f", atSmall[f].milliseconds, ratio), "<= 13 x", ratio <= 13);
  }
  for (std::size_t f = 0; f < formats.size(); ++f) {
    const double perCard = (atLarge[f].peakKiB - atSmall[f].peakKiB) * 1024 / addedCards;
    report.row(format("10^5 to 10^6 cards, %s, memory", formats[f].name),
               format("%.1f MiB", atLarge[f].peakKiB / 1024),
               format("10^5: %.1f MiB, %.0f B a card", atSmall[f].peakKiB / 1024, perCard),
               "< 200 B an added card", perCard < 200);
  }
}

int run(const Options& options) {
  const fs::path scratch = fs::temp_directory_path() / ("contest_bench." + std::to_string(getpid()));
  struct Cleanup {
    fs::path path;
    ~Cleanup() { fs::remove_all(path); }
  } cleanup{scratch};
  fs::create_directories(scratch);
  errorsPath = scratch / "errors.txt";

  const int samples = options.quick ? 5 : 21;
  const int largeSamples = options.quick ? 3 : 11;
  const int growthSamples = options.quick ? 1 : 5;
  std::printf(
      "\nplacings-contest results, each format to a file: medians of %d runs (realistic contest),\n"
      "%d (1.2 x 10^5 cards) and %d (10^5 and 10^6 cards)\n",
      samples, largeSamples, growthSamples);
  std::printf("machine: %s\n\n", machineDescription().c_str());
  std::printf(rowFormat, "figure", "placings-contest", "reference", "budget", "");
  Report report;
  if (!options.growthOnly) realisticAgainstFloor(options, scratch, samples, report);
  if (!options.growthOnly && !options.realisticOnly)
    formatsAgainstCsv(options, scratch, largeSamples, report);
  if (!options.realisticOnly) growth(options, scratch, growthSamples, report);
  std::printf("\n%s\n", report.missed ? "a budget is missed" : "every budget is met");
  return report.missed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--quick") {
      options.quick = true;
    } else if (argument == "--realistic") {
      options.realisticOnly = true;
    } else if (argument == "--growth") {
      options.growthOnly = true;
    } else if (i + 1 < argc && argument == "--contest") {
      options.contest = argv[++i];
    } else if (i + 1 < argc && argument == "--floor") {
      options.floor = argv[++i];
    } else if (i + 1 < argc && argument == "--write-contests") {
      options.writeContestsTo = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: %s [--quick] [--realistic | --growth] [--contest PATH] [--floor PATH]\n"
                   "       %s --write-contests DIR\n",
                   argv[0], argv[0]);
      return 2;
    }
  }
  try {
    if (!options.writeContestsTo.empty()) {
      writeContest(fs::path(options.writeContestsTo) / "realistic", realisticContest());
      writeContest(fs::path(options.writeContestsTo) / "cards-120000", contestOfCards(120000));
      return 0;
    }
    return run(options);
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "contest_bench: %s\n", error.what());
    return 2;
  }
}
