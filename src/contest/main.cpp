// placings-contest: the command line. CLI11 (Debian's libcli11-dev) reads
// it; its own exit codes are replaced by the program's: --help and
// --version exit 0, an argument the program does not take exits 2 with one
// line that points to --help.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "common/program_end.h"
#include "common/text.h"
#include "contest/commands.h"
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

// The commands and their options, as CLI11 fills them.
struct CommandLine {
  CLI::App app{tr("Tabulate a livestock judging contest from the files of its folder."), programName};
  CLI::App* check = nullptr;
  CLI::App* results = nullptr;
  CLI::App* init = nullptr;
  std::string checkFolder;
  placings::contest::ResultsRequest request;
  std::string format = "text";
  std::string initFolder;
};

void describeCommands(CommandLine& line) {
  CLI::App& app = line.app;
  app.set_version_flag("--version", std::string(programName) + " " + PLACINGS_VERSION,
                       tr("Show the version and exit"));
  app.set_help_flag("-h,--help", tr("Show this help and exit"));
  app.require_subcommand(1);
  app.allow_extras();

  line.check = app.add_subcommand("check", tr("List every error and warning of a contest folder"));
  line.check->add_option("DIR", line.checkFolder, tr("The contest folder"))->required();

  line.results = app.add_subcommand("results", tr("Score the contest and write the reports"));
  line.results->add_option("DIR", line.request.folder, tr("The contest folder"))->required();
  line.results->add_option("--format", line.format, tr("text (the default), csv or html"))
      ->check(CLI::IsMember({"text", "csv", "html"}));
  line.results->add_option(
      "-o,--output", line.request.output,
      tr("The report's file (text, html; standard output if none) or the folder of the CSV files"));
  line.results->add_flag(
      "--accept-invalid-cards", line.request.acceptInvalidCards,
      tr("Score the cards that are not an arrangement of the official placing 0 instead of refusing"));

  line.init = app.add_subcommand("init", tr("Write an example contest into a new folder"));
  line.init->add_option("DIR", line.initFolder, tr("The folder to write"))->required();

  for (CLI::App* command : {line.check, line.results, line.init}) command->allow_extras();
}

// The message of the first argument that no command takes; empty when none.
std::string unknownArgument(const CLI::App& app) {
  const std::vector<std::string> extras = app.remaining(true);
  return extras.empty() ? std::string{}
                        : fill(tr("unknown argument '{0}'"), {placings::printable(extras.front())});
}

// The command that the line names, run; its exit status.
int runCommand(CommandLine& line) {
  line.request.format = line.format == "csv"    ? ReportFormat::csv
                        : line.format == "html" ? ReportFormat::html
                                                : ReportFormat::text;
  if (line.request.format == ReportFormat::csv && line.request.output.empty()) {
    return usageError(tr("--format csv needs --output, the folder for the CSV files"));
  }
  if (line.check->parsed()) return placings::contest::runCheck(line.checkFolder, std::cout);
  if (line.results->parsed()) return placings::contest::runResults(line.request, std::cerr);
  return placings::contest::runInit(line.initFolder, std::cout, std::cerr);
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
    return usageError(unknown.empty() ? error.what() : unknown);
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
