// The keyboard of the terminal platform, fed from a pipe: the keys read ahead
// stay within the queue's bound while the rest waits in the pipe, every key
// arrives in order, and the ends (Ctrl+Break, an end asked for from outside)
// survive the console clearing the mark as it opens.
#include "platform/terminal_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/input_watch.h"

namespace placings {
namespace {

using std::chrono::steady_clock;

constexpr KeyDecoder::Settings fromAPipe{127, false};

class PipedKeyboard : public ::testing::Test {
 protected:
  PipedKeyboard() {
    if (pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  }
  ~PipedKeyboard() override {
    if (writer_.joinable()) writer_.join();
    for (int fd : ends_) {
      if (fd >= 0) close(fd);
    }
  }

  // Writes the bytes on a thread of their own, which waits while the pipe is
  // full, then ends the input. A write of at most PIPE_BUF bytes puts all of
  // them in the pipe or none, so that the count written is never behind the
  // pipe for long.
  void send(std::string bytes) {
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      std::string_view left = bytes;
      while (!left.empty()) {
        const ssize_t written = write(ends_[1], left.data(), std::min<std::size_t>(left.size(), 512));
        if (written <= 0) break;
        left.remove_prefix(static_cast<std::size_t>(written));
        written_ += static_cast<std::size_t>(written);
      }
      close(ends_[1]);
      ends_[1] = -1;
    });
  }

  std::size_t waitingInThePipe() const {
    int count = 0;
    ioctl(ends_[0], FIONREAD, &count);
    return static_cast<std::size_t>(count);
  }

  // The keys read from the pipe and not yet given, where each key is one
  // byte. The count written is taken first: what the writer adds before the
  // pipe is looked at can only make the figure smaller (even below 0), never
  // larger than the keys the program holds.
  long readAhead(std::size_t given) const {
    const auto written = static_cast<long>(written_.load());
    return written - static_cast<long>(waitingInThePipe()) - static_cast<long>(given);
  }

  int ends_[2] = {-1, -1};
  std::atomic<std::size_t> written_{0};
  std::thread writer_;
};

// Far more keys than the queue and the pipe hold together.
constexpr std::size_t manyKeys = 200'000;

std::string manyLetters() {
  std::string bytes;
  for (std::size_t k = 0; k < manyKeys; ++k) bytes += static_cast<char>('a' + k % 26);
  return bytes;
}

KeyEvent letterAt(const std::string& bytes, std::size_t k) {
  return KeyEvent{KeyEvent::Kind::key, keys::printable(static_cast<unsigned char>(bytes[k]))};
}

TEST_F(PipedKeyboard, ReaderStopsAtTheBoundAndLosesNoKey) {
  const std::string bytes = manyLetters();
  send(bytes);
  TerminalKeyboard keyboard;
  InputWatch watch(ends_[0], fromAPipe, keyboard, {});

  // The reader fills the queue as far as one more read could overfill it,
  // then stops: the rest waits in the pipe.
  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  constexpr auto bound = static_cast<long>(TerminalKeyboard::capacity);
  constexpr auto oneRead = static_cast<long>(InputWatch::readSize + 1);
  while (readAhead(0) + oneRead <= bound && steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(readAhead(0) + oneRead, bound);
  EXPECT_LE(readAhead(0), bound);
  EXPECT_GT(waitingInThePipe(), 0u);

  for (std::size_t k = 0; k < manyKeys; ++k) {
    ASSERT_LE(readAhead(k), bound) << "at key " << k;
    ASSERT_EQ(keyboard.waitKey(), letterAt(bytes, k)) << "key " << k;
  }
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::inputEnded);
}

TEST_F(PipedKeyboard, CtrlBreakBehindAFullQueueIsFoundWhenRead) {
  const std::string bytes = manyLetters();
  send(bytes + "\x1cnot read");
  TerminalKeyboard keyboard;
  InputWatch watch(ends_[0], fromAPipe, keyboard, {});

  // The keys come in order until the Ctrl+Break, which drops those still
  // queued: at most a queue's worth.
  std::size_t taken = 0;
  KeyEvent event = keyboard.waitKey();
  for (; event.kind == KeyEvent::Kind::key; event = keyboard.waitKey(), ++taken) {
    ASSERT_LT(taken, manyKeys);
    ASSERT_EQ(event, letterAt(bytes, taken)) << "key " << taken;
  }
  EXPECT_EQ(event.kind, KeyEvent::Kind::breakRequested);
  EXPECT_GE(taken + TerminalKeyboard::capacity, manyKeys);
}

// At a terminal a pasted block is read whole while the flow takes no key,
// and the Ctrl+Break behind it sets the mark as soon as it is read.
TEST_F(PipedKeyboard, AtATerminalCtrlBreakBehindAPastedBlockSetsTheMarkAtOnce) {
  std::string bytes;
  for (std::size_t k = 0; k < InputWatch::pastedBlock; ++k) bytes += static_cast<char>('a' + k % 26);
  send(bytes + "\x1cnot read");
  TerminalKeyboard keyboard(InputWatch::boundAtATerminal);
  InputWatch watch(ends_[0], KeyDecoder::Settings{127, true}, keyboard, {});

  const auto deadline = steady_clock::now() + std::chrono::seconds(20);
  bool marked = false;
  while (!(marked = keyboard.takeBreakRequest()) && steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(marked);
  // The whole block was queued ahead of it, and comes first, in order.
  for (std::size_t k = 0; k < InputWatch::pastedBlock; ++k)
    ASSERT_EQ(keyboard.waitKey(), letterAt(bytes, k)) << "key " << k;
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::breakRequested);
}

TEST_F(PipedKeyboard, EndOfInputComesAfterTheLastKey) {
  send("ab");
  TerminalKeyboard keyboard;
  InputWatch watch(ends_[0], fromAPipe, keyboard, {});
  EXPECT_EQ(keyboard.waitKey().key, keys::printable('a'));
  EXPECT_EQ(keyboard.waitKey().key, keys::printable('b'));
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::inputEnded);
}

TEST(TerminalKeyboardEnds, AnEndAskedForSurvivesTheMarkBeingCleared) {
  TerminalKeyboard keyboard;
  const Key typed = keys::printable('x');
  keyboard.push({&typed, 1});
  keyboard.endNow();
  // openConsole clears the Ctrl+Break mark; an ending signal must not go
  // with it, nor wait behind the keys typed ahead.
  keyboard.takeBreakRequest();
  EXPECT_TRUE(keyboard.takeBreakRequest());
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::breakRequested);
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::breakRequested);
}

TEST(TerminalKeyboardEnds, ACtrlBreakReadBeforeTheConsoleOpenedComesAfterTheKeysBeforeIt) {
  TerminalKeyboard keyboard;
  const Key typed = keys::printable('x');
  keyboard.push({&typed, 1});
  keyboard.markBreak();
  keyboard.markInputEnded();
  EXPECT_TRUE(keyboard.takeBreakRequest());  // as the console opens
  EXPECT_EQ(keyboard.waitKey().key, typed);
  // Not the end of input: the operator asked for the end.
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::breakRequested);
}

// A repaint asked for while the flow waits for a key: the wake handler runs
// once, after the keys typed ahead, and the wait goes on after it.
TEST(TerminalKeyboardWake, RunsTheHandlerOnceAfterTheKeysTypedAhead) {
  TerminalKeyboard keyboard;
  int wakes = 0;
  std::thread waker;
  keyboard.setWakeHandler([&] {
    // The first wake was asked for before the wait; the second comes while
    // it waits, and the input then ends.
    if (++wakes == 1) {
      waker = std::thread([&] { keyboard.wake(); });
    } else {
      keyboard.markInputEnded();
    }
  });
  const Key typed = keys::printable('x');
  keyboard.push({&typed, 1});
  keyboard.wake();
  EXPECT_EQ(keyboard.waitKey(), (KeyEvent{KeyEvent::Kind::key, typed}));
  EXPECT_EQ(wakes, 0);
  EXPECT_EQ(keyboard.waitKey().kind, KeyEvent::Kind::inputEnded);
  waker.join();
  EXPECT_EQ(wakes, 2);
}

}  // namespace
}  // namespace placings
