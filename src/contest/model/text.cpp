#include "contest/model/text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

namespace placings::contest {

namespace {

// Decodes the character at text[at] (the text being valid UTF-8) and moves
// at past it. An invalid byte is taken as one character of its own.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
  std::size_t length = 0;
  const char32_t code = decodeAt(text, at, length);
  at += length;
  return code;
}

// The columns of one character by Unicode's data as utf8proc holds it:
// none for combining marks and the other characters that show nothing of
// their own, two for the wide and full-width characters of East Asia and
// the emoji shown as pictures, one for every other. An ASCII character
// takes one column.
std::size_t characterWidth(char32_t code) {
  if (code < 0x80) return 1;
  return static_cast<std::size_t>(utf8proc_charwidth(static_cast<utf8proc_int32_t>(code)));
}

// Where the grapheme (what a reader takes for one character: a letter with
// its marks and joiners, a flag's two halves) that starts at text[at]
// ends, and the columns it takes.
std::size_t graphemeEnd(std::string_view text, std::size_t at, std::size_t& width, utf8proc_int32_t& state) {
  char32_t code = nextCharacter(text, at);
  width = characterWidth(code);
  while (at < text.size()) {
    std::size_t next = at;
    const char32_t following = nextCharacter(text, next);
    if (utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(code),
                                         static_cast<utf8proc_int32_t>(following), &state))
      break;
    width += characterWidth(following);
    code = following;
    at = next;
  }
  return at;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isLetter(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool isNumber(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  return category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO;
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

std::size_t validUtf8Length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = utf8SequenceLength(lead);
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  if (length > 1) {
    // Overlong forms, surrogates and code points past U+10FFFF.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;
    if (lead == 0xED && second > 0x9F) return 0;
    if (lead == 0xF0 && second < 0x90) return 0;
    if (lead == 0xF4 && second > 0x8F) return 0;
  }
  return length;
}

std::size_t firstInvalidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = validUtf8Length(text, at);
    if (length == 0) return at;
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

namespace {

// The text mapped by utf8proc with these options; a text that is not UTF-8
// is left as it stands.
std::string mapped(std::string_view text, int options) {
  if (text.empty()) return {};
  utf8proc_uint8_t* result = nullptr;
  const utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                               static_cast<utf8proc_ssize_t>(text.size()), &result,
                                               static_cast<utf8proc_option_t>(options));
  const std::unique_ptr<utf8proc_uint8_t, void (*)(void*)> owned(result, std::free);
  if (length == UTF8PROC_ERROR_NOMEM) throw std::bad_alloc();
  if (length < 0) return std::string(text);
  return std::string(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length));
}

// NFKC_Casefold: compatibility forms (full-width letters, ligatures) as
// their plain letters, case folded, the default-ignorable characters left
// out, then composed.
constexpr int caseFolding =
    UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD | UTF8PROC_IGNORE;

}  // namespace

std::string foldedCase(std::string_view text) { return mapped(text, caseFolding); }

std::string foldedCaseAndMarks(std::string_view text) {
  return mapped(text, caseFolding | UTF8PROC_STRIPMARK);
}

std::string comparable(std::string_view text) {
  std::string folded = foldedCaseAndMarks(text);
  std::erase_if(folded, [](char c) { return c == ' ' || c == '\t' || c == '_' || c == '-'; });
  return folded;
}

std::string foldedName(std::string_view text) { return std::string(trimBlanks(foldedCase(text))); }

std::u32string lettersAndDigits(std::string_view text) {
  std::u32string kept;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t code = nextCharacter(text, at);
    if (isLetter(code) || isNumber(code)) kept += code;
  }
  return kept;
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
  utf8proc_int32_t state = 0;
  while (at < text.size()) {
    std::size_t graphemeWidth = 0;
    const std::size_t end = graphemeEnd(text, at, graphemeWidth, state);
    if (used + graphemeWidth > width - 1) break;
    used += graphemeWidth;
    at = end;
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
