// placings-contest: the command line. CLI11 (Debian's libcli11-dev) reads
// it; its own exit codes are replaced by the program's: --help and
// --version exit 0, an argument the program does not take exits 2 with one
// line that points to --help.
#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "common/program_end.h"
#include "common/text.h"
#include "contest/commands.h"
#include "contest/enter/entry_commands.h"
#include "contest/enter/station_table.h"
#include "contest/model/messages.h"
#include "contest/output/output_file.h"

namespace {

using placings::contest::fill;
using placings::contest::ReportFormat;
using placings::contest::tr;

constexpr const char* programName = "placings-contest";

int usageError(const std::string& message) {
  std::cerr << placings::usageErrorLine(programName, message);
  return placings::usageErrorStatus;
}

// The words of CLI11's help that are not the program's own, in the
// language of the messages: the headings, and the kinds of values.
void translateHelp(CLI::App& app) {
  const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
  formatter->label("Usage", tr("Usage"));
  formatter->label("OPTIONS", tr("OPTIONS"));
  formatter->label("SUBCOMMAND", tr("SUBCOMMAND"));
  formatter->label("SUBCOMMANDS", tr("SUBCOMMANDS"));
  formatter->label("Positionals", tr("Positionals"));
  formatter->label("REQUIRED", tr("REQUIRED"));
  formatter->label("TEXT", tr("TEXT"));
  // Each option's group is named when it is made, from the defaults.
  app.option_defaults()->group(tr("Options"));
}

CLI::App* addCommand(CLI::App& app, const char* name, const std::string& description) {
  CLI::App* command = app.add_subcommand(name, description);
  command->group(tr("Subcommands"));
  return command;
}

// The commands and their options, as CLI11 fills them.
struct CommandLine {
  CLI::App app{tr("Tabulate a livestock judging contest from the files of its folder."), programName};
  CLI::App* check = nullptr;
  CLI::App* results = nullptr;
  CLI::App* init = nullptr;
  CLI::App* enter = nullptr;
  CLI::App* reconcile = nullptr;
  std::string checkFolder;
  placings::contest::ResultsRequest request;
  std::string format = "text";
  std::string reportList;
  CLI::Option* reportOption = nullptr;
  std::string initFolder;
  placings::contest::EnterRequest enterRequest;
  placings::contest::ReconcileRequest reconcileRequest;
  std::string stationList;
  CLI::Option* stationsOption = nullptr;
};

void describeCommands(CommandLine& line) {
  CLI::App& app = line.app;
  translateHelp(app);
  app.set_version_flag("--version", std::string(programName) + " " + PLACINGS_VERSION,
                       tr("Show the version and exit"));
  app.set_help_flag("-h,--help", tr("Show this help and exit"));
  app.require_subcommand(1);
  app.allow_extras();

  line.check = addCommand(app, "check", tr("List every error and warning of a contest folder"));
  line.check->add_option(tr("DIR"), line.checkFolder, tr("The contest folder"))->required();

  line.results = addCommand(app, "results", tr("Score the contest and write the reports"));
  line.results->add_option(tr("DIR"), line.request.folder, tr("The contest folder"))->required();
  line.results->add_option("--format", line.format, tr("text (the default), csv or html"))
      ->check(CLI::IsMember({"text", "csv", "html"}))
      ->type_name(tr("FORMAT"));
  line.results->add_option(
      "-o,--output", line.request.output,
      tr("The report's file (text, html; standard output if none or -) or the folder of the CSV files"));
  line.reportOption =
      line.results
          ->add_option(
              "--report", line.reportList,
              tr("The reports, in this order, separated by commas: standings, teams, leaders, classes, "
                 "histograms, contestants, team-sheets, awards (all of them by default)"))
          ->type_name(tr("LIST"));
  line.results->add_flag(
      "--accept-invalid-cards", line.request.acceptInvalidCards,
      tr("Score the cards that are not an arrangement of the official placing 0 instead of refusing"));
  line.results->add_flag(
      "--accept-single-entry", line.request.acceptSingleEntry,
      tr("Under double entry, score the cards and reasons entered once instead of refusing"));

  line.init = addCommand(app, "init", tr("Write an example contest into a new folder"));
  line.init->add_option(tr("DIR"), line.initFolder, tr("The folder to write"))->required();

  line.enter = addCommand(
      app, "enter",
      tr("Type a station's cards (or reasons scores) at the console, each checked as it is typed"));
  line.enter->add_option(tr("DIR"), line.enterRequest.folder, tr("The contest folder"))->required();
  line.enter
      ->add_option("--station", line.enterRequest.station,
                   tr("The station's name (letters, digits, - or _): its files are cards-NAME.csv and "
                      "reasons-NAME.csv"))
      ->required()
      ->type_name(tr("NAME"));
  line.enter->add_flag("--reasons", line.enterRequest.reasons, tr("Enter reasons scores instead of cards"));

  line.reconcile = addCommand(
      app, "reconcile",
      tr("Settle at the console the cards and reasons scores that the stations entered differently"));
  line.reconcile->add_option(tr("DIR"), line.reconcileRequest.folder, tr("The contest folder"))->required();
  line.stationsOption =
      line.reconcile
          ->add_option("--stations", line.stationList,
                       tr("With more than two stations, the two whose files are to agree, as A,B"))
          ->type_name(tr("A,B"));

  for (CLI::App* command : {line.check, line.results, line.init, line.enter, line.reconcile})
    command->allow_extras();
}

// The command being read when the line failed: the subcommand that it
// names, or the program itself.
const CLI::App& commandOf(const CLI::App& app) {
  const std::vector<CLI::App*> named = app.get_subcommands();
  return named.empty() ? app : *named.front();
}

// The option that CLI11's message of an error names first ("--report: At
// Most 1 ...", "Could not convert: --flag = x"), of the command or of the
// program; none when it names none.
const CLI::Option* optionNamed(const std::string& message, const CLI::App& command, const CLI::App& app) {
  const CLI::Option* first = nullptr;
  std::size_t firstAt = std::string::npos;
  for (const CLI::App* holder : {&command, &app}) {
    for (const CLI::Option* option : holder->get_options()) {
      const std::string name = option->get_name();
      for (std::size_t at = message.find(name); !name.empty() && at < firstAt;
           at = message.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        const bool whole = (at == 0 || message[at - 1] == ' ') &&
                           (end == message.size() || message[end] == ':' || message[end] == ' ');
        if (!whole) continue;
        first = option;
        firstAt = at;
      }
    }
  }
  return first;
}

// CLI11's parse errors in the program's words and in the language of the
// messages, told apart by their kind and the option they name, so that
// every command and option is worded without a message of its own. Kinds
// that the program's options cannot cause keep CLI11's words.
std::string parseErrorText(const CLI::ParseError& error, const CLI::App& app) {
  const std::string kind = error.get_name();
  const std::string message = error.what();
  const CLI::App& command = commandOf(app);
  if (kind == "RequiredError") {
    if (&command == &app) {
      std::string names;
      for (const CLI::App* each : app.get_subcommands({}))
        names += (names.empty() ? "" : ", ") + each->get_name();
      return fill(tr("a command is needed: {0}"), {names});
    }
    for (const CLI::Option* option : command.get_options()) {
      if (option->get_required() && option->count() == 0)
        return fill(tr("{0} needs {1}"), {command.get_name(), option->get_name()});
    }
  }
  if (const CLI::Option* option = optionNamed(message, command, app)) {
    const std::string name = option->get_name();
    if (kind == "ArgumentMismatch")
      return fill(option->count() > 1 ? tr("{0} is given more than once") : tr("{0} needs a value"), {name});
    if (kind == "ValidationError" || kind == "ConversionError") {
      const std::string given =
          placings::printable(option->results().empty() ? "" : option->results().back());
      // A flag says what it does, not what it takes.
      if (option->get_expected_max() == 0) return fill(tr("{0} does not take '{1}'"), {name, given});
      return fill(tr("{0} does not take '{1}': {2}"), {name, given, option->get_description()});
    }
  }
  return message;
}

// The message of the first argument that no command takes; empty when none.
std::string unknownArgument(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining(true);
  return extras.empty() ? std::string{}
                        : fill(tr("unknown argument '{0}'"), {placings::printable(extras.front())});
}

// The refusal of a station's name, empty for one that is fine.
std::string refusedStation(const std::string& name) {
  if (placings::contest::isStationName(name)) return {};
  return fill(tr("the station name '{0}' may hold only letters, digits, - and _"),
              {placings::printable(name)});
}

// --stations A,B: two names of stations, not the same; the refusal, empty
// when they are.
std::string readStations(const std::string& list, std::vector<std::string>& stations) {
  const std::size_t comma = list.find(',');
  if (comma == std::string::npos || list.find(',', comma + 1) != std::string::npos)
    return tr("--stations takes the names of two stations, as A,B");
  stations = {list.substr(0, comma), list.substr(comma + 1)};
  for (const std::string& station : stations)
    if (std::string refused = refusedStation(station); !refused.empty()) return refused;
  if (stations[0] == stations[1]) return tr("--stations takes the names of two stations, as A,B");
  return {};
}

int runEntryCommand(CommandLine& line) {
  if (line.enter->parsed()) {
    if (std::string refused = refusedStation(line.enterRequest.station); !refused.empty())
      return usageError(refused);
    line.enterRequest.folder = placings::contest::folderName(line.enterRequest.folder);
    return placings::contest::runEnter(line.enterRequest);
  }
  if (line.stationsOption->count() > 0) {
    if (std::string refused = readStations(line.stationList, line.reconcileRequest.stations);
        !refused.empty())
      return usageError(refused);
  }
  line.reconcileRequest.folder = placings::contest::folderName(line.reconcileRequest.folder);
  return placings::contest::runReconcile(line.reconcileRequest);
}

// The command that the line names, run; its exit status.
int runCommand(CommandLine& line) {
  if (line.enter->parsed() || line.reconcile->parsed()) return runEntryCommand(line);
  line.request.format = line.format == "csv"    ? ReportFormat::csv
                        : line.format == "html" ? ReportFormat::html
                                                : ReportFormat::text;
  if (line.reportOption->count() > 0) {
    std::string unknown;
    const std::optional<std::vector<placings::contest::ReportName>> chosen =
        placings::contest::parseReportList(line.reportList, unknown);
    if (!chosen) return usageError(fill(tr("unknown report '{0}'"), {placings::printable(unknown)}));
    line.request.reports = *chosen;
  }
  if (line.request.format == ReportFormat::csv && line.request.output.empty()) {
    return usageError(tr("--format csv needs --output, the folder for the CSV files"));
  }
  // "-", as for most tools, is standard output: a text or HTML report only.
  if (line.request.output == "-") {
    if (line.request.format == ReportFormat::csv)
      return usageError(tr("--format csv writes a folder of files, not standard output"));
    line.request.output.clear();
  }
  // Memory that cannot be had, wherever it is asked for, ends the command
  // with one line; the reports being written are removed as it unwinds.
  try {
    if (line.check->parsed()) return placings::contest::runCheck(line.checkFolder, std::cout);
    if (line.results->parsed()) return placings::contest::runResults(line.request, std::cerr);
    return placings::contest::runInit(line.initFolder, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << programName << ": " << tr("out of memory") << '\n';
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  placings::contest::setUpMessages();
  placings::contest::installOutputCleanup();

  CommandLine line;
  describeCommands(line);
  try {
    line.app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return line.app.exit(error);
    // An unknown argument is named first: it is usually why the rest failed.
    const std::string unknown = unknownArgument(line.app);
    return usageError(unknown.empty() ? parseErrorText(error, line.app) : unknown);
  }
  if (const std::string unknown = unknownArgument(line.app); !unknown.empty()) return usageError(unknown);

  const int status = runCommand(line);
  // A list of errors that could not be written is not a clean check.
  if (!std::cout.flush()) {
    std::cerr << placings::outputErrorLine(programName, 0, tr("cannot write to standard output"));
    return placings::outputErrorStatus;
  }
  return status;
}
