#include "common/text.h"

#include <utf8proc.h>

namespace placings {

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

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

char* writeUtf8(char* out, char32_t code) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
    return out;
  }
  const std::size_t length = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (std::size_t i = length - 1; i > 0; --i, code >>= 6) out[i] = static_cast<char>(0x80 | (code & 0x3F));
  out[0] = static_cast<char>(leads[length] | code);
  return out + length;
}

void appendUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(writeUtf8(bytes, code) - bytes));
}

namespace {

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// What shows nothing, or changes how its neighbours are shown, by Unicode's
// data as utf8proc holds it: the format characters (Cf: the bidirectional
// controls, zero-width spaces and joiners, the soft hyphen, tags), the
// line and paragraph separators, and every default-ignorable code point,
// which takes in the Hangul fillers (U+115F, U+1160, U+3164, U+FFA0), the
// combining grapheme joiner, the Khmer inherent vowels and the variation
// selectors: letters and marks by category, blank all the same.
bool isInvisible(char32_t code) {
  if (code < 0xAD) return false;  // no such character below the soft hyphen
  const auto point = static_cast<utf8proc_int32_t>(code);
  const utf8proc_category_t category = utf8proc_category(point);
  return category == UTF8PROC_CATEGORY_CF || category == UTF8PROC_CATEGORY_ZL ||
         category == UTF8PROC_CATEGORY_ZP || utf8proc_get_property(point)->ignorable;
}

}  // namespace

std::size_t firstRefusedCharacter(std::string_view text) {
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    const char32_t code = decodeAt(text, at, length);
    if (isControl(code) || isInvisible(code)) return at;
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
  } else if (isInvisible(code)) {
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
