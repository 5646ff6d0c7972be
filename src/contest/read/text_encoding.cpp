// A file that is not UTF-8 is converted from Windows-1252 by the system's
// iconv.
#include "contest/read/text_encoding.h"

#include <iconv.h>

#include <algorithm>

#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The text converted from Windows-1252 to UTF-8; none when it is not valid
// Windows-1252 (a byte that it leaves undefined) or iconv cannot convert.
std::optional<std::string> fromWindows1252(std::string_view text) {
  const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // ASCII stays one byte; every other byte becomes at most three.
  const auto high = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  std::string converted(text.size() + 2 * high, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  converted.resize(converted.size() - outLeft);
  return converted;
}

// Whether the bytes are UTF-16: they start with its byte-order mark, or,
// without one, their first characters are ASCII with a NUL beside each, in
// the same place (after each for little-endian, before for big-endian).
bool isUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  constexpr std::size_t looked = 32;  // pairs of bytes: a header row's worth
  const std::size_t pairs = std::min(bytes.size() / 2, looked);
  for (const std::size_t nulAt : {0, 1}) {
    bool nuls = pairs > 0;
    bool characters = false;
    for (std::size_t pair = 0; pair < pairs && nuls; ++pair) {
      nuls = bytes[2 * pair + nulAt] == '\0';
      characters = characters || bytes[2 * pair + 1 - nulAt] != '\0';
    }
    if (nuls && characters) return true;
  }
  return false;
}

// Whether the text holds a character of UTF-8 beyond ASCII, which a text
// in Windows-1252 (its letters with accents one byte each) is most
// unlikely to hold.
bool holdsUtf8BeyondAscii(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) < 0x80) continue;
    const std::size_t length = validUtf8Length(text, at);
    if (length > 1) return true;
  }
  return false;
}

std::string hexByte(unsigned char byte) {
  constexpr std::string_view digits = "0123456789abcdef";
  return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

// Some of a line as a message shows it: each byte that is not UTF-8 as
// \xHH, every other character as printable shows it.
std::string shownBytes(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = validUtf8Length(text, at);
    if (length == 0) {
      shown += hexByte(static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      shown += shownCharacter(text, at);
      at += length;
    }
  }
  return shown;
}

// The message of the first bytes that are not UTF-8, at text[at]: those
// bytes, and the characters around them on their line.
std::string notUtf8Message(std::string_view text, std::size_t at) {
  constexpr std::size_t around = 20;  // characters each side
  std::size_t end = at;
  while (end < text.size() && end - at < 8 && validUtf8Length(text, end) == 0) ++end;
  const std::string bytes = shownBytes(text.substr(at, end - at));
  const std::size_t lineStart = text.find_last_of("\r\n", at) + 1;
  std::size_t from = at;
  // Before them the text is UTF-8: back by whole characters.
  for (std::size_t characters = 0; from > lineStart && characters < around; ++characters) {
    do --from;
    while (from > lineStart && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80);
  }
  const std::size_t lineEnd = std::min(text.find_first_of("\r\n", at), text.size());
  std::size_t to = end;
  for (std::size_t characters = 0; to < lineEnd && characters < around; ++characters)
    to += std::max<std::size_t>(validUtf8Length(text, to), 1);
  to = std::min(to, lineEnd);
  const std::string context = std::string(from > lineStart ? "\u2026" : "") +
                              shownBytes(text.substr(from, to - from)) + (to < lineEnd ? "\u2026" : "");
  return fill(tr("the line is not UTF-8 text: {0} in '{1}'"), {bytes, context});
}

}  // namespace

std::optional<std::string> refusedCharacterError(std::string_view text, bool isName, std::string_view key) {
  const std::size_t at = isName ? firstRefusedInName(text) : firstRefusedCharacter(text);
  if (at == std::string_view::npos) return std::nullopt;
  if (isControlCharacterAt(text, at))
    return key.empty() ? tr("a field holds a control character or a line break")
                       : fill(tr("'{0}' holds a control character or a line break"), {key});
  return key.empty() ? fill(tr("a field holds the invisible character {0}"), {shownCharacter(text, at)})
                     : fill(tr("'{0}' holds the invisible character {1}"), {key, shownCharacter(text, at)});
}

long lineOf(std::string_view text, std::size_t at) {
  // LF, CR LF and a CR alone each end a line.
  long ends = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
  }
  return 1 + ends;
}

std::optional<Utf8Text> asUtf8(std::string_view bytes, const std::string& file, SavedAs savedAs,
                               std::string& converted, Diagnostics& diagnostics) {
  const bool csv = savedAs == SavedAs::csvUtf8;
  if (isUtf16(bytes)) {
    diagnostics.error(file, 0,
                      csv ? tr("the file is UTF-16 text, which is not read; save it as \"CSV UTF-8\"")
                          : tr("the file is UTF-16 text, which is not read; save it as UTF-8"));
    return std::nullopt;
  }
  // The mark says UTF-8 as plainly as a character beyond ASCII does.
  const bool marked = bytes.starts_with("\xEF\xBB\xBF");
  const std::string_view text = marked ? bytes.substr(3) : bytes;
  const std::size_t invalid = firstInvalidUtf8(text);
  if (invalid == std::string_view::npos) return Utf8Text{text};
  if (!marked && !holdsUtf8BeyondAscii(text)) {
    if (std::optional<std::string> fromOther = fromWindows1252(text)) {
      diagnostics.warning(
          file, 0,
          csv ? tr("the file is not UTF-8 and was read as Windows-1252; save it as \"CSV UTF-8\" next time")
              : tr("the file is not UTF-8 and was read as Windows-1252; save it as UTF-8 next time"));
      converted = std::move(*fromOther);
      return Utf8Text{converted};
    }
  }
  diagnostics.error(file, lineOf(text, invalid), notUtf8Message(text, invalid));
  return Utf8Text{text.substr(0, text.find_last_of("\r\n", invalid) + 1), false};
}

}  // namespace placings::contest
