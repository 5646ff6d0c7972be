#include "platform/key_decoder.h"

#include "platform/control_sequences.h"

namespace placings {

namespace {
// Ctrl+\, the terminal's quit key, stands for Ctrl+Break.
constexpr unsigned char breakByte = control::fileSeparator;

// Parameter bytes 0x30..0x3F and intermediate bytes 0x20..0x2F.
bool isSequenceMiddle(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isSequenceFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
}  // namespace

KeyDecoder::Events KeyDecoder::feed(unsigned char byte) {
  const bool afterCarriageReturn = lastWasCarriageReturn_;
  lastWasCarriageReturn_ = false;

  if (byte == breakByte) {
    // Ctrl+Break acts whatever came before it; a pipe's pending ESC was
    // still the Esc key.
    Events events;
    if (state_ == State::escape && !settings_.escapeStartsAltKey) events.add(settleEscape());
    state_ = State::ground;
    altPrefixed_ = false;
    events.add(KeyEvent{KeyEvent::Kind::breakRequested, {}});
    return events;
  }
  switch (state_) {
    case State::ground:
      if (byte == control::lineFeed && afterCarriageReturn) return {};  // CR LF is one Enter
      return ground(byte);
    case State::escape:
      return afterEscape(byte);
    case State::csi:
    case State::ss3:
      return inSequence(byte);
  }
  return {};
}

KeyDecoder::Events KeyDecoder::ground(unsigned char byte) {
  if (byte == control::carriageReturn) {
    lastWasCarriageReturn_ = true;
    return oneKey(keys::enter);
  }
  if (byte == control::lineFeed) return oneKey(keys::enter);
  if (byte == control::escape) {
    state_ = State::escape;
    altPrefixed_ = false;
    return {};
  }
  // The terminal's erase character is Backspace only as a control code: one
  // set to a printable character (# of old) would make it impossible to type.
  const bool eraseIsControl = isControlCode(settings_.eraseCharacter);
  if (byte == control::del || byte == control::backspace ||
      (eraseIsControl && byte == settings_.eraseCharacter)) {
    return oneKey(keys::backspace);
  }
  if (isPrintable(byte)) return oneKey(keys::printable(byte));
  return {};
}

KeyDecoder::Events KeyDecoder::afterEscape(unsigned char byte) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::csi : State::ss3;
    sequenceHasParameters_ = false;
    return {};
  }
  if (settings_.escapeStartsAltKey) {
    if (byte == control::escape) {
      // ESC ESC: Alt+Esc, or the Alt form of a sequence still to come.
      altPrefixed_ = true;
      return {};
    }
    state_ = State::ground;  // an Alt key: ignored
    altPrefixed_ = false;
    return {};
  }
  Events events = settleEscape();
  events.add(ground(byte));
  return events;
}

KeyDecoder::Events KeyDecoder::inSequence(unsigned char byte) {
  if (isSequenceMiddle(byte)) {
    sequenceHasParameters_ = true;
    return {};
  }
  const bool wasAltPrefixed = altPrefixed_;
  state_ = State::ground;
  altPrefixed_ = false;
  if (isSequenceFinal(byte)) {
    if (byte == 'D' && !sequenceHasParameters_ && !wasAltPrefixed) return oneKey(keys::leftArrow);
    return {};
  }
  // A control byte (or a byte from 128 up) cannot be part of a sequence: the
  // sequence is dropped and the byte counts on its own.
  return ground(byte);
}

KeyDecoder::Events KeyDecoder::settleEscape() {
  const bool wasAltPrefixed = altPrefixed_;
  state_ = State::ground;
  altPrefixed_ = false;
  if (wasAltPrefixed) return {};
  return oneKey(keys::escape);
}

KeyDecoder::Events KeyDecoder::timePassed(std::chrono::nanoseconds sinceLastByte) {
  if (state_ != State::escape || sinceLastByte < escapeDelay) return {};
  return settleEscape();
}

KeyDecoder::Events KeyDecoder::endOfInput() {
  lastWasCarriageReturn_ = false;
  if (state_ == State::escape) return settleEscape();
  state_ = State::ground;
  altPrefixed_ = false;
  return {};
}

}  // namespace placings
