// A block pasted at the terminal, then Ctrl+\: the reader takes the whole
// paste ahead of the dialogue, so the break key behind it is heard as soon
// as it arrives, while the refused entries of the paste are still beeping.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "program/dialogue_texts.h"
#include "terminal/pty_terminal.h"

namespace placings::testing {
namespace {

// Random printable bytes and Enters, the same at every run.
std::string pastedBlock(std::size_t size) {
  std::mt19937 random(20);
  std::uniform_int_distribution<int> byte(32, 126);
  std::uniform_int_distribution<int> entryLength(0, 12);
  std::string paste;
  while (paste.size() < size) {
    for (int k = entryLength(random); k > 0 && paste.size() + 1 < size; --k)
      paste += static_cast<char>(byte(random));
    paste += '\r';
  }
  return paste;
}

// The program's peak resident memory so far in KiB, from /proc; 0 once it
// has ended.
long peakMemoryKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// The most tones the beep queue holds, and how long each sounds.
constexpr int queuedBeeps = 32;
constexpr std::chrono::milliseconds beepLength{247};

TEST(Paste, CtrlBackslashBehindALargePasteEndsOnceTheQueuedBeepsHaveSounded) {
  PtyTerminal terminal({PLACINGS_BINARY});
  ASSERT_TRUE(terminal.waitForText(countPrompt));
  // Taken whole only once the program has read nearly all of it: the
  // terminal holds a few kilobytes at most.
  ASSERT_TRUE(terminal.typeWithin(pastedBlock(60'000))) << "the paste was not read ahead";

  // The paste is queued and the dialogue is working through it, refusing
  // entries with a beep each.
  ASSERT_TRUE(terminal.waitUntil([&] { return terminal.bellCount() > 0; }));
  const long peak = peakMemoryKiB(terminal.pid());
  ASSERT_GT(peak, 0) << "the program ended before the break key";
  RecordProperty("peakMemoryKiB", static_cast<int>(peak));
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // A sanitizer's own memory is no measure of the program's.
  EXPECT_LE(peak, 4 * 1024) << "KiB with the key queue full";
#endif

  terminal.type("\x1c");
  // A bound on a hang, not a measure of speed: the beeps already queued
  // sound first.
  const auto status = terminal.waitExit(queuedBeeps * beepLength + std::chrono::seconds(1));
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(exitedWith(status, 0)) << describeStatus(status);
  EXPECT_TRUE(sameModes(terminal.modes(), terminal.modesBefore())) << describeModes(terminal.modes());
}

}  // namespace
}  // namespace placings::testing
