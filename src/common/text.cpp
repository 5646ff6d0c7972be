#include "common/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace placings {

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

namespace {

// The code point of the character at text[at], and its length in bytes; a
// byte that starts no whole sequence is a character of its own.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = utf8SequenceLength(lead);
  if (length <= 1 || at + length > text.size()) {
    length = 1;
    return lead;
  }
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return code;
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The characters of Unicode's format category (Cf), which show nothing and
// change how what follows is shown or joined, and the line and paragraph
// separators.
constexpr std::array<std::pair<char32_t, char32_t>, 20> invisibleRanges{
    {{0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
     {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},
     {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
     {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}}};

bool isInvisibleFormat(char32_t code) {
  return code >= 0xAD &&
         std::any_of(invisibleRanges.begin(), invisibleRanges.end(),
                     [code](const auto& range) { return code >= range.first && code <= range.second; });
}

}  // namespace

std::size_t firstRefusedCharacter(std::string_view text) {
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    const char32_t code = decodeAt(text, at, length);
    if (isControl(code) || isInvisibleFormat(code)) return at;
  }
  return std::string_view::npos;
}

bool isControlCharacterAt(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  return isControl(decodeAt(text, at, length));
}

std::string shownCharacter(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  const char32_t code = decodeAt(text, at, length);
  constexpr std::string_view digits = "0123456789abcdef";
  std::string shown;
  if (isControl(code)) {
    for (const char byte : text.substr(at, length)) {
      const auto value = static_cast<unsigned char>(byte);
      shown += "\\x";
      shown += digits[value >> 4];
      shown += digits[value & 0xF];
    }
  } else if (isInvisibleFormat(code)) {
    shown = "\\u{";
    bool leading = true;
    for (int shift = 20; shift >= 0; shift -= 4) {
      const unsigned digit = (code >> shift) & 0xF;
      if (leading && digit == 0 && shift > 0) continue;
      leading = false;
      shown += digits[digit];
    }
    shown += '}';
  } else {
    shown = text.substr(at, length);
  }
  return shown;
}

std::string printable(std::string_view text) {
  if (firstRefusedCharacter(text) == std::string_view::npos) return std::string(text);
  std::string shown;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    decodeAt(text, at, length);
    shown += shownCharacter(text, at);
  }
  return shown;
}

}  // namespace placings
