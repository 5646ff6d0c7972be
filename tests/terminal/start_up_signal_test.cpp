// A signal that arrives at any moment of the program's start ends it, with
// the terminal's modes as before: before the handlers are in place (by the
// default action), between two of them, once raw mode is on, once the
// keyboard watch runs, when the watch has acted on it before the console
// opened, and just after; then thousands of real starts with the signal sent
// at a spread of moments.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "program/dialogue_texts.h"
#include "terminal/probe_model.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

const std::vector<int> endingSignals{SIGTERM, SIGINT, SIGHUP};

::testing::AssertionResult endedBy(PtyTerminal& terminal, int signalNumber) {
  const auto status = terminal.waitExit();
  if (!diedOf(status, signalNumber)) return ::testing::AssertionFailure() << describeStatus(status);
  if (!sameModes(terminal.modes(), terminal.modesBefore())) {
    return ::testing::AssertionFailure() << "modes before: " << describeModes(terminal.modesBefore())
                                         << "\nafter:  " << describeModes(terminal.modes());
  }
  return ::testing::AssertionSuccess();
}

TEST(StartUpSignals, ASignalAtEachMomentOfThePlatformsStartEndsTheProgram) {
  for (const int signalNumber : endingSignals) {
    int moment = 0;
    for (;; ++moment) {
      const std::string at = "signal-at:" + std::to_string(moment) + ":" + std::to_string(signalNumber);
      PtyTerminal terminal(probeCommand({at, "entries:Nom"}), {.separateStderr = true});
      const auto status = terminal.waitExit();
      // Status 3: the start has fewer moments.
      if (exitedWith(status, 3)) break;
      terminal.pump();
      ASSERT_TRUE(status.has_value())
          << "still running after signal " << signalNumber << " at moment " << moment;
      EXPECT_TRUE(diedOf(status, signalNumber)) << describeStatus(status) << " at moment " << moment;
      EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore())) << "at moment " << moment;
    }
    // Before the handlers, each handler, raw mode, the watch.
    EXPECT_GT(moment, 10);
  }
}

TEST(StartUpSignals, ASignalAroundTheOpeningOfTheConsoleEndsTheProgram) {
  for (const int signalNumber : endingSignals) {
    for (const char* when : {"signal-noted:", "signal-opened:"}) {
      PtyTerminal terminal(probeCommand({when + std::to_string(signalNumber), "entries:Nom"}));
      EXPECT_TRUE(endedBy(terminal, signalNumber)) << when << signalNumber;
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr int realStarts = 1000;  // each start is ten times slower
#else
constexpr int realStarts = 3000;
#endif

TEST(StartUpSignals, NoSignalIsLostInThousandsOfRealStarts) {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer's runtime itself drops a signal now and then when it
  // arrives early in a process's life: a program of a few lines that only
  // installs a SIGTERM handler and waits loses it the same way. The moments
  // above are reached through the hook, after that runtime has started.
  GTEST_SKIP() << "ThreadSanitizer loses early signals of its own";
#endif
  // How long a start takes here, to spread the signals over it and a little
  // past it.
  const auto before = std::chrono::steady_clock::now();
  {
    PtyTerminal terminal({PLACINGS_BINARY});
    ASSERT_TRUE(terminal.waitForText(countPrompt));
    terminal.sendSignal(SIGTERM);
    ASSERT_TRUE(endedBy(terminal, SIGTERM));
  }
  const auto start = std::chrono::steady_clock::now() - before;

  constexpr int spread = 100;
  for (int run = 0; run < realStarts; ++run) {
    PtyTerminal terminal({PLACINGS_BINARY});
    std::this_thread::sleep_for(start * (run % spread) / spread);
    terminal.sendSignal(SIGTERM);
    ASSERT_TRUE(endedBy(terminal, SIGTERM)) << "start " << run;
  }
}

}  // namespace
}  // namespace placings::testing
