// The beep queue and its player, on a clock that the test moves by hand: the
// player sleeps through each tone until the test advances the clock, so the
// queue can be looked at in the middle of a tone and nothing takes real time.
#include "console/beep_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "console/console.h"
#include "support/fake_platform.h"

namespace placings {
namespace {

using Duration = Clock::Duration;

// A speaker that notes what it was told and when, on the test's clock.
class RecordingSpeaker : public Speaker {
 public:
  struct Event {
    double frequencyHz;  // 0 for silence
    Duration at;
    friend bool operator==(const Event&, const Event&) = default;
  };

  explicit RecordingSpeaker(Clock& clock) : clock_(clock) {}
  void startTone(double frequencyHz) override { note(frequencyHz); }
  void silence() override { note(0); }
  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  void note(double frequencyHz) {
    const Duration at = clock_.now();
    std::lock_guard lock(mutex_);
    events_.push_back(Event{frequencyHz, at});
  }

  Clock& clock_;
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

// One tone: 144 ticks of the 582.6 Hz tick clock.
const Duration toneLength = BeepPlayer::toneLength;

TEST(BeepTone, Is799Point7HertzFor144TicksOfThe582Point6HertzClock) {
  EXPECT_DOUBLE_EQ(BeepPlayer::toneHz, 799.7);
  EXPECT_NEAR(static_cast<double>(toneLength.count()), 144 / 582.6 * 1e9, 1.0);
}

class BeepQueue : public ::testing::Test {
 protected:
  ~BeepQueue() override { clock.runFreely(); }

  // Lets the player through the tone it sounds now; that tone must end at
  // the time given.
  void finishToneEndingAt(Duration end) {
    const auto deadline = clock.nextDeadline();
    ASSERT_TRUE(deadline.has_value()) << "the player is not sounding a tone";
    clock.advanceTo(*deadline);
    EXPECT_EQ(*deadline, end);
  }

  testing::ManualClock clock;
  RecordingSpeaker speaker{clock};
  testing::FakeDisplay display;
  testing::FakeKeyboard keyboard;
  testing::PlainThreads threads;
  Console console{Platform{display, keyboard, speaker, clock, threads}};
};

TEST_F(BeepQueue, OnlyTheFirstBeepStartsThePlayersThread) {
  console.openConsole();
  console.printText("no beep yet");
  EXPECT_EQ(threads.started(), 0);
  console.beep();
  ASSERT_NO_FATAL_FAILURE(finishToneEndingAt(toneLength));
  console.beep();
  ASSERT_NO_FATAL_FAILURE(finishToneEndingAt(2 * toneLength));
  console.closeConsole();
  EXPECT_EQ(threads.started(), 1);
}

TEST_F(BeepQueue, ARunWithNoBeepStartsNoThread) {
  console.openConsole();
  console.closeConsole();
  EXPECT_EQ(threads.started(), 0);
  EXPECT_TRUE(speaker.events().empty());
}

TEST_F(BeepQueue, ThreeBeepsSoundBackToBackWithoutTheCallerWaiting) {
  console.openConsole();
  // The clock stands still until the test moves it: a beep that waited for
  // its tone would never return.
  console.beep();
  console.beep();
  console.beep();
  EXPECT_EQ(clock.now(), Duration{0});
  for (int tone = 1; tone <= 3; ++tone) ASSERT_NO_FATAL_FAILURE(finishToneEndingAt(tone * toneLength));
  console.closeConsole();
  const std::vector<RecordingSpeaker::Event> expected{
      {799.7, Duration{0}}, {799.7, toneLength}, {799.7, 2 * toneLength}, {0, 3 * toneLength}};
  EXPECT_EQ(speaker.events(), expected);
}

TEST_F(BeepQueue, CloseConsoleWaitsUntilEveryQueuedBeepHasSounded) {
  console.openConsole();
  for (int i = 0; i < 3; ++i) console.beep();
  std::atomic<bool> closed{false};
  Duration closedAt{};
  std::size_t eventsWhenClosed = 0;
  std::thread closer([&] {
    console.closeConsole();
    closedAt = clock.now();
    eventsWhenClosed = speaker.events().size();
    closed = true;
  });
  for (int tone = 1; tone <= 3; ++tone) {
    EXPECT_FALSE(display.closed());
    finishToneEndingAt(tone * toneLength);
  }
  clock.runFreely();  // lets the closer end even when a tone above went wrong
  closer.join();
  EXPECT_TRUE(closed);
  EXPECT_EQ(closedAt, 3 * toneLength);
  EXPECT_EQ(eventsWhenClosed, 4u);  // three tones and the silence
  EXPECT_TRUE(display.closed());
}

TEST_F(BeepQueue, ABeepAfterTheQueueRanDryStartsTheToneAgain) {
  console.openConsole();
  console.beep();
  ASSERT_NO_FATAL_FAILURE(finishToneEndingAt(toneLength));
  console.closeConsole();  // waits for the silence
  ASSERT_EQ(speaker.events().size(), 2u);
  // A second console on the same clock: the player starts from where time stands.
  testing::FakeDisplay display2;
  Console console2{Platform{display2, keyboard, speaker, clock, threads}};
  console2.openConsole();
  console2.beep();
  ASSERT_NO_FATAL_FAILURE(finishToneEndingAt(2 * toneLength));
  console2.closeConsole();
  const std::vector<RecordingSpeaker::Event> expected{
      {799.7, Duration{0}}, {0, toneLength}, {799.7, toneLength}, {0, 2 * toneLength}};
  EXPECT_EQ(speaker.events(), expected);
}

TEST(BeepPlayerQueue, WithThirtyTwoWaitingTheNextBeepWaitsForThePlayerToTakeOne) {
  testing::ManualClock clock;
  RecordingSpeaker speaker(clock);
  {
    testing::PlainThreads threads;
    BeepPlayer player(speaker, clock, threads);
    player.beep();
    const auto firstEnd = clock.nextDeadline();  // the first tone sounds
    ASSERT_TRUE(firstEnd.has_value());
    EXPECT_EQ(player.waitingCount(), 0u);
    EXPECT_TRUE(player.sounding());
    for (std::size_t i = 0; i < BeepPlayer::maxWaiting; ++i) player.beep();
    EXPECT_EQ(clock.now(), Duration{0});  // 32 beeps went in without waiting
    EXPECT_EQ(player.waitingCount(), 32u);

    std::atomic<bool> started{false};
    Duration returnedAt{-1};
    std::size_t waitingAfter = 0;
    std::thread caller([&] {
      started = true;
      player.beep();
      returnedAt = clock.now();
      waitingAfter = player.waitingCount();
    });
    while (!started) std::this_thread::yield();
    EXPECT_EQ(player.waitingCount(), 32u);  // never 33
    clock.advanceTo(*firstEnd);             // the player takes the second tone
    caller.join();
    EXPECT_EQ(returnedAt, *firstEnd);
    EXPECT_EQ(waitingAfter, 32u);  // 31 left and the new one
    clock.runFreely();
    player.drain();
  }
  EXPECT_EQ(speaker.events().size(), 35u);  // 34 tones and the silence
}

}  // namespace
}  // namespace placings
