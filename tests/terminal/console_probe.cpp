// A small program for the terminal tests: runs the console operations named
// by its arguments (see probe_script.h) on the real terminal platform, and
// ends as the program does (the terminal handed back, an ending signal
// re-raised). Status 0 however the script ends.
//
// A first argument may send a signal to the probe itself at one moment of
// its start, for the tests that no signal is ever lost:
//   signal-at:N:S       signal S at the N-th moment the platform reports as
//                       it starts (TerminalEvent, from 0); status 3 when it
//                       reports fewer
//   signal-noted:S      signal S once the platform has started; the console
//                       opens only once the platform has acted on it
//   signal-opened:S     signal S right after the console has opened
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/terminal.h"
#include "terminal/probe_script.h"

namespace {

struct StartSignal {
  enum class When { never, atMoment, noted, opened };
  When when = When::never;
  int moment = 0;
  int signal = 0;
};

StartSignal startSignalOf(const std::string& word) {
  StartSignal start;
  const auto argumentAfter = [&](const std::string& prefix) { return word.substr(prefix.size()); };
  if (word.rfind("signal-at:", 0) == 0) {
    const std::string argument = argumentAfter("signal-at:");
    start.when = StartSignal::When::atMoment;
    start.moment = std::stoi(argument.substr(0, argument.find(':')));
    start.signal = std::stoi(argument.substr(argument.find(':') + 1));
  } else if (word.rfind("signal-noted:", 0) == 0) {
    start.when = StartSignal::When::noted;
    start.signal = std::stoi(argumentAfter("signal-noted:"));
  } else if (word.rfind("signal-opened:", 0) == 0) {
    start.when = StartSignal::When::opened;
    start.signal = std::stoi(argumentAfter("signal-opened:"));
  }
  return start;
}

// To the process, as from outside: raise() would send it to this thread.
void sendToItself(int signal) { kill(getpid(), signal); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> script(argv + 1, argv + argc);
  StartSignal start = script.empty() ? StartSignal{} : startSignalOf(script.front());
  if (start.when != StartSignal::When::never) script.erase(script.begin());

  int moments = 0;
  std::mutex mutex;
  std::condition_variable changed;
  bool noted = false;
  const auto hook = [&](placings::TerminalEvent event) {
    if (event == placings::TerminalEvent::endRequestNoted) {
      {
        std::lock_guard lock(mutex);
        noted = true;
      }
      changed.notify_all();
      return;
    }
    if (start.when == StartSignal::When::atMoment && moments++ == start.moment) sendToItself(start.signal);
  };

  placings::fillClosedStandardDescriptors();
  const auto terminal = placings::openTerminalPlatform(hook);
  if (!terminal) return 1;
  if (start.when == StartSignal::When::atMoment && moments <= start.moment) {
    std::fprintf(stderr, "console_probe: the platform reported only %d moments\n", moments);
    return terminal->finish(3);
  }
  if (start.when == StartSignal::When::noted) {
    sendToItself(start.signal);
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return noted; });
  }
  const placings::Platform platform = terminal->platform();
  placings::Console console(platform);
  console.openConsole();
  if (start.when == StartSignal::When::opened) sendToItself(start.signal);
  try {
    placings::testing::runProbeScript(console, platform.display, script);
  } catch (const placings::ProgramEnd&) {
    // Ctrl+Break, the end of input or a fatal error report: the ordinary end.
  }
  console.closeConsole();
  return terminal->finish(0);
}
