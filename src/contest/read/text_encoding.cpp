// A file that is not UTF-8 is converted from Windows-1252 by the system's
// iconv.
#include "contest/read/text_encoding.h"

#include <iconv.h>

#include <optional>

#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The text converted from Windows-1252 to UTF-8; none when it is not valid
// Windows-1252 (a byte that it leaves undefined) or iconv cannot convert.
std::optional<std::string> fromWindows1252(std::string_view text) {
  const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Every byte is at most three bytes of UTF-8.
  std::string converted(3 * text.size(), '\0');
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

}  // namespace

std::string_view asUtf8(std::string_view text, const std::string& file, const char* warning,
                        std::string& converted, Diagnostics& diagnostics) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (firstInvalidUtf8(text) == std::string_view::npos) return text;
  std::optional<std::string> fromOther = fromWindows1252(text);
  if (!fromOther) return text;
  diagnostics.warning(file, 0, warning);
  converted = std::move(*fromOther);
  return converted;
}

}  // namespace placings::contest
