#include "contest/model/messages.h"

#include <dirent.h>
#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text.h"

namespace placings::contest {

namespace {

constexpr const char* textDomain = "placings-contest";

// Whether no one but the user, or root, can have put the file or folder
// there or changed it: owned by one of them and writable by no one else.
bool closedToOthers(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (status.st_uid == geteuid() || status.st_uid == 0) &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether the catalogues of a folder found from the program's own place
// may be read: a catalogue that someone else planted could change what the
// reports say (a provisional result shown as final), and one made to be
// malformed is read by the system's gettext unchecked. So the folder, the
// one that holds it, and each catalogue of the program in it with its two
// folders must be closed to others.
bool closedLocaleFolder(const std::string& folder) {
  if (!closedToOthers(folder) || !closedToOthers(folder + "/..")) return false;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return false;
  bool closed = true;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string language = folder + "/" + entry->d_name;
    const std::string catalogue = language + "/LC_MESSAGES/" + textDomain + ".mo";
    struct stat status {};
    if (stat(catalogue.c_str(), &status) != 0) continue;
    closed = S_ISREG(status.st_mode) && closedToOthers(catalogue) &&
             closedToOthers(language + "/LC_MESSAGES") && closedToOthers(language);
    if (!closed) break;
  }
  closedir(listing);
  return closed;
}

bool sameFolder(const std::string& one, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The build tree's catalogues for the binary of the build tree, whose
// place the build sets; else those of share/locale beside bin/, wherever
// the package was installed (the program's own place is read from /proc,
// so that the same binary works under /usr, /usr/local or a scratch
// prefix), where no one else can have put them; else the locale folder of
// the prefix that the build was made for.
std::string localeDirectory() {
  std::array<char, 4096> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return PLACINGS_CONTEST_LOCALEDIR;
  const std::string binary(path.data(), static_cast<std::size_t>(length));
  const std::string folder = binary.substr(0, binary.rfind('/'));
  if (sameFolder(folder, PLACINGS_CONTEST_BUILD_BINDIR)) return PLACINGS_CONTEST_BUILD_LOCALEDIR;
  const std::string installed = folder + "/../share/locale";
  if (closedLocaleFolder(installed)) return installed;
  return PLACINGS_CONTEST_LOCALEDIR;
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set, as setlocale
// reads them for the messages.
std::string messagesLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// gettext takes the catalogue's language from LANGUAGE, then from the
// messages' locale, but reads LANGUAGE only under a messages locale other
// than C; and setlocale leaves C for a locale that is not installed. So
// that a user of fr_CA on a machine that has only fr_FR, or none, still
// reads French, and a user who sets LANGUAGE alone reads that language,
// the messages are put under C.UTF-8, which every Debian system has, with
// the locale's name as LANGUAGE when that is not set. A locale set to C or
// POSIX keeps the messages in English, as scripts expect.
void followLanguageOfName(bool installed) {
  const std::string named = messagesLocaleName();
  const char* language = std::getenv("LANGUAGE");
  const bool languageGiven = language != nullptr && *language != '\0';
  const bool languageAlone = named.empty() && languageGiven;
  if (installed && !languageAlone) return;
  if (std::setlocale(LC_MESSAGES, "C.UTF-8") == nullptr) return;
  if (!languageGiven) setenv("LANGUAGE", named.c_str(), 1);
}

}  // namespace

void setUpMessages() {
  // Only the messages and the character type follow the locale: numbers are
  // read and written by the program itself, the text and HTML reports taking
  // no more than the decimal mark from it (report_labels.h).
  std::setlocale(LC_CTYPE, "");
  followLanguageOfName(std::setlocale(LC_MESSAGES, "") != nullptr);
  const char* fromEnvironment = std::getenv("TEXTDOMAINDIR");
  const std::string directory =
      fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : localeDirectory();
  bindtextdomain(textDomain, directory.c_str());
  // The reports are UTF-8 whatever the terminal's character set, as the
  // contest's own files are.
  bind_textdomain_codeset(textDomain, "UTF-8");
  textdomain(textDomain);
}

const char* messagesLanguage() {
  // TRANSLATORS: the language code of the messages, as in <html lang="en">.
  return tr("en");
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

std::string countText(long count, const char* one, const char* many) {
  return fill(trPlural(one, many, count), {std::to_string(count)});
}

}  // namespace placings::contest
