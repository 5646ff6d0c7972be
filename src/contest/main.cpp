// placings-contest: the command line. CLI11 (Debian's libcli11-dev) reads
// it; its own exit codes are replaced by the program's: --help and
// --version exit 0, an argument the program does not take exits 2 with one
// line that points to --help.
#include <CLI/CLI.hpp>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <cstdint>
#include <cstdlib>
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

// The program fills some megabytes once and ends, and the first write to
// each fresh page costs a page fault (microseconds each, more in a virtual
// machine): memory that a step frees is kept for the steps after it,
// whichever thread freed it, large blocks included, rather than given back
// to the system and faulted in again. On a contest of 10^5 cards this saves
// some 5 ms of some 75 (see the README).
void keepFreedMemory() {
#ifdef __GLIBC__
  // One heap for every thread: the threads allocate little but large lists.
  mallopt(M_ARENA_MAX, 1);
  // glibc's largest threshold: blocks below it come from the heap.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  // The heap is grown once by more than a large contest fills (some 18 MB
  // for 10^5 cards), and that space is backed by huge pages where the
  // system gives them: a page fault for each 2 MiB first written rather
  // than for each 4 KiB. A system without them ignores the advice.
  constexpr std::size_t heapRoom = 64 << 20;
  constexpr std::uintptr_t hugePage = 2 << 20;
  mallopt(M_TOP_PAD, heapRoom);
  // A block larger than the heap's first room makes it grow.
  void* block = std::malloc(1 << 20);
  if (block == nullptr) return;
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
  std::free(block);
  const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (top > from) madvise(reinterpret_cast<void*>(from), top - from, MADV_HUGEPAGE);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  placings::contest::setUpMessages();
  placings::contest::installOutputCleanup();

  CLI::App app{tr("Tabulate a livestock judging contest from the files of its folder."), programName};
  app.set_version_flag("--version", std::string(programName) + " " + PLACINGS_VERSION,
                       tr("Show the version and exit"));
  app.set_help_flag("-h,--help", tr("Show this help and exit"));
  app.require_subcommand(1);
  app.allow_extras();

  std::string checkFolder;
  CLI::App* check = app.add_subcommand("check", tr("List every error and warning of a contest folder"));
  check->add_option("DIR", checkFolder, tr("The contest folder"))->required();

  placings::contest::ResultsRequest request;
  CLI::App* results = app.add_subcommand("results", tr("Score the contest and write the reports"));
  results->add_option("DIR", request.folder, tr("The contest folder"))->required();
  std::string format = "text";
  results->add_option("--format", format, tr("text (the default), csv or html"))
      ->check(CLI::IsMember({"text", "csv", "html"}));
  results->add_option(
      "-o,--output", request.output,
      tr("The report's file (text, html; standard output if none) or the folder of the CSV files"));
  results->add_flag(
      "--accept-invalid-cards", request.acceptInvalidCards,
      tr("Score the cards that are not an arrangement of the official placing 0 instead of refusing"));

  std::string initFolder;
  CLI::App* init = app.add_subcommand("init", tr("Write an example contest into a new folder"));
  init->add_option("DIR", initFolder, tr("The folder to write"))->required();

  for (CLI::App* command : {check, results, init}) command->allow_extras();

  const auto unknownArgument = [&app]() {
    const std::vector<std::string> extras = app.remaining(true);
    return extras.empty() ? std::string{}
                          : fill(tr("unknown argument '{0}'"), {placings::printable(extras.front())});
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    // An unknown argument is named first: it is usually why the rest failed.
    const std::string unknown = unknownArgument();
    return usageError(unknown.empty() ? error.what() : unknown);
  }
  if (const std::string unknown = unknownArgument(); !unknown.empty()) return usageError(unknown);
  request.format = format == "csv"    ? ReportFormat::csv
                   : format == "html" ? ReportFormat::html
                                      : ReportFormat::text;
  if (request.format == ReportFormat::csv && request.output.empty()) {
    return usageError(tr("--format csv needs --output, the folder for the CSV files"));
  }

  int status = 0;
  if (check->parsed()) {
    status = placings::contest::runCheck(checkFolder, std::cout);
  } else if (results->parsed()) {
    status = placings::contest::runResults(request, std::cerr);
  } else {
    status = placings::contest::runInit(initFolder, std::cout, std::cerr);
  }
  // A list of errors that could not be written is not a clean check.
  if (!std::cout.flush()) {
    std::cerr << placings::outputErrorLine(programName, 0, tr("cannot write to standard output"));
    return placings::outputErrorStatus;
  }
  return status;
}
