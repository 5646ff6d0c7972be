/*
 * Plays scripted input through a KeyDecoder and compares the events it gives, in order, with an
 * expected list. A table row holds the script and the events; decode() builds a decoder from the
 * row's settings, hands it the bytes and silences in turn, and joins what the calls return.
 * Silence is handed over as a number of milliseconds instead of being waited for, so the limit
 * between 49 and 50 ms can be tested exactly. One further test drives a decoder by hand to ask
 * when it is waiting.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace placings {

// For readable failures; internal, so that another test may print keys its own way.
static void PrintTo(const KeyEvent& event, std::ostream* out) {
  // The two kinds that carry no key are sorted out first, so the last branch alone reads
  // event.key. int{} prints the codes as numbers; a character type would go out as a raw byte,
  // unreadable for control codes.
  if (event.kind == KeyEvent::Kind::breakRequested) {
    *out << "break";
  } else if (event.kind == KeyEvent::Kind::inputEnded) {
    *out << "ended";
  } else {
    *out << "key(" << int{event.key.character} << "," << int{event.key.keyCode} << ")";
  }
}

namespace {

using std::chrono::milliseconds;

// One piece of input: bytes arriving together, or a stretch of time with no
// byte (pauseMs >= 0).
struct Segment {
  std::string bytes;
  // A negative value marks a segment of bytes, so a row can write {"abc"} and leave this out. Zero
  // already counts as a pause.
  int pauseMs = -1;
};
Segment pause(int ms) { return Segment{{}, ms}; }

// Decides what an escape followed by an ordinary byte means: ESC x at a terminal is one Alt key
// and gives nothing, while in a pipe it gives Esc and then x.
enum class Source { terminal, pipe };

struct DecoderCase {
  const char* name;
  Source source;
  std::vector<Segment> input;
  std::vector<KeyEvent> expected;
  // The two defaulted fields come last so that rows may omit them; a row that sets eraseCharacter
  // has to spell out inputEnds as well.
  bool inputEnds = false;
  unsigned char eraseCharacter = 127;
};

KeyEvent key(Key k) { return KeyEvent{KeyEvent::Kind::key, k}; }
KeyEvent key(char c) { return key(keys::printable(static_cast<unsigned char>(c))); }
const KeyEvent enter = key(keys::enter);
const KeyEvent backspace = key(keys::backspace);
const KeyEvent escape = key(keys::escape);
const KeyEvent left = key(keys::leftArrow);
const KeyEvent breakMark{KeyEvent::Kind::breakRequested, {}};

// One decoder serves the whole script, so what it remembers carries over from segment to segment:
// "\r", a pause of 100 ms and "\n" still make one Enter.
std::vector<KeyEvent> decode(const DecoderCase& c) {
  KeyDecoder decoder(KeyDecoder::Settings{c.eraseCharacter, c.source == Source::terminal});
  std::vector<KeyEvent> events;
  // A call may return no event or several. For ESC x in a pipe the escape is held back, since "["
  // could follow, and feeding x then returns both keys.
  auto collect = [&](const KeyDecoder::Events& more) {
    events.insert(events.end(), more.begin(), more.end());
  };
  for (const Segment& segment : c.input) {
    if (segment.pauseMs >= 0) {
      collect(decoder.timePassed(milliseconds(segment.pauseMs)));
    } else {
      // Plain char may be signed; reading the bytes as unsigned char hands 0x80 to 0xff over as
      // 128 to 255 and not as negative numbers.
      for (unsigned char byte : segment.bytes) collect(decoder.feed(byte));
    }
  }
  // Settles an escape still held: for ESC ESC in a pipe, the second one comes out here. Rows that
  // leave inputEnds false show what is given while input could still follow.
  if (c.inputEnds) collect(decoder.endOfInput());
  return events;
}

void PrintTo(const DecoderCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderTable : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(KeyDecoderTable, GivesTheKeys) { EXPECT_EQ(decode(GetParam()), GetParam().expected); }

// Twelve parameters, the first of 5000 digits, closed by the final byte m. The row that uses it
// adds an x, which must be the one key given however long the sequence before it.
const std::string manyParameters = "\x1b[" + std::string(5000, '1') + ";2;3;4;5;6;7;8;9;10;11;12m";

// Row names become part of the test names, so they must be unique and made of letters and digits.
// Some literals are split because a hex escape takes in all the hex digits after it: "\x1b" "a"
// written as one would read as the single number 0x1ba. The row that begins with a zero byte
// passes its length, 7, since a string built from the bare literal would end at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDecoderTable,
    ::testing::Values(
        DecoderCase{
            "Printable", Source::terminal, {{"aZ~ 0"}}, {key('a'), key('Z'), key('~'), key(' '), key('0')}},
        DecoderCase{"CarriageReturnIsEnter", Source::terminal, {{"\r"}}, {enter}},
        DecoderCase{"LineFeedIsEnter", Source::pipe, {{"\n"}}, {enter}},
        DecoderCase{"CrLfIsOneEnter", Source::pipe, {{"a\r\nb"}}, {key('a'), enter, key('b')}},
        DecoderCase{"CrLfAcrossReadsIsOneEnter", Source::pipe, {{"\r"}, pause(100), {"\n"}}, {enter}},
        DecoderCase{"CrCrIsTwoEnters", Source::terminal, {{"\r\r"}}, {enter, enter}},
        DecoderCase{"LfCrIsTwoEnters", Source::pipe, {{"\n\r"}}, {enter, enter}},
        DecoderCase{"LfLfIsTwoEnters", Source::pipe, {{"\n\n"}}, {enter, enter}},
        DecoderCase{"DeleteIsBackspace", Source::terminal, {{"\x7f"}}, {backspace}},
        DecoderCase{"ControlHIsBackspace", Source::terminal, {{"\b"}}, {backspace}},
        DecoderCase{"TheTerminalsEraseCharacterIsBackspace",
                    Source::terminal,
                    {{"\x15\x7f"}},
                    {backspace, backspace},
                    false,
                    0x15},
        DecoderCase{"APrintableEraseCharacterIsTypedText",
                    Source::terminal,
                    {{"#a\x7f"}},
                    {key('#'), key('a'), backspace},
                    false,
                    '#'},
        DecoderCase{"TildeAsEraseCharacterIsTypedText", Source::terminal, {{"~"}}, {key('~')}, false, '~'},
        DecoderCase{"CsiLeft", Source::terminal, {{"\x1b[D"}}, {left}},
        DecoderCase{"Ss3Left", Source::terminal, {{"\x1bOD"}}, {left}},
        DecoderCase{"LoneEscapeAfter50ms", Source::terminal, {{"\x1b"}, pause(50)}, {escape}},
        DecoderCase{"EscapeStillWaitingAfter49ms", Source::terminal, {{"\x1b"}, pause(49)}, {}},
        DecoderCase{"SequenceCompletedAfter49ms", Source::terminal, {{"\x1b"}, pause(49), {"[D"}}, {left}},
        DecoderCase{"EscapeIsSettledOnce",
                    Source::terminal,
                    {{"\x1b"}, pause(50), pause(80), {"a"}},
                    {escape, key('a')}},
        DecoderCase{"PauseWithNoEscapeGivesNothing", Source::terminal, {{"a"}, pause(100)}, {key('a')}},
        DecoderCase{"AltLetterIgnored",
                    Source::terminal,
                    {{"\x1b"
                      "a"
                      "b"}},
                    {key('b')}},
        DecoderCase{"AltLeftIgnored", Source::terminal, {{"\x1b\x1b[Dx"}}, {key('x')}},
        DecoderCase{"AltEscapeIgnored", Source::terminal, {{"\x1b\x1b"}, pause(50)}, {}},
        DecoderCase{"PipeEscapeThenLetter", Source::pipe, {{"\x1bx"}}, {escape, key('x')}},
        DecoderCase{"PipeEscapeThenEnter", Source::pipe, {{"\x1b\n"}}, {escape, enter}},
        DecoderCase{"PipeEscapeEscape", Source::pipe, {{"\x1b\x1b"}}, {escape, escape}, true},
        DecoderCase{"PipeEscapeBracketStillASequence", Source::pipe, {{"\x1b[D"}}, {left}},
        DecoderCase{"EscapeAtEndOfInput", Source::pipe, {{"a\x1b"}}, {key('a'), escape}, true},
        DecoderCase{"PartialSequenceAtEndOfInputDropped", Source::pipe, {{"\x1b[1;"}}, {}, true},
        DecoderCase{"UnknownCsiWithManyParameters", Source::terminal, {{manyParameters + "x"}}, {key('x')}},
        DecoderCase{"CsiWithIntermediateByte", Source::terminal, {{"\x1b[2 qy"}}, {key('y')}},
        DecoderCase{"CtrlLeftIgnored", Source::terminal, {{"\x1b[1;5D"}}, {}},
        DecoderCase{"F5Ignored", Source::terminal, {{"\x1b[15~a"}}, {key('a')}},
        DecoderCase{"Ss3F1Ignored", Source::terminal, {{"\x1bOPa"}}, {key('a')}},
        DecoderCase{"ArrowsOtherThanLeftIgnored", Source::terminal, {{"\x1b[A\x1b[B\x1b[C\x1bOC"}}, {}},
        DecoderCase{"SequenceCutByCarriageReturn", Source::terminal, {{"\x1b[1\r"}}, {enter}},
        DecoderCase{"SequenceCutByEscape", Source::terminal, {{"\x1b[1\x1b[D"}}, {left}},
        DecoderCase{"Utf8LetterIgnored",
                    Source::terminal,
                    {{"caf\xc3\xa9!"}},
                    {key('c'), key('a'), key('f'), key('!')}},
        DecoderCase{"HighBytesIgnored",
                    Source::pipe,
                    {{"\x80\xff\x9b"
                      "D"}},
                    {key('D')}},
        DecoderCase{"CtrlCAndCtrlZIgnored", Source::terminal, {{"\x03\x1a"}}, {}},
        DecoderCase{"OtherControlCodesIgnored",
                    Source::terminal,
                    {{std::string("\x00\x01\t\x0b\x1d\x1e\x1f", 7)}},
                    {}},
        DecoderCase{"QuitByteIsBreak",
                    Source::terminal,
                    {{"a\x1c"
                      "b"}},
                    {key('a'), breakMark, key('b')}},
        DecoderCase{"QuitByteCutsASequence",
                    Source::terminal,
                    {{"\x1b[1\x1c"
                      "D"}},
                    {breakMark, key('D')}},
        DecoderCase{"QuitByteAfterEscapeAtTerminal", Source::terminal, {{"\x1b\x1c"}}, {breakMark}},
        DecoderCase{"QuitByteAfterEscapeInPipe", Source::pipe, {{"\x1b\x1c"}}, {escape, breakMark}}),
    [](const ::testing::TestParamInfo<DecoderCase>& info) { return std::string(info.param.name); });

// The answer is true just between the escape and the byte after it, the stretch in which passing
// time can turn it into Esc. After "[" the sequence is unfinished, yet the answer is false again.
TEST(KeyDecoder, WaitsForMoreOnlyAfterALoneEscape) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.waitingForMore());
  decoder.feed(0x1b);
  EXPECT_TRUE(decoder.waitingForMore());
  decoder.feed('[');
  EXPECT_FALSE(decoder.waitingForMore());  // a sequence ends at its final byte, not on a timer
  decoder.feed('D');
  EXPECT_FALSE(decoder.waitingForMore());
}

}  // namespace
}  // namespace placings
