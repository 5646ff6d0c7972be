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

// Whether the text holds a control character (line breaks and tabs
// included): the ASCII controls, DEL, and U+0080 to U+009F, which some
// terminals take as the start of a command.
bool hasControlCharacter(std::string_view text);

// The text with each character that holds a control written byte by byte as
// \xHH (lower-case digits), so that a message quoting a file or an argument
// shows what it holds and a terminal runs none of it.
std::string printable(std::string_view text);

}  // namespace placings
