#include "common/text.h"

namespace placings {

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool hasControlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return true;
    // U+0080 to U+009F, which some terminals take as escape sequences.
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F) return true;
  }
  return false;
}

std::string printable(std::string_view text) {
  if (!hasControlCharacter(text)) return std::string(text);
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    // One character at a time; a byte that starts no whole sequence is one
    // of its own.
    std::size_t length = utf8SequenceLength(static_cast<unsigned char>(text[at]));
    if (length <= 1 || at + length > text.size()) length = 1;
    const std::string_view character = text.substr(at, length);
    if (hasControlCharacter(character)) {
      for (const char byte : character) {
        constexpr std::string_view digits = "0123456789abcdef";
        const auto value = static_cast<unsigned char>(byte);
        shown += "\\x";
        shown += digits[value >> 4];
        shown += digits[value & 0xF];
      }
    } else {
      shown += character;
    }
    at += length;
  }
  return shown;
}

}  // namespace placings
