// Arbitrary bytes into the key decoder, with a pause wherever the byte 0xF5
// stands (half at a terminal, half as from a pipe): only the keys the line
// input knows come out, at most two per call, and nothing stays pending once
// the input has ended.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/key_decoder.h"

namespace {
constexpr uint8_t pauseByte = 0xF5;

void check(const placings::KeyDecoder::Events& events) {
  using namespace placings;
  if (events.size() > 2) std::abort();
  for (const KeyEvent& event : events) {
    if (event.kind == KeyEvent::Kind::breakRequested) continue;
    if (event.kind != KeyEvent::Kind::key) std::abort();
    const Key key = event.key;
    const bool printable = key.character >= 32 && key.character <= 126 && key.keyCode == 0;
    if (!printable && key != keys::enter && key != keys::backspace && key != keys::escape &&
        key != keys::leftArrow) {
      std::abort();
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  placings::KeyDecoder decoder({127, (data[0] & 1) != 0});
  for (size_t at = 1; at < size; ++at) {
    if (data[at] == pauseByte) {
      check(decoder.timePassed(placings::KeyDecoder::escapeDelay));
      if (decoder.waitingForMore()) std::abort();
    } else {
      check(decoder.feed(data[at]));
    }
  }
  check(decoder.endOfInput());
  if (decoder.waitingForMore()) std::abort();
  return 0;
}
