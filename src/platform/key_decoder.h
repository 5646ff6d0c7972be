// Turns the bytes a terminal (or a pipe standing in for one) sends into the
// keys of the PC keyboard. Pure: it owns no file descriptor and no clock; the
// reader tells it when 50 ms have passed with no byte, so that a lone ESC can
// be told from the start of an escape sequence.
//
//   32..126            the key giving that character
//   13 (CR)            Enter; an LF right after it belongs to the same Enter
//   10 (LF)            Enter (what pipes and files send)
//   127, 8, the erase  Backspace (the erase character only when it is a
//   character          control code: a printable one is typed text)
//   ESC [ D, ESC O D   Left arrow (a cursor-key mode of its own sends SS3)
//   ESC alone          Esc, once 50 ms pass with no following byte
//   ESC + byte         at a terminal an Alt key, ignored; from a pipe Esc
//                      then that byte
//   other CSI / SS3    swallowed to the final byte and ignored
//   28 (Ctrl+\)        Ctrl+Break: never a key, it only sets the mark
//   anything else      ignored: other control codes, Ctrl+C, Ctrl+Z, and
//                      bytes 128..255 (UTF-8 letters included)
#pragma once

#include <array>
#include <chrono>
#include <cstddef>

#include "platform/control_sequences.h"
#include "platform/platform.h"

namespace placings {

class KeyDecoder {
 public:
  static constexpr std::chrono::milliseconds escapeDelay{50};

  struct Settings {
    // The terminal's own erase character (VERASE), Backspace when it is a
    // control code; 127 and 8 are Backspace whatever it is.
    unsigned char eraseCharacter = control::del;
    // True at a terminal, where ESC and a byte arriving together are an Alt
    // key; false for a pipe, where nobody holds Alt and ESC is always Esc.
    bool escapeStartsAltKey = true;
  };

  // What one call gives: at most two events (a pipe's ESC and the byte after
  // it). Each is a key or a Ctrl+Break (kind breakRequested).
  class Events {
   public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const KeyEvent& operator[](std::size_t index) const { return events_[index]; }
    const KeyEvent* begin() const { return events_.data(); }
    const KeyEvent* end() const { return events_.data() + count_; }
    void add(KeyEvent event) { events_[count_++] = event; }
    void add(Events more) {
      for (const KeyEvent& event : more) add(event);
    }

   private:
    std::array<KeyEvent, 2> events_{};
    std::size_t count_ = 0;
  };

  KeyDecoder() = default;
  explicit KeyDecoder(Settings settings) : settings_(settings) {}

  Events feed(unsigned char byte);
  // Tells the decoder how long it has been since the last byte fed.
  Events timePassed(std::chrono::nanoseconds sinceLastByte);
  // No byte can come again: a pending ESC is Esc, a partial sequence dropped.
  Events endOfInput();
  // True while a lone ESC may still turn out to start a sequence: the reader
  // then calls timePassed once escapeDelay has gone by without a byte.
  bool waitingForMore() const { return state_ == State::escape; }

 private:
  enum class State {
    ground,
    escape,  // ESC seen, waiting to know what follows
    csi,     // ESC [ seen: parameters and intermediates up to a final byte
    ss3,     // ESC O seen: same grammar as CSI
  };

  static Events oneKey(Key key) {
    Events events;
    events.add(KeyEvent{KeyEvent::Kind::key, key});
    return events;
  }
  Events ground(unsigned char byte);
  Events afterEscape(unsigned char byte);
  Events inSequence(unsigned char byte);
  // The pending ESC, settled as the Esc key unless it was an Alt prefix.
  Events settleEscape();

  Settings settings_{};
  State state_ = State::ground;
  bool lastWasCarriageReturn_ = false;
  // At a terminal, ESC ESC is Alt+Esc or the Alt form of a sequence.
  bool altPrefixed_ = false;
  bool sequenceHasParameters_ = false;
};

}  // namespace placings
