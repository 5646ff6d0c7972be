#include "platform/input_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal_output.h"
#include "platform/terminal_signals.h"

namespace placings {

InputWatch::InputWatch(int inputFd, KeyDecoder::Settings settings, TerminalKeyboard& keyboard,
                       Callbacks callbacks)
    : inputFd_(inputFd), decoder_(settings), keyboard_(keyboard), callbacks_(std::move(callbacks)) {
  keysRead_.reserve(readSize + 1);
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  keyboard_.setWakeReader([this] { wake(); });
  // The ending and job-control signals go to the flow's thread; this one
  // learns of them through the note pipe.
  thread_ = terminal_signals::NoteBlockingThreads().start([this] { run(); });
}

InputWatch::~InputWatch() {
  stopping_ = true;
  wake();
  thread_.join();
  keyboard_.setWakeReader({});
  for (int fd : {wakeRead_, wakeWrite_}) {
    if (fd >= 0) close(fd);
  }
}

void InputWatch::wake() {
  const char byte = 0;
  // A full pipe already wakes the watch; nothing is lost.
  [[maybe_unused]] const ssize_t ignored = write(wakeWrite_, &byte, 1);
}

void InputWatch::run() {
  bool inputOpen = true;
  while (!stopping_) {
    const bool reading = inputOpen && keyboard_.hasRoomFor(readSize + 1);
    pollfd watched[3] = {{terminal_signals::noteFd(), POLLIN, 0},
                         {wakeRead_, POLLIN, 0},
                         {reading ? inputFd_ : -1, POLLIN, 0}};
    if (poll(watched, 3, pollTimeout()) < 0) {
      if (errno == EINTR) continue;
      inputOpen = false;  // cannot happen with these descriptors; stop reading
      keyboard_.markInputEnded();
      continue;
    }
    if (watched[1].revents != 0) {
      char buffer[64];
      while (read(wakeRead_, buffer, sizeof buffer) > 0) {
      }
      if (stopping_) return;
    }
    if (watched[0].revents != 0) {
      if (const unsigned notes = terminal_signals::takeNotes(); notes != 0 && callbacks_.notes) {
        callbacks_.notes(notes);
      }
    }
    if (reading && watched[2].revents != 0 && !readInput()) {
      inputOpen = false;
      endInput();
    }
    if (decoder_.waitingForMore()) {
      deliver(decoder_.timePassed(std::chrono::steady_clock::now() - lastByte_));
      handOver();
    }
  }
}

int InputWatch::pollTimeout() const {
  if (!decoder_.waitingForMore()) return -1;
  const auto waited = std::chrono::steady_clock::now() - lastByte_;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(KeyDecoder::escapeDelay - waited);
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void InputWatch::endInput() {
  // After a Ctrl+Break the input is only no longer read.
  if (!breakSeen_) {
    deliver(decoder_.endOfInput());
    handOver();
    if (callbacks_.inputEnded) callbacks_.inputEnded();
  }
  keyboard_.markInputEnded();
}

bool InputWatch::readInput() {
  unsigned char buffer[readSize];
  const ssize_t count = read(inputFd_, buffer, sizeof buffer);
  if (count < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
  if (count == 0) return false;
  lastByte_ = std::chrono::steady_clock::now();
  for (ssize_t at = 0; at < count && !breakSeen_; ++at) deliver(decoder_.feed(buffer[at]));
  handOver();
  // The program ends at a Ctrl+Break: nothing typed after it is ever read.
  return !breakSeen_;
}

void InputWatch::deliver(const KeyDecoder::Events& events) {
  for (const KeyEvent& event : events) {
    if (breakSeen_) return;
    if (event.kind == KeyEvent::Kind::breakRequested) {
      // The keys typed before it first, in order; the mark then at once,
      // however many keys are queued before it: the flow finds it at its
      // next wait for a key or its next printed text.
      handOver();
      breakSeen_ = true;
      keyboard_.markBreak();
      // A terminal that has stopped reading must not hold this end.
      ending::reach(Ending::breakKey);
    } else {
      keysRead_.push_back(event.key);
    }
  }
}

void InputWatch::handOver() {
  keyboard_.push(keysRead_);
  keysRead_.clear();
}

}  // namespace placings
