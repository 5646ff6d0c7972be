// Characters as both programs read and quote them, whatever the locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace placings {

// '0' to '9' only.
inline constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the UTF-8 sequence starting with this byte, 0 for a byte
// that cannot start one.
std::size_t utf8SequenceLength(unsigned char lead);

// The code point of the character at text[at], and its length in bytes; a
// byte that starts no whole sequence is a character of its own.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length);

// The UTF-8 bytes of a code point below U+110000, written at out (room for
// four); returns the end of them.
char* writeUtf8(char* out, char32_t code);
// The same bytes at the end of out.
void appendUtf8(std::string& out, char32_t code);

// Where the first character stands that a name, an identifier or any other
// text field may not hold, npos if none: a control character (the ASCII
// controls, line breaks and tabs included, DEL, and U+0080 to U+009F, which
// some terminals take as the start of a command) or an invisible character
// by Unicode's data (a format character such as the bidirectional controls
// U+202A to U+202E and the zero-width spaces and joiners, a line or
// paragraph separator, or any default-ignorable code point such as the
// Hangul fillers), which would make a report or a terminal show other than
// the text holds: a name backwards, two names alike.
std::size_t firstRefusedCharacter(std::string_view text);
// Whether the character at text[at] is a control character.
bool isControlCharacterAt(std::string_view text, std::size_t at);

// The character at text[at] as a message shows it: a control character as
// \xHH for each of its bytes (lower-case digits), an invisible character
// as \u{202e}, any other as itself.
std::string shownCharacter(std::string_view text, std::size_t at);

// The text with each character that a text field may not hold shown as
// above, so that a message quoting a file or an argument shows what it
// holds and a terminal runs none of it.
std::string printable(std::string_view text);

}  // namespace placings
