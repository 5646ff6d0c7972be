// contest.toml, read with toml++ (Debian's libtomlplusplus-dev): its errors
// come with the line, and every value keeps the line it stands on.
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <string>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/read/contest_reader.h"
#include "contest/read/text_encoding.h"

namespace placings::contest {

namespace {

const std::string file = settingsFileName;

long lineOf(const toml::node& node) { return static_cast<long>(node.source().begin.line); }

void warnUnknownKeys(const toml::table& table, const std::set<std::string_view>& known,
                     const std::string& where, Diagnostics& diagnostics) {
  for (const auto& [key, value] : table) {
    if (known.count(key.str()) == 0) {
      diagnostics.warning(file, lineOf(value),
                          fill(tr("unknown key '{0}' ignored"), {excerpt(where + std::string(key.str()))}));
    }
  }
}

// Whether a text holds a character that no text field (or, in a name, no
// name) may hold, which is then an error of its line.
bool refuseCharacter(std::string_view text, std::string_view key, long line, Diagnostics& diagnostics,
                     bool isName = false) {
  const std::optional<std::string> refused = refusedCharacterError(text, isName, key);
  if (refused) diagnostics.error(file, line, *refused);
  return refused.has_value();
}

// A text, or a whole number written as one (class and division identifiers
// may be written either way).
std::optional<std::string> textOrNumber(const toml::node& node) {
  if (const auto* text = node.as_string()) return text->get();
  if (const auto* number = node.as_integer()) return std::to_string(number->get());
  return std::nullopt;
}

std::optional<std::string> readText(const toml::table& table, std::string_view key, bool required,
                                    long tableLine, Diagnostics& diagnostics, bool isName = false) {
  const toml::node* node = table.get(key);
  if (node == nullptr) {
    if (required) diagnostics.error(file, tableLine, fill(tr("'{0}' is missing"), {key}));
    return std::nullopt;
  }
  std::optional<std::string> text = textOrNumber(*node);
  if (!text) {
    diagnostics.error(file, lineOf(*node), fill(tr("'{0}' must be a text"), {key}));
  } else if (refuseCharacter(*text, key, lineOf(*node), diagnostics, isName)) {
    text.reset();
  }
  return text;
}

std::optional<TieStep> parseTieStep(const std::string& text, bool forTeams) {
  TieStep step;
  if (text == "reasons") {
    step.kind = TieStep::Kind::reasons;
  } else if (text == "placings") {
    step.kind = TieStep::Kind::placings;
  } else if (text == "questions") {
    step.kind = TieStep::Kind::questions;
  } else if (text == "selection") {
    step.kind = TieStep::Kind::selection;
  } else if (text == "grading") {
    step.kind = TieStep::Kind::grading;
  } else if (text == "alternate" && forTeams) {
    step.kind = TieStep::Kind::alternate;
  } else if (text.rfind("class:", 0) == 0 && text.size() > 6) {
    step.kind = TieStep::Kind::classScore;
    step.classId = text.substr(6);
  } else {
    return std::nullopt;
  }
  return step;
}

std::vector<TieStep> readChain(const toml::table& tiebreak, std::string_view key, bool forTeams,
                               Diagnostics& diagnostics) {
  std::vector<TieStep> chain;
  const toml::node* node = tiebreak.get(key);
  if (node == nullptr) return chain;
  const toml::array* steps = node->as_array();
  if (steps == nullptr) {
    diagnostics.error(file, lineOf(*node), fill(tr("'tiebreak.{0}' must be a list of steps"), {key}));
    return chain;
  }
  std::set<std::string> given;
  for (const toml::node& element : *steps) {
    const auto* text = element.as_string();
    if (text != nullptr &&
        refuseCharacter(text->get(), "tiebreak." + std::string(key), lineOf(element), diagnostics))
      continue;
    std::optional<TieStep> step = text != nullptr ? parseTieStep(text->get(), forTeams) : std::nullopt;
    if (!step) {
      diagnostics.error(file, lineOf(element),
                        forTeams ? tr("unknown tie-break step for teams (reasons, placings, selection, "
                                      "grading, questions, class:<id> or alternate)")
                                 : tr("unknown tie-break step for individuals (reasons, placings, "
                                      "selection, grading, questions or class:<id>)"));
      continue;
    }
    // A step given again can separate no one that the first did not, and
    // each step costs a value per contestant.
    if (!given.insert(text->get()).second) {
      diagnostics.error(file, lineOf(element),
                        fill(tr("the tie-break step '{0}' is given twice"), {excerpt(text->get())}));
      continue;
    }
    step->line = lineOf(element);
    chain.push_back(*step);
  }
  return chain;
}

// The table of settings under a key of the root ([teams]), its unknown
// keys warned of; none when it is absent, or not a table, which is an
// error.
const toml::table* subTable(const toml::table& root, std::string_view key,
                            const std::set<std::string_view>& known, Diagnostics& diagnostics) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return nullptr;
  const toml::table* table = node->as_table();
  if (table == nullptr) {
    diagnostics.error(file, lineOf(*node), fill(tr("'{0}' must be a table"), {key}));
    return nullptr;
  }
  warnUnknownKeys(*table, known, std::string(key) + ".", diagnostics);
  return table;
}

// A count of members or places: a whole number from 1 to 1000; none when
// the value is not one.
std::optional<long> countUpTo1000(const toml::node& node) {
  const auto* number = node.as_integer();
  if (number == nullptr || number->get() < 1 || number->get() > 1000) return std::nullopt;
  return static_cast<long>(number->get());
}

void readTeams(const toml::table& root, Settings& settings, Diagnostics& diagnostics) {
  const toml::table* teams = subTable(root, "teams", {"counted"}, diagnostics);
  if (teams == nullptr) return;
  const toml::node* counted = teams->get("counted");
  if (counted == nullptr) return;
  if (const std::optional<long> number = countUpTo1000(*counted)) {
    settings.countedMembers = *number;
  } else if (const auto* text = counted->as_string(); text != nullptr && text->get() == "all") {
    settings.countedMembers.reset();
  } else {
    diagnostics.error(file, lineOf(*counted),
                      tr("'teams.counted' must be a whole number from 1 to 1000 or \"all\""));
  }
}

void readLeaders(const toml::table& root, Settings& settings, Diagnostics& diagnostics) {
  const toml::table* leaders = subTable(root, "leaders", {"places"}, diagnostics);
  if (leaders == nullptr) return;
  const toml::node* places = leaders->get("places");
  if (places == nullptr) return;
  if (const std::optional<long> number = countUpTo1000(*places)) {
    settings.leaderPlaces = *number;
  } else {
    diagnostics.error(file, lineOf(*places), tr("'leaders.places' must be a whole number from 1 to 1000"));
  }
}

void readTieBreak(const toml::table& root, Settings& settings, Diagnostics& diagnostics) {
  const toml::table* tiebreak = subTable(root, "tiebreak", {"individuals", "teams"}, diagnostics);
  if (tiebreak == nullptr) return;
  settings.individualTieBreak = readChain(*tiebreak, "individuals", false, diagnostics);
  settings.teamTieBreak = readChain(*tiebreak, "teams", true, diagnostics);
}

// [entry] double = true: every card and reasons score entered twice, at
// two stations.
void readEntry(const toml::table& root, Settings& settings, Diagnostics& diagnostics) {
  const toml::table* entry = subTable(root, "entry", {"double"}, diagnostics);
  if (entry == nullptr) return;
  const toml::node* twice = entry->get("double");
  if (twice == nullptr) return;
  if (const auto* flag = twice->as_boolean()) {
    settings.doubleEntry = flag->get();
  } else {
    diagnostics.error(file, lineOf(*twice), tr("'entry.double' must be true or false"));
  }
}

// The class identifiers of a list ('classes' of a division or a group),
// each with its line; none when the key is not a list, which is an error.
std::optional<std::vector<std::pair<std::string, long>>> readClassIds(const toml::node& classes,
                                                                      Diagnostics& diagnostics) {
  const toml::array* list = classes.as_array();
  if (list == nullptr) {
    diagnostics.error(file, lineOf(classes), tr("'classes' must be a list of class identifiers"));
    return std::nullopt;
  }
  std::vector<std::pair<std::string, long>> ids;
  for (const toml::node& id : *list) {
    if (std::optional<std::string> text = textOrNumber(id)) {
      if (refuseCharacter(*text, "classes", lineOf(id), diagnostics)) continue;
      ids.emplace_back(std::move(*text), lineOf(id));
    } else {
      diagnostics.error(file, lineOf(id), tr("a class identifier must be a text"));
    }
  }
  return ids;
}

// The tables of an array of tables ([[division]]); none when the key is
// absent, or not written so, which is an error.
const toml::array* arrayOfTables(const toml::table& root, std::string_view key, Diagnostics& diagnostics) {
  const toml::node* node = root.get(key);
  if (node == nullptr) return nullptr;
  const toml::array* entries = node->as_array();
  if (entries == nullptr || !entries->is_array_of_tables()) {
    diagnostics.error(file, lineOf(*node), fill(tr("'{0}' must be written as [[{0}]] tables"), {key}));
    return nullptr;
  }
  return entries;
}

void readDivisions(const toml::table& root, std::vector<Division>& divisions, Diagnostics& diagnostics) {
  if (root.get("division") == nullptr) {
    diagnostics.error(file, 0, tr("no [[division]] is given"));
    return;
  }
  // An empty list is no array of tables, and has arrayOfTables' error.
  const toml::array* entries = arrayOfTables(root, "division", diagnostics);
  if (entries == nullptr) return;
  for (const toml::node& entry : *entries) {
    const toml::table& table = *entry.as_table();
    Division division;
    division.line = lineOf(table);
    warnUnknownKeys(table, {"id", "name", "classes"}, "division.", diagnostics);
    division.id = readText(table, "id", true, division.line, diagnostics).value_or("");
    division.name = readText(table, "name", false, division.line, diagnostics, true).value_or(division.id);
    if (const toml::node* classes = table.get("classes")) {
      if (const auto ids = readClassIds(*classes, diagnostics)) {
        division.classIds.emplace();
        for (const auto& [id, line] : *ids) {
          division.classIds->push_back(id);
          division.classIdLines.push_back(line);
        }
      }
    }
    divisions.push_back(std::move(division));
  }
}

// [[group]] tables: each a set of classes ranked as one, known by its
// identifier, which no other group has.
void readGroups(const toml::table& root, std::vector<Group>& groups, Diagnostics& diagnostics) {
  const toml::array* entries = arrayOfTables(root, "group", diagnostics);
  if (entries == nullptr) return;
  std::set<std::string> given;
  for (const toml::node& entry : *entries) {
    const toml::table& table = *entry.as_table();
    Group group;
    group.line = lineOf(table);
    warnUnknownKeys(table, {"id", "name", "classes"}, "group.", diagnostics);
    const std::optional<std::string> id = readText(table, "id", true, group.line, diagnostics);
    if (id && id->empty()) {
      diagnostics.error(file, lineOf(*table.get("id")), tr("the group's 'id' is empty"));
    } else if (id && !given.insert(*id).second) {
      diagnostics.error(file, lineOf(*table.get("id")), fill(tr("group {0} is given twice"), {excerpt(*id)}));
    }
    group.id = id.value_or("");
    group.name = readText(table, "name", false, group.line, diagnostics, true).value_or(group.id);
    const toml::node* classes = table.get("classes");
    if (classes == nullptr) {
      diagnostics.error(file, group.line, fill(tr("'{0}' is missing"), {"classes"}));
    } else if (const auto ids = readClassIds(*classes, diagnostics)) {
      if (ids->empty())
        diagnostics.error(file, lineOf(*classes), fill(tr("group {0} names no class"), {group.id}));
      for (const auto& [classId, line] : *ids) {
        if (std::find(group.classIds.begin(), group.classIds.end(), classId) != group.classIds.end()) {
          diagnostics.error(file, line, fill(tr("group {0} names class {1} twice"), {group.id, classId}));
          continue;
        }
        group.classIds.push_back(classId);
        group.classIdLines.push_back(line);
      }
    }
    groups.push_back(std::move(group));
  }
}

std::optional<Category> parseTotal(std::string_view text) {
  for (const auto& [name, category] :
       {std::pair{"placings", Category::placings}, std::pair{"selection", Category::selection},
        std::pair{"grading", Category::grading}, std::pair{"reasons", Category::reasons},
        std::pair{"questions", Category::questions}, std::pair{"overall", Category::overall}}) {
    if (text == name) return category;
  }
  return std::nullopt;
}

// An award as [awards] order writes it: a total, group:<id> or class:<id>,
// alone for the individuals or after teams: for the teams, and teams
// alone for the teams overall.
std::optional<AwardCategory> parseAward(std::string_view text) {
  AwardCategory award;
  if (text == "teams") {
    award.teams = true;
    return award;
  }
  if (text.substr(0, 6) == "teams:") {
    award.teams = true;
    text.remove_prefix(6);
    // The teams overall are written teams alone.
    if (text == "overall") return std::nullopt;
  }
  if (const std::optional<Category> total = parseTotal(text)) {
    award.total = *total;
    return award;
  }
  for (const auto& [prefix, of] : {std::pair{std::string_view("group:"), AwardCategory::Of::group},
                                   std::pair{std::string_view("class:"), AwardCategory::Of::contestClass}}) {
    if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix) {
      award.of = of;
      award.id = std::string(text.substr(prefix.size()));
      return award;
    }
  }
  return std::nullopt;
}

// [awards] order, each award once and each group named one of [[group]],
// and places, as [leaders] places.
void readAwards(const toml::table& root, Settings& settings, Diagnostics& diagnostics) {
  const toml::table* awards = subTable(root, "awards", {"order", "places"}, diagnostics);
  if (awards == nullptr) return;
  if (const toml::node* places = awards->get("places")) {
    if (const std::optional<long> number = countUpTo1000(*places)) {
      settings.awardPlaces = *number;
    } else {
      diagnostics.error(file, lineOf(*places), tr("'awards.places' must be a whole number from 1 to 1000"));
    }
  }
  const toml::node* node = awards->get("order");
  if (node == nullptr) return;
  const toml::array* order = node->as_array();
  if (order == nullptr) {
    diagnostics.error(file, lineOf(*node), tr("'awards.order' must be a list of awards"));
    return;
  }
  settings.awardOrder.emplace();
  std::set<std::string> given;
  for (const toml::node& element : *order) {
    const auto* text = element.as_string();
    const long line = lineOf(element);
    if (text != nullptr && refuseCharacter(text->get(), "awards.order", line, diagnostics)) continue;
    std::optional<AwardCategory> award = text != nullptr ? parseAward(text->get()) : std::nullopt;
    if (!award) {
      diagnostics.error(file, line,
                        tr("unknown award (placings, selection, grading, reasons, questions, overall, "
                           "group:<id> or class:<id>, each alone or after teams:, or teams)"));
      continue;
    }
    if (award->of == AwardCategory::Of::group &&
        std::none_of(settings.groups.begin(), settings.groups.end(),
                     [&](const Group& group) { return group.id == award->id; })) {
      diagnostics.error(file, line, fill(tr("the award {0} names an unknown group"), {excerpt(text->get())}));
      continue;
    }
    if (!given.insert(text->get()).second) {
      diagnostics.error(file, line, fill(tr("the award '{0}' is given twice"), {excerpt(text->get())}));
      continue;
    }
    award->line = line;
    settings.awardOrder->push_back(std::move(*award));
  }
}

// The bounds of what the parser is given, checked on the text before it
// parses anything: toml++ builds a table per part of a dotted key and a
// node per level of nesting, and recurses over them, so that a file of a
// few kilobytes could otherwise exhaust the stack. A contest's settings
// are a few lines, far inside them.
constexpr std::size_t largestSettings = std::size_t{1} << 20;
constexpr long mostKeyParts = 64;
constexpr long deepestNesting = 64;

struct BoundError {
  long line = 0;
  std::string message;
};

// Walks the text as TOML's tokens, with its strings and comments, counting
// the parts of each dotted key (a run of bare or quoted keys joined by
// dots; a number such as 1.5 counts as two, far below the bound) and the
// depth of the open brackets. It needs no valid TOML: what it cannot take
// as a token it skips, and the parser then reports.
class BoundScan {
 public:
  explicit BoundScan(std::string_view text) : text_(text) {}

  std::optional<BoundError> run() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '"' || c == '\'') {
        const bool multiline = text_.substr(at_, 3) == std::string(3, c);
        skipString(c, multiline);
        if (multiline) {
          parts_ = 0;
        } else if (std::optional<BoundError> error = keyPart()) {
          return error;
        }
      } else if (isBareKeyCharacter(c)) {
        while (at_ < text_.size() && isBareKeyCharacter(text_[at_])) ++at_;
        if (std::optional<BoundError> error = keyPart()) return error;
      } else if (c == '.') {
        afterDot_ = parts_ > 0;
        ++at_;
      } else if (c == ' ' || c == '\t') {
        ++at_;
      } else if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else {
        parts_ = 0;
        afterDot_ = false;
        if (c == '\n') ++line_;
        if (c == '[' || c == '{') {
          if (++depth_ > deepestNesting)
            return BoundError{line_, fill(tr("tables or lists nested more than {0} deep"),
                                          {std::to_string(deepestNesting)})};
        }
        if ((c == ']' || c == '}') && depth_ > 0) --depth_;
        ++at_;
      }
    }
    return std::nullopt;
  }

 private:
  static bool isBareKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+' || c == ':';
  }

  std::optional<BoundError> keyPart() {
    parts_ = afterDot_ ? parts_ + 1 : 1;
    afterDot_ = false;
    if (parts_ > mostKeyParts)
      return BoundError{line_,
                        fill(tr("a dotted key of more than {0} parts"), {std::to_string(mostKeyParts)})};
    return std::nullopt;
  }

  // Past a string that starts at at_: a basic one (") with its escapes, or
  // a literal one ('), on one line or, tripled, on several.
  void skipString(char quote, bool multiline) {
    at_ += multiline ? 3 : 1;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == '\n') {
        ++line_;
        if (!multiline) return;
      }
      if (c == '\\' && quote == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++line_;
        at_ += 2;
        continue;
      }
      if (c == quote && (!multiline || text_.substr(at_, 3) == std::string(3, quote))) {
        at_ += multiline ? 3 : 1;
        // A closing run may hold up to two more quotes of the string's own.
        while (multiline && at_ < text_.size() && text_[at_] == quote) ++at_;
        return;
      }
      ++at_;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  long line_ = 1;
  long parts_ = 0;
  bool afterDot_ = false;
  long depth_ = 0;
};

std::optional<BoundError> findBoundError(std::string_view text) {
  if (text.size() > largestSettings) return BoundError{0, tr("the file is larger than 1 MiB")};
  return BoundScan(text).run();
}

// The line of the text that a parse error stands on, without its line end.
std::string_view lineAt(std::string_view text, long line) {
  for (long at = 1; at < line; ++at) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// A line of the form key = value, as an office writes it.
struct KeyAndValue {
  std::string_view key;
  std::string_view value;  // without a comment after it
};

std::optional<KeyAndValue> keyAndValue(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view value = line.substr(equals + 1);
  if (trimBlanks(value).substr(0, 1) != "\"" && trimBlanks(value).substr(0, 1) != "'")
    value = value.substr(0, value.find('#'));
  return KeyAndValue{trimBlanks(line.substr(0, equals)), trimBlanks(value)};
}

// A date as TOML writes it, 2026-05-16.
std::string writtenDate(int year, int month, int day) {
  char written[16];
  std::snprintf(written, sizeof written, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
  return written;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isDayOfTheCalendar(int year, int month, int day) {
  constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  return day <= days[static_cast<std::size_t>(month - 1)] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// What a date written in another form than year-month-day is, as TOML
// writes it: 16/05/2026 and 16.05.2026 are day first, 05/16/2026 month
// first; 03/05/2026 could be either.
struct OtherDate {
  enum class Kind { notADate, notADay, ambiguous, date } kind = Kind::notADate;
  std::string written;  // year-month-day, or the year and "-MM-DD" when ambiguous
};

OtherDate readOtherDate(std::string_view value) {
  const std::size_t first = value.find_first_of("/.-");
  if (first == std::string_view::npos) return {};
  const char separator = value[first];
  const std::size_t second = value.find(separator, first + 1);
  if (second == std::string_view::npos) return {};
  const std::array<std::string_view, 3> parts{
      value.substr(0, first), value.substr(first + 1, second - first - 1), value.substr(second + 1)};
  for (std::string_view part : parts) {
    if (part.empty() || part.size() > 4 || !std::all_of(part.begin(), part.end(), isDigit)) return {};
  }
  if (parts[1].size() > 2 || (parts[0].size() == 4) == (parts[2].size() == 4)) return {};
  const auto number = [](std::string_view part) { return std::stoi(std::string(part)); };
  int year = 0;
  int month = 0;
  int day = 0;
  if (parts[0].size() == 4) {
    year = number(parts[0]);
    month = number(parts[1]);
    day = number(parts[2]);
  } else {
    year = number(parts[2]);
    day = number(parts[0]);
    month = number(parts[1]);
    // With slashes both orders are in use; the one that makes a date wins.
    if (separator == '/' && day != month && day <= 12 && month <= 12)
      return {OtherDate::Kind::ambiguous, std::to_string(year) + "-MM-DD"};
    if (separator == '/' && month > 12) std::swap(day, month);
  }
  if (!isDayOfTheCalendar(year, month, day)) return {OtherDate::Kind::notADay, {}};
  return {OtherDate::Kind::date, writtenDate(year, month, day)};
}

// Whether a value written without quotes holds a word: a letter of ASCII
// or any character beyond it.
bool holdsWord(std::string_view value) {
  if (value.empty() || value.find_first_of("\"'{") == 0) return false;
  return std::any_of(value.begin(), value.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
  });
}

// A text written without quotes, as it is to be written: in a list, each
// item that has none. None when a text without quotes holds a double
// quote or a backslash, which would need escapes.
std::optional<std::string> quoted(std::string_view value) {
  const auto quoteOne = [](std::string_view text) -> std::optional<std::string> {
    if (text.substr(0, 1) == "\"" || text.substr(0, 1) == "'") return std::string(text);
    if (text.find_first_of("\"\\") != std::string_view::npos) return std::nullopt;
    return '"' + std::string(text) + '"';
  };
  if (value.size() < 2 || value.front() != '[' || value.back() != ']') return quoteOne(value);
  std::string list;
  std::string_view items = value.substr(1, value.size() - 2);
  while (!items.empty()) {
    const std::size_t comma = std::min(items.find(','), items.size());
    const std::optional<std::string> item = quoteOne(trimBlanks(items.substr(0, comma)));
    if (!item) return std::nullopt;
    list += (list.empty() ? "" : ", ") + *item;
    items.remove_prefix(std::min(comma + 1, items.size()));
  }
  return "[" + list + "]";
}

// Yes or no, written as a word (in English or in French) where TOML has
// true and false.
std::optional<bool> yesOrNo(std::string_view value) {
  const std::string word = comparable(value);
  if (word == "yes" || word == "oui" || word == "on") return true;
  if (word == "no" || word == "non" || word == "off") return false;
  return std::nullopt;
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A parse error of toml++ in the words of an office that wrote the file.
// The usual slips (a date in another form, a text without quotes or with
// an apostrophe in single quotes, a quote not closed, a key given twice)
// each say what to write; any other error gives toml++'s description
// without its grammar's terms.
std::string parseErrorMessage(std::string_view text, const toml::parse_error& error) {
  const std::string_view description = error.description();
  const std::optional<KeyAndValue> line =
      keyAndValue(lineAt(text, static_cast<long>(error.source().begin.line)));
  if (line) {
    const std::string key = excerpt(line->key);
    const std::string_view value = line->value;
    const OtherDate date = readOtherDate(value);
    if (date.kind == OtherDate::Kind::notADay)
      return fill(tr("{0} is not a day of the calendar"), {excerpt(value)});
    if (date.kind != OtherDate::Kind::notADate)
      return fill(tr("a date is written year-month-day: {0} = {1}"), {key, date.written});
    if (has(description, "parsing string") &&
        (has(description, "control characters") || has(description, "end-of-file")))
      return tr("the closing quote of the text is missing");
    if (value.size() > 2 && value.front() == '\'' && value.back() == '\'' &&
        has(description, "expected a comment") && value.find_first_of("\"\\") == std::string_view::npos)
      return fill(tr("a text that holds an apostrophe is written in double quotes: {0} = {1}"),
                  {key, excerpt('"' + std::string(value.substr(1, value.size() - 2)) + '"')});
    if (const std::optional<bool> yes = yesOrNo(value))
      return fill(tr("yes and no are written true and false: {0} = {1}"), {key, *yes ? "true" : "false"});
    if (has(description, "could not determine value type") || holdsWord(value)) {
      if (const std::optional<std::string> written = quoted(value))
        return fill(tr("a text is written in quotes: {0} = {1}"), {key, excerpt(*written)});
    }
  }
  if (has(description, "cannot redefine existing")) {
    const std::size_t quote = description.find('\'');
    if (quote != std::string_view::npos && description.back() == '\'')
      return fill(tr("'{0}' is given twice"),
                  {excerpt(description.substr(quote + 1, description.size() - quote - 2))});
  }
  // "Error while parsing decimal integer: leading zeroes are prohibited".
  const std::size_t colon = description.find(": ");
  const std::string_view detail =
      colon == std::string_view::npos ? description : description.substr(colon + 2);
  return fill(tr("the line cannot be read ({0}); a setting is written key = value, a text in quotes, a "
                 "date as 2026-05-16"),
              {printable(excerpt(detail))});
}

}  // namespace

Settings readSettings(std::string_view bytes, std::vector<Division>& divisions, Diagnostics& diagnostics,
                      bool* readWhole) {
  Settings settings;
  if (readWhole != nullptr) *readWhole = false;
  std::string converted;
  const std::optional<Utf8Text> decoded = asUtf8(bytes, file, SavedAs::utf8, converted, diagnostics);
  if (!decoded || !decoded->whole) return settings;
  const std::string_view text = decoded->text;
  if (const std::optional<BoundError> bound = findBoundError(text)) {
    diagnostics.error(file, bound->line, bound->message);
    return settings;
  }
  toml::table root;
  try {
    root = toml::parse(text, file);
  } catch (const toml::parse_error& error) {
    diagnostics.error(file, static_cast<long>(error.source().begin.line), parseErrorMessage(text, error));
    return settings;
  }
  warnUnknownKeys(root,
                  {"name", "date", "teams", "leaders", "tiebreak", "entry", "division", "group", "awards"},
                  "", diagnostics);
  settings.name = readText(root, "name", true, 0, diagnostics, true).value_or("");
  if (const toml::node* date = root.get("date")) {
    if (const auto* day = date->as_date()) {
      settings.date = writtenDate(day->get().year, day->get().month, day->get().day);
    } else if (const auto* written = date->as_string()) {
      if (!refuseCharacter(written->get(), "date", lineOf(*date), diagnostics))
        settings.date = written->get();
    } else {
      diagnostics.error(file, lineOf(*date), tr("'date' must be a date or a text"));
    }
  }
  readTeams(root, settings, diagnostics);
  readLeaders(root, settings, diagnostics);
  readTieBreak(root, settings, diagnostics);
  readEntry(root, settings, diagnostics);
  readDivisions(root, divisions, diagnostics);
  readGroups(root, settings.groups, diagnostics);
  readAwards(root, settings, diagnostics);
  if (readWhole != nullptr) *readWhole = true;
  return settings;
}

}  // namespace placings::contest
