#include "contest/model/messages.h"

#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>

#include "common/text.h"

namespace placings::contest {

namespace {

constexpr const char* textDomain = "placings-contest";

// The catalogues beside the program first, where the build puts them
// (locale/ beside the binary in the build tree), then share/locale beside
// bin/, wherever the package was installed: the program's own place is read
// from /proc, so the same binary works under /usr, /usr/local or a scratch
// prefix.
std::string localeDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return PLACINGS_CONTEST_LOCALEDIR;
  const std::string binary(path.data(), static_cast<std::size_t>(length));
  const std::string folder = binary.substr(0, binary.rfind('/'));
  struct stat beside {};
  if (stat((folder + "/locale").c_str(), &beside) == 0 && S_ISDIR(beside.st_mode)) return folder + "/locale";
  return folder + "/../share/locale";
}

}  // namespace

void setUpMessages() {
  // Only the messages and the character type follow the locale: numbers are
  // read and written by the program itself, the text and HTML reports taking
  // no more than the locale's decimal mark from it (report_labels.h).
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");
  const char* fromEnvironment = std::getenv("TEXTDOMAINDIR");
  const std::string directory =
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : localeDirectory();
  bindtextdomain(textDomain, directory.c_str());
  // The reports are UTF-8 whatever the terminal's character set, as the
  // contest's own files are.
  bind_textdomain_codeset(textDomain, "UTF-8");
  textdomain(textDomain);
}

const char* tr(const char* english) { return dgettext(textDomain, english); }

const char* trPlural(const char* one, const char* many, long count) {
  return dngettext(textDomain, one, many, static_cast<unsigned long>(count < 0 ? -count : count));
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string result;
  result.reserve(text.size() + 16);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}' && isDigit(text[at + 1])) {
      const auto index = static_cast<std::size_t>(text[at + 1] - '0');
      if (index < arguments.size()) {
        result += *(arguments.begin() + index);
        at += 2;
        continue;
      }
    }
    result += text[at];
  }
  return result;
}

}  // namespace placings::contest
