#include "contest/model/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <utility>

namespace placings::contest {

namespace {

// Decodes the character at text[at] (the text being valid UTF-8) and moves
// at past it. An invalid byte is taken as one character of its own.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = utf8SequenceLength(lead);
  if (length <= 1 || at + length > text.size()) {
    ++at;
    return lead;
  }
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  at += length;
  return code;
}

constexpr std::array<std::pair<char32_t, char32_t>, 9> zeroWidthRanges{{{0x0300, 0x036F},
                                                                        {0x0483, 0x0489},
                                                                        {0x0591, 0x05BD},
                                                                        {0x1AB0, 0x1AFF},
                                                                        {0x1DC0, 0x1DFF},
                                                                        {0x200B, 0x200F},
                                                                        {0x20D0, 0x20FF},
                                                                        {0xFE00, 0xFE0F},
                                                                        {0xFE20, 0xFE2F}}};

constexpr std::array<std::pair<char32_t, char32_t>, 11> wideRanges{{{0x1100, 0x115F},
                                                                    {0x2E80, 0x303E},
                                                                    {0x3041, 0x33FF},
                                                                    {0x3400, 0x4DBF},
                                                                    {0x4E00, 0x9FFF},
                                                                    {0xA000, 0xA4CF},
                                                                    {0xAC00, 0xD7A3},
                                                                    {0xF900, 0xFAFF},
                                                                    {0xFF00, 0xFF60},
                                                                    {0x1F300, 0x1F64F},
                                                                    {0x20000, 0x3FFFD}}};

template <std::size_t size>
bool inRanges(char32_t code, const std::array<std::pair<char32_t, char32_t>, size>& ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [code](const auto& range) { return code >= range.first && code <= range.second; });
}

std::size_t characterWidth(char32_t code) {
  // Below the first range of either table, as every character of most names is.
  if (code < zeroWidthRanges.front().first) return 1;
  if (inRanges(code, zeroWidthRanges)) return 0;
  if (inRanges(code, wideRanges)) return 2;
  return 1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLetter(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool isMark(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category >= UTF8PROC_CATEGORY_MN && category <= UTF8PROC_CATEGORY_ME;
}

// The character that ends where text[at] starts, at moved to its start.
char32_t previousCharacter(std::string_view text, std::size_t& at) {
  do {
    --at;
  } while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
  std::size_t next = at;
  return nextCharacter(text, next);
}

// Whether the character at text[at] is a joiner between two letters, the
// first maybe followed by its combining marks.
bool isJoinerInWord(std::string_view text, std::size_t at) {
  std::size_t next = at;
  const char32_t code = nextCharacter(text, next);
  if ((code != 0x200C && code != 0x200D) || at == 0 || next == text.size()) return false;
  if (!isLetter(nextCharacter(text, next))) return false;
  std::size_t before = at;
  char32_t previous = previousCharacter(text, before);
  while (isMark(previous) && before > 0) previous = previousCharacter(text, before);
  return isLetter(previous);
}

}  // namespace

std::size_t firstInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0 || at + length > text.size()) return at;
    for (std::size_t i = 1; i < length; ++i) {
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return at;
    }
    if (length > 1) {
      // Overlong forms, surrogates and code points past U+10FFFF.
      const auto second = static_cast<unsigned char>(text[at + 1]);
      if (lead == 0xE0 && second < 0xA0) return at;
      if (lead == 0xED && second > 0x9F) return at;
      if (lead == 0xF0 && second < 0x90) return at;
      if (lead == 0xF4 && second > 0x8F) return at;
    }
    at += length;
  }
  return std::string_view::npos;
}

std::size_t firstRefusedInName(std::string_view text) {
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t found = firstRefusedCharacter(text.substr(from));
    if (found == std::string_view::npos) return found;
    if (!isJoinerInWord(text, from + found)) return from + found;
    from += found + characterLength(text, from + found);
  }
  return std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t displayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < text.size();) {
    // An ASCII character, as most of a report's are, takes one column.
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++width;
      ++at;
      continue;
    }
    width += characterWidth(nextCharacter(text, at));
  }
  return width;
}

std::string fitToWidth(std::string_view text, std::size_t width) {
  if (displayWidth(text) <= width) return std::string(text);
  if (width == 0) return {};
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t next = at;
    const std::size_t w = characterWidth(nextCharacter(text, next));
    if (used + w > width - 1) break;
    used += w;
    at = next;
  }
  // Marks that combine with the last character kept stay with it.
  while (at < text.size()) {
    std::size_t next = at;
    if (characterWidth(nextCharacter(text, next)) != 0) break;
    at = next;
  }
  return std::string(text.substr(0, at)) + std::string(width - 1 - used, ' ') + "~";
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string fitted = fitToWidth(text, width);
  fitted.append(width - displayWidth(fitted), ' ');
  return fitted;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string fitted = fitToWidth(text, width);
  return std::string(width - displayWidth(fitted), ' ') + fitted;
}

std::size_t characterLength(std::string_view text, std::size_t at) {
  std::size_t next = at;
  nextCharacter(text, next);
  return next - at;
}

std::string excerpt(std::string_view text) {
  std::size_t at = 0;
  std::size_t characters = 0;
  std::size_t cut = 0;  // after quotedLength - 1 characters
  while (at < text.size()) {
    if (characters == quotedLength - 1) cut = at;
    if (characters == quotedLength) return std::string(text.substr(0, cut)) + "\u2026";
    at += characterLength(text, at);
    ++characters;
  }
  return std::string(text);
}

std::vector<std::string> splitIdentifiers(std::string_view text) {
  std::vector<std::string> identifiers;
  forEachIdentifier(text, [&identifiers](std::string_view id) { identifiers.emplace_back(id); });
  return identifiers;
}

std::vector<std::string> splitCharacters(std::string_view text) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < text.size(); at += characters.back().size()) {
    characters.emplace_back(text.substr(at, characterLength(text, at)));
  }
  return characters;
}

std::string joinIdentifiers(const std::vector<std::string>& identifiers) {
  // Run together only when each identifier is exactly one character.
  const bool single = std::all_of(identifiers.begin(), identifiers.end(), [](const std::string& id) {
    return !id.empty() && characterLength(id, 0) == id.size();
  });
  std::string text;
  for (const std::string& id : identifiers) {
    if (!single && !text.empty()) text += ',';
    text += id;
  }
  return text;
}

}  // namespace placings::contest
