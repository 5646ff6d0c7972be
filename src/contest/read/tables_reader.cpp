// The four CSV files of a contest folder, row by row into the model.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/model/text_hash.h"
#include "contest/read/answers.h"
#include "contest/read/class_kinds_reader.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"

namespace placings::contest {

// At most nine digits, so that every number fits in 32 bits.
std::optional<std::uint32_t> parseContestantNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

std::string notAContestantNumber(std::string_view text) {
  return fill(tr("the contestant number '{0}' is not a whole number"), {excerpt(text)});
}

std::optional<WrittenReasons> parseReasonsScore(std::string_view text) {
  if (isAbsent(text)) return WrittenReasons{true, 0};
  const std::optional<Hundredths> score = parseHundredths(text);
  if (!score) return std::nullopt;
  return WrittenReasons{false, *score};
}

std::string notAReasonsScore(std::string_view text) {
  return fill(tr("the reasons score '{0}' is not a number with at most two decimals"), {excerpt(text)});
}

namespace {

// What the headers of a folder's files tell: how many columns were named
// in English and in French, and the files whose first row is data. Those
// are told once every file is read, with the header each should have in
// the language that the other files' headers are written in, so that the
// line can be copied in as it stands.
struct HeaderNotes {
  struct Missing {
    std::string file;
    std::string english;
    std::string french;
    char separator = ',';
  };
  long english = 0;
  long french = 0;
  std::vector<Missing> missing;
};

void tellMissingHeaders(const HeaderNotes& notes, Diagnostics& diagnostics) {
  for (const HeaderNotes::Missing& missing : notes.missing) {
    const std::string& header = notes.french > notes.english ? missing.french : missing.english;
    // A tab would not show in the message: the names are given apart.
    diagnostics.error(missing.file, 1,
                      fill(missing.separator == '\t'
                               ? tr("the header row is missing (the first line is data): put first a line "
                                    "of these names separated by tabs: {0}")
                               : tr("the header row is missing (the first line is data): put this line "
                                    "first: {0}"),
                           {header}));
  }
}

// Where a file's wanted columns stand, from its header, which of them
// hold names, and the file's separator.
struct Columns {
  std::vector<std::size_t> at;
  std::size_t headerSize = 0;
  std::vector<bool> names;
  char separator = ',';
};

// Whether the field holds a character that no text field (or, in a name,
// no name) may hold, which is then the row's error.
bool refuseCharacter(std::string_view field, bool isName, const std::string& file, std::uint32_t line,
                     Diagnostics& diagnostics) {
  const std::size_t at = isName ? firstRefusedInName(field) : firstRefusedCharacter(field);
  if (at == std::string_view::npos) return false;
  diagnostics.error(file, line,
                    isControlCharacterAt(field, at)
                        ? std::string(tr("a field holds a control character or a line break"))
                        : fill(tr("a field holds the invisible character {0}"), {shownCharacter(field, at)}));
  return true;
}

// Whether a row of at least two fields more than its header holds a field
// that a comma split unquoted, in a file separated by commas: at one of the
// wanted columns, one field more than the extra ones, each a single
// identifier or number, where one field was meant ("B2,B1,B4,B3", cuts
// "3,2,5").
bool looksSplitAtCommas(const std::vector<std::string_view>& row, const Columns& columns) {
  if (columns.separator != ',' || row.size() < columns.headerSize + 2) return false;
  const std::size_t pieces = row.size() - columns.headerSize + 1;
  return std::any_of(columns.at.begin(), columns.at.end(), [&](std::size_t column) {
    if (column == absentColumn || column + pieces > row.size()) return false;
    const auto first = row.begin() + static_cast<std::ptrdiff_t>(column);
    return std::all_of(first, first + static_cast<std::ptrdiff_t>(pieces), [](std::string_view field) {
      return !field.empty() && field.find_first_of(", \t-/") == std::string_view::npos;
    });
  });
}

// One row after the header: its fields, by the wanted columns, go to
// readRow, which adds the item to the list or reports why it cannot. A row
// of too many fields, or with a field that holds a control character, is an
// error here, and readRow is told that it is not readable: it then keeps no
// more of it than what names it (a class's identifier, a contestant's
// number), so that the rows of other files that name it are not errors too.
template <typename ReadRow>
void readBodyRow(const std::vector<std::string_view>& row, std::uint32_t line, const Columns& columns,
                 const std::string& file, Diagnostics& diagnostics, std::vector<std::string_view>& fields,
                 ReadRow& readRow) {
  bool readable = true;
  if (row.size() != columns.headerSize) {
    const std::string given = std::to_string(row.size());
    const std::string header = std::to_string(columns.headerSize);
    diagnostics.error(file, line,
                      looksSplitAtCommas(row, columns)
                          ? fill(tr("{0} fields, but the header has {1}; a field that holds a comma must be "
                                    "in quotes, or the fields separated by ';'"),
                                 {given, header})
                          : fill(tr("{0} fields, but the header has {1}"), {given, header}));
    readable = false;
  }
  fields.clear();
  for (std::size_t c = 0; c < columns.at.size(); ++c) {
    fields.push_back(columns.at[c] < row.size() ? row[columns.at[c]] : std::string_view{});
    if (readable && refuseCharacter(fields.back(), columns.names[c], file, line, diagnostics))
      readable = false;
  }
  readRow(fields, line, readable);
}

// A row for each line end, and one for a last line without one, but no
// more room than the text's own bytes: a file of blank lines, which gives
// no rows, reserves no more than it holds.
template <typename Item>
void reserveRows(std::string_view text, std::vector<Item>& items) {
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  items.reserve(std::min(lines, text.size() / sizeof(Item) + 1));
}

// Whether the column is named by its English name (or by its French one).
bool inEnglish(std::string_view given, const ColumnName& column) {
  return comparable(given) == comparable(column.name);
}

// Whether a first row is data rather than a header: it names none of the
// file's columns, and one of its fields is a number, as no column's name
// is.
bool readsAsData(const std::vector<std::string_view>& row, const std::vector<ColumnName>& wanted) {
  bool number = false;
  for (std::string_view field : row) {
    for (const ColumnName& column : wanted) {
      if (inEnglish(field, column)) return false;
      for (std::string_view other : column.otherNames) {
        if (comparable(field) == comparable(other)) return false;
      }
    }
    number = number || parseHundredths(field).has_value();
  }
  return number;
}

// The header that a file of these columns takes, with the file's separator,
// in English and in French: as many columns as its row of data has fields,
// its required ones at least.
HeaderNotes::Missing missingHeader(const std::string& file, const std::vector<ColumnName>& wanted,
                                   std::size_t fields, char separator) {
  const auto required = static_cast<std::size_t>(
      std::count_if(wanted.begin(), wanted.end(), [](const ColumnName& column) { return !column.optional; }));
  const std::size_t count = std::min(std::max(fields, required), wanted.size());
  HeaderNotes::Missing missing{file, {}, {}, separator};
  for (std::size_t c = 0; c < count; ++c) {
    const std::string_view french = wanted[c].otherNames.empty() ? wanted[c].name : wanted[c].otherNames[0];
    const std::string between = c == 0 ? "" : std::string(1, separator == '\t' ? ' ' : separator);
    missing.english += between + std::string(wanted[c].name);
    missing.french += between + std::string(french);
  }
  return missing;
}

// Reads one file's rows, the first one its header; whether it was read to
// its end, its header naming every required column. A first row of data is
// kept in the notes, and nothing else of the file is read or told.
template <typename Item, typename ReadRow>
bool readRows(std::string_view text, const std::string& file, const std::vector<ColumnName>& wanted,
              Diagnostics& diagnostics, HeaderNotes& notes, std::vector<Item>& items, ReadRow&& readRow) {
  std::optional<Columns> columns;
  bool header = true;
  std::vector<std::string_view> fields;
  const char separator = csvSeparator(text);
  const bool whole =
      forEachCsvRow(text, file, diagnostics, [&](long line, const std::vector<std::string_view>& row) {
        if (header) {
          header = false;
          if (readsAsData(row, wanted)) {
            notes.missing.push_back(missingHeader(file, wanted, row.size(), separator));
          } else if (auto at = findColumns(row, wanted, file, diagnostics)) {
            for (std::size_t c = 0; c < wanted.size(); ++c) {
              if ((*at)[c] != absentColumn)
                ++(inEnglish(row[(*at)[c]], wanted[c]) ? notes.english : notes.french);
            }
            columns = Columns{std::move(*at), row.size(), {}, separator};
            for (const ColumnName& column : wanted) columns->names.push_back(column.holdsNames);
            reserveRows(text, items);
          }
          return;
        }
        if (columns)
          readBodyRow(row, static_cast<std::uint32_t>(line), *columns, file, diagnostics, fields, readRow);
      });
  return whole && columns.has_value();
}

// Cuts separated by dashes, slashes or blanks ("3-2-5", "3/2/5", "3 2 5"),
// or by commas where nothing else separates them ("3,2,5"); elsewhere a
// comma is a decimal comma ("1,5-2-3").
std::optional<std::vector<Hundredths>> parseCuts(std::string_view text) {
  text = trimBlanks(text);
  const std::string_view separators =
      text.find_first_of("-/ \t") == std::string_view::npos ? std::string_view{","} : "-/ \t";
  std::vector<Hundredths> cuts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    const std::string_view piece = text.substr(start, end - start);
    // Blanks around a dash or a slash are not cuts of their own.
    if (!piece.empty() || end == text.size()) {
      const std::optional<Hundredths> cut = parseHundredths(piece);
      if (!cut) return std::nullopt;
      cuts.push_back(*cut);
    }
    if (end == text.size()) return cuts;
    start = end + 1;
  }
}

void checkCuts(const ContestClass& contestClass, const std::string& file, long line,
               Diagnostics& diagnostics) {
  Hundredths sum = 0;
  for (std::size_t gap = 0; gap < contestClass.cuts.size(); ++gap) {
    sum += contestClass.cuts[gap];
    if (contestClass.cuts[gap] > 800) {
      diagnostics.warning(
          file, line,
          fill(tr("class {0}: cut {1} is {2}, above 8"),
               {contestClass.id, std::to_string(gap + 1), formatHundredths(contestClass.cuts[gap])}));
    }
  }
  if (contestClass.official.size() == 4 && sum > 1500) {
    diagnostics.warning(file, line,
                        fill(tr("class {0}: the cuts add up to {1}, above 15 for 4 animals"),
                             {contestClass.id, formatHundredths(sum)}));
  }
  // The lowest score is the fully reversed placing's, which puts every pair
  // out of order: each gap's cut is lost once for each pair across it.
  const auto animals = static_cast<Hundredths>(contestClass.official.size());
  Hundredths lowest = contestClass.scale;
  for (std::size_t gap = 0; gap < contestClass.cuts.size(); ++gap) {
    const auto above = static_cast<Hundredths>(gap) + 1;
    lowest -= contestClass.cuts[gap] * above * (animals - above);
  }
  if (lowest < 0) {
    diagnostics.warning(file, line,
                        fill(tr("class {0}: the fully reversed placing scores {1}, below a blank card's 0"),
                             {contestClass.id, formatHundredths(lowest)}));
  }
}

// Whether cuts read as a date ("03/02/2005", "2005-03-02"): what a
// spreadsheet makes of "3-2-5" in a cell of the general format. Three
// numbers, one of them of four digits, is no set of cuts.
bool looksLikeDate(std::string_view cuts) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= cuts.size(); ++at) {
    if (at == cuts.size() || cuts[at] == '/' || cuts[at] == '-' || cuts[at] == '.') {
      parts.push_back(cuts.substr(start, at - start));
      start = at + 1;
    }
  }
  const bool digits = std::all_of(parts.begin(), parts.end(), [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
  });
  return parts.size() == 3 && digits &&
         std::any_of(parts.begin(), parts.end(), [](std::string_view part) { return part.size() == 4; });
}

// Whether a value is at most largestValue; else an error of its line that
// names it ("class 3: the scale").
bool withinLargest(Hundredths value, const std::string& what, const std::string& file, long line,
                   Diagnostics& diagnostics) {
  if (value <= largestValue) return true;
  diagnostics.error(
      file, line,
      fill(tr("{0} is {1}, above {2}"), {what, formatHundredths(value), formatHundredths(largestValue)}));
  return false;
}

// The placing class's cuts, one for each gap of its official placing;
// false after an error.
bool readCuts(std::string_view cuts, ContestClass& contestClass, const std::string& file, long line,
              Diagnostics& diagnostics) {
  const std::size_t count = contestClass.official.size();
  if (looksLikeDate(trimBlanks(cuts))) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the cuts '{1}' read as a date, which a spreadsheet made of them; give "
                "the column the text format and enter them again"),
             {contestClass.id, excerpt(trimBlanks(cuts))}));
    return false;
  }
  const std::optional<std::vector<Hundredths>> parsed = parseCuts(cuts);
  if (!parsed || parsed->size() != count - 1) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the cuts must be {1} numbers from the top gap down, as 3-2-5"),
                           {contestClass.id, std::to_string(count - 1)}));
    return false;
  }
  for (std::size_t gap = 0; gap < parsed->size(); ++gap) {
    if (!withinLargest((*parsed)[gap],
                       fill(tr("class {0}: cut {1}"), {contestClass.id, std::to_string(gap + 1)}), file, line,
                       diagnostics))
      return false;
  }
  contestClass.cuts = *parsed;
  return true;
}

// The placing class's official placing and cuts; false after an error.
bool readPlacing(std::string_view official, std::string_view cuts, ContestClass& contestClass,
                 const std::string& file, long line, Diagnostics& diagnostics) {
  contestClass.official = splitIdentifiers(official);
  const std::size_t count = contestClass.official.size();
  if (count < 3 || count > 9) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the official placing has {1} identifiers, not 3 to 9"),
                           {contestClass.id, std::to_string(count)}));
    return false;
  }
  const std::set<std::string> distinct(contestClass.official.begin(), contestClass.official.end());
  if (distinct.size() != count) {
    diagnostics.error(
        file, line, fill(tr("class {0}: the official placing names an identifier twice"), {contestClass.id}));
    return false;
  }
  if (!readCuts(cuts, contestClass, file, line, diagnostics)) return false;
  checkCuts(contestClass, file, line, diagnostics);
  return true;
}

bool readKey(std::string_view official, std::string_view cuts, ContestClass& contestClass,
             const std::string& file, long line, Diagnostics& diagnostics) {
  contestClass.official = splitIdentifiers(official);
  if (contestClass.official.empty()) {
    diagnostics.error(file, line, fill(tr("class {0}: the answer key is empty"), {contestClass.id}));
    return false;
  }
  // A key written separated (its answers less than the whole text) is one
  // word a question; written together, one character a question.
  std::size_t keyBytes = 0;
  for (const std::string& key : contestClass.official) keyBytes += key.size();
  contestClass.keyInWords = keyBytes < trimBlanks(official).size();
  if (!cuts.empty()) {
    diagnostics.error(file, line, fill(tr("class {0}: a questions class has no cuts"), {contestClass.id}));
    return false;
  }
  if (contestClass.official.size() > mostAnswers) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the answer key has {1} answers, more than {2}"),
             {contestClass.id, std::to_string(contestClass.official.size()), std::to_string(mostAnswers)}));
    return false;
  }
  return true;
}

// The class's reasons scale, none when the field is empty; false after an
// error.
bool readReasonsScale(std::string_view field, ContestClass& contestClass, const std::string& file, long line,
                      Diagnostics& diagnostics) {
  if (field.empty()) return true;
  const std::optional<Hundredths> reasonsScale = parseHundredths(field);
  if (contestClass.kind != ClassKind::placing) {
    diagnostics.error(file, line, fill(tr("class {0}: a questions class has no reasons"), {contestClass.id}));
    return false;
  }
  if (!reasonsScale || *reasonsScale == 0) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the reasons scale must be a number above 0 or empty"), {contestClass.id}));
    return false;
  }
  if (!withinLargest(*reasonsScale, fill(tr("class {0}: the reasons scale"), {contestClass.id}), file, line,
                     diagnostics))
    return false;
  contestClass.reasonsScale = reasonsScale;
  return true;
}

// The kind in English or in French, in any case.
std::optional<ClassKind> parseKind(std::string_view text) {
  const std::string kind = comparable(text);
  if (kind == "placing" || kind == "placement") return ClassKind::placing;
  if (kind == "questions") return ClassKind::questions;
  if (kind == "selection") return ClassKind::selection;
  if (kind == "grading" || kind == "notation") return ClassKind::grading;
  return std::nullopt;
}

// A selection or grading class, by the fields of those kinds (animals,
// grades, points after the seven of every class); false after an error.
bool readOtherKind(const std::vector<std::string_view>& fields, long line, ContestClass& contestClass,
                   Diagnostics& diagnostics) {
  const std::string file = classesFileName;
  const KindFields kindFields{.scale = fields[3],
                              .animals = fields[7],
                              .official = fields[4],
                              .grades = fields[8],
                              .points = fields[9],
                              .pointValues = parseCuts(fields[9]),
                              .cuts = fields[5],
                              .reasonsScale = fields[6]};
  if (contestClass.kind == ClassKind::grading) {
    if (!readGradingClass(kindFields, contestClass, file, line, diagnostics)) return false;
    return std::all_of(contestClass.points.begin(), contestClass.points.end(), [&](Hundredths points) {
      return withinLargest(points, fill(tr("class {0}: the points"), {contestClass.id}), file, line,
                           diagnostics);
    });
  }
  const std::optional<Hundredths> scale = parseHundredths(fields[3]);
  if (!scale || *scale == 0) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the scale must be a number above 0 with at most two decimals"),
                           {contestClass.id}));
    return false;
  }
  if (!withinLargest(*scale, fill(tr("class {0}: the scale"), {contestClass.id}), file, line, diagnostics))
    return false;
  contestClass.scale = *scale;
  return readSelectionClass(kindFields, contestClass, file, line, diagnostics);
}

// The class's kind, scale, official placing (or key), cuts and reasons
// scale, or the fields of a selection or grading class; false after an
// error.
bool readClassValues(const std::vector<std::string_view>& fields, long line, ContestClass& contestClass,
                     Diagnostics& diagnostics) {
  const std::string file = classesFileName;
  const std::optional<ClassKind> kind = parseKind(fields[2]);
  if (!kind) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the kind must be placing, selection, grading or questions, not '{1}'"),
             {contestClass.id, excerpt(fields[2])}));
    return false;
  }
  contestClass.kind = *kind;
  if (contestClass.kind == ClassKind::selection || contestClass.kind == ClassKind::grading)
    return readOtherKind(fields, line, contestClass, diagnostics);
  if (!fields[7].empty() || !fields[8].empty() || !fields[9].empty()) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: only a selection or grading class has animals, grades or points"),
                           {contestClass.id}));
    return false;
  }
  const std::optional<Hundredths> scale = parseHundredths(fields[3]);
  if (!scale || *scale == 0) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the scale must be a number above 0 with at most two decimals"),
                           {contestClass.id}));
    return false;
  }
  if (!withinLargest(*scale, fill(tr("class {0}: the scale"), {contestClass.id}), file, line, diagnostics))
    return false;
  contestClass.scale = *scale;
  const bool placing = contestClass.kind == ClassKind::placing;
  if (!(placing ? readPlacing : readKey)(fields[4], fields[5], contestClass, file, line, diagnostics))
    return false;
  return readReasonsScale(fields[6], contestClass, file, line, diagnostics);
}

// A class of a row with an error is still a known class, marked broken.
void readClassRow(const std::vector<std::string_view>& fields, long line, bool readable,
                  std::vector<ContestClass>& classes, Diagnostics& diagnostics) {
  ContestClass contestClass;
  contestClass.id = std::string(fields[0]);
  contestClass.name = std::string(fields[1]);
  contestClass.line = line;
  if (contestClass.id.empty()) {
    if (readable) diagnostics.error(classesFileName, line, tr("the class has no identifier"));
    return;
  }
  if (firstRefusedCharacter(contestClass.id) != std::string_view::npos) return;
  contestClass.broken = !readable || !readClassValues(fields, line, contestClass, diagnostics);
  classes.push_back(std::move(contestClass));
}

// The role in English or in French, in any case; a role not given (an
// empty cell, or no role column) is a member's for a contestant with a team,
// an individual's for one without.
std::optional<Role> parseRole(std::string_view text, std::string_view team) {
  const std::string role = comparable(text);
  if (role.empty()) return team.empty() ? Role::individual : Role::member;
  if (role == "member" || role == "membre") return Role::member;
  if (role == "alternate" || role == "suppleant") return Role::alternate;
  if (role == "individual" || role == "individuel") return Role::individual;
  return std::nullopt;
}

// The contestant's role, division and team; false after an error.
bool readContestantValues(const std::vector<std::string_view>& fields, std::uint32_t line,
                          Contestant& contestant, TextStore& texts, Diagnostics& diagnostics) {
  const std::string file = contestantsFileName;
  const std::string numberText = std::to_string(contestant.number);
  const std::optional<Role> role = parseRole(fields[4], fields[3]);
  if (!role) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0}: the role must be member, alternate or individual, not '{1}'"),
                           {numberText, excerpt(fields[4])}));
    return false;
  }
  if (fields[2].empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} has no division"), {numberText}));
    return false;
  }
  if (*role == Role::individual && !fields[3].empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} is an individual but has a team"), {numberText}));
    return false;
  }
  if (*role != Role::individual && fields[3].empty()) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0} has the role {1} but no team"), {numberText, fields[4]}));
    return false;
  }
  contestant.role = *role;
  contestant.name = texts.keep(fields[1]);
  contestant.division = texts.keep(fields[2]);
  contestant.team = texts.keep(fields[3]);
  return true;
}

// A contestant of a row with an error is still a known number, marked
// broken.
void readContestantRow(const std::vector<std::string_view>& fields, std::uint32_t line, bool readable,
                       std::vector<Contestant>& contestants, TextStore& texts, Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseContestantNumber(fields[0]);
  if (!number) {
    if (readable) diagnostics.error(contestantsFileName, line, notAContestantNumber(fields[0]));
    return;
  }
  Contestant contestant;
  contestant.number = *number;
  contestant.line = line;
  contestant.broken = !readable || !readContestantValues(fields, line, contestant, texts, diagnostics);
  contestants.push_back(contestant);
}

// The contestant number of a card or reasons row, or an error at its line.
std::optional<std::uint32_t> rowContestant(std::string_view field, const std::string& file,
                                           std::uint32_t line, Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseContestantNumber(field);
  if (!number) diagnostics.error(file, line, notAContestantNumber(field));
  return number;
}

void readCardRow(const std::vector<std::string_view>& fields, std::uint32_t line, bool readable,
                 CardRows& cards, Diagnostics& diagnostics) {
  const auto file = static_cast<std::uint16_t>(cards.files.size() - 1);
  if (!readable) return;
  const std::optional<std::uint32_t> number = rowContestant(fields[0], cards.files.back(), line, diagnostics);
  if (!number) return;
  const std::uint32_t classId = cards.classIds.numberOf(fields[1], cards.texts);
  if (classId == cards.answers.size()) cards.answers.emplace_back();
  const std::uint32_t answer = cards.answers[classId].numberOf(trimBlanks(fields[2]), cards.texts);
  cards.rows.push_back({*number, classId, answer, line, file});
}

void readReasonsRow(const std::vector<std::string_view>& fields, std::uint32_t line, bool readable,
                    ReasonsRows& reasons, Diagnostics& diagnostics) {
  const auto file = static_cast<std::uint16_t>(reasons.files.size() - 1);
  if (!readable) return;
  const std::optional<std::uint32_t> number =
      rowContestant(fields[0], reasons.files.back(), line, diagnostics);
  if (!number) return;
  const std::optional<WrittenReasons> score = parseReasonsScore(fields[2]);
  if (!score) {
    diagnostics.error(reasons.files.back(), line, notAReasonsScore(fields[2]));
    return;
  }
  reasons.rows.push_back({*number, reasons.classIds.numberOf(fields[1], reasons.texts), line, file,
                          score->absent, score->score});
}

// The columns of each file, each with its French name first among its
// others.
const std::vector<ColumnName> classColumns{{"class", {"classe"}},
                                           {.name = "name", .otherNames = {"nom"}, .holdsNames = true},
                                           {"kind", {"type"}},
                                           {"scale", {"barème"}},
                                           {"official", {"officiel"}},
                                           {"cuts", {"écarts"}},
                                           {"reasons_scale", {"raisons"}, true},
                                           // Fields 7 to 9, which readOtherKind reads.
                                           {"animals", {"animaux"}, true},
                                           {"grades", {}, true},
                                           {"points", {}, true}};
const std::vector<ColumnName> contestantColumns{
    {"number", {"numéro"}},
    {.name = "name", .otherNames = {"nom"}, .holdsNames = true},
    {"division", {}},
    {.name = "team", .otherNames = {"équipe"}, .optional = true, .holdsNames = true},
    {"role", {"rôle"}, true}};
const std::vector<ColumnName> cardColumns{
    {"contestant", {"concurrent"}}, {"class", {"classe"}}, {"answer", {"réponse"}}};
const std::vector<ColumnName> reasonsColumns{
    {"contestant", {"concurrent"}}, {"class", {"classe"}}, {"score", {"note"}}};

std::vector<ContestClass> readClassesOf(std::string_view text, Diagnostics& diagnostics, HeaderNotes& notes,
                                        bool* readWhole) {
  std::vector<ContestClass> classes;
  const bool whole = readRows(text, classesFileName, classColumns, diagnostics, notes, classes,
                              [&](const auto& fields, std::uint32_t line, bool readable) {
                                readClassRow(fields, line, readable, classes, diagnostics);
                              });
  if (readWhole != nullptr) *readWhole = whole;
  return classes;
}

// The contestants of one division whose team names differ only in case or
// in the blanks around them are on one team, written as most of its rows
// write it (the first of those when two spellings are as many).
void spellTeamsAlike(std::vector<Contestant>& contestants) {
  struct Spelling {
    std::string_view text;
    long rows = 0;
  };
  TextMap<std::vector<Spelling>> spellingsOf;
  const auto keyOf = [](const Contestant& contestant) {
    return caseFolded(contestant.division) + '\n' + caseFolded(contestant.team);
  };
  for (Contestant& contestant : contestants) {
    contestant.team = trimBlanks(contestant.team);
    if (contestant.team.empty()) continue;
    std::vector<Spelling>& spellings = spellingsOf[keyOf(contestant)];
    const auto same = std::find_if(spellings.begin(), spellings.end(), [&](const Spelling& spelling) {
      return spelling.text == contestant.team;
    });
    if (same == spellings.end()) {
      spellings.push_back({contestant.team, 1});
    } else {
      ++same->rows;
    }
  }
  for (Contestant& contestant : contestants) {
    if (contestant.team.empty()) continue;
    const std::vector<Spelling>& spellings = spellingsOf.find(keyOf(contestant))->second;
    if (spellings.size() == 1) continue;
    contestant.team =
        std::max_element(spellings.begin(), spellings.end(), [](const Spelling& a, const Spelling& b) {
          return a.rows < b.rows;
        })->text;
  }
}

std::vector<Contestant> readContestantsOf(std::string_view text, TextStore& texts, Diagnostics& diagnostics,
                                          HeaderNotes& notes, bool* readWhole) {
  std::vector<Contestant> contestants;
  const bool whole = readRows(text, contestantsFileName, contestantColumns, diagnostics, notes, contestants,
                              [&](const auto& fields, std::uint32_t line, bool readable) {
                                readContestantRow(fields, line, readable, contestants, texts, diagnostics);
                              });
  spellTeamsAlike(contestants);
  if (readWhole != nullptr) *readWhole = whole;
  return contestants;
}

// Whether the file was read whole.
bool readCardsInto(std::string_view text, const std::string& file, CardRows& cards, Diagnostics& diagnostics,
                   HeaderNotes& notes) {
  cards.files.push_back(file);
  return readRows(text, file, cardColumns, diagnostics, notes, cards.rows,
                  [&](const auto& fields, std::uint32_t line, bool readable) {
                    readCardRow(fields, line, readable, cards, diagnostics);
                  });
}

bool readReasonsInto(std::string_view text, const std::string& file, ReasonsRows& reasons,
                     Diagnostics& diagnostics, HeaderNotes& notes) {
  reasons.files.push_back(file);
  return readRows(text, file, reasonsColumns, diagnostics, notes, reasons.rows,
                  [&](const auto& fields, std::uint32_t line, bool readable) {
                    readReasonsRow(fields, line, readable, reasons, diagnostics);
                  });
}

// The rows past the most a contest may have are one error, at the line of
// the first of them, and are left out.
template <typename Row>
void limitRows(std::vector<Row>& rows, const char* file, Diagnostics& diagnostics) {
  if (rows.size() <= mostRows) return;
  diagnostics.error(
      file, rows[mostRows].line,
      fill(tr("more than {0} rows; a contest has at most that many"), {std::to_string(mostRows)}));
  rows.resize(mostRows);
}

}  // namespace

std::vector<ContestClass> readClasses(std::string_view text, Diagnostics& diagnostics, bool* readWhole) {
  HeaderNotes notes;
  std::vector<ContestClass> classes = readClassesOf(text, diagnostics, notes, readWhole);
  tellMissingHeaders(notes, diagnostics);
  return classes;
}

std::vector<Contestant> readContestants(std::string_view text, TextStore& texts, Diagnostics& diagnostics,
                                        bool* readWhole) {
  HeaderNotes notes;
  std::vector<Contestant> contestants = readContestantsOf(text, texts, diagnostics, notes, readWhole);
  tellMissingHeaders(notes, diagnostics);
  return contestants;
}

CardRows readCards(std::string_view text, Diagnostics& diagnostics) {
  HeaderNotes notes;
  CardRows cards;
  readCardsInto(text, cardsFileName, cards, diagnostics, notes);
  tellMissingHeaders(notes, diagnostics);
  return cards;
}

void readCardsFile(std::string_view text, const std::string& file, CardRows& cards,
                   Diagnostics& diagnostics) {
  HeaderNotes notes;
  readCardsInto(text, file, cards, diagnostics, notes);
  tellMissingHeaders(notes, diagnostics);
}

void readReasonsFile(std::string_view text, const std::string& file, ReasonsRows& reasons,
                     Diagnostics& diagnostics) {
  HeaderNotes notes;
  readReasonsInto(text, file, reasons, diagnostics, notes);
  tellMissingHeaders(notes, diagnostics);
}

Contest readContest(const ContestFiles& files, Diagnostics& diagnostics) {
  Contest contest;
  HeaderNotes notes;
  contest.settings =
      readSettings(files.settings, contest.divisions, diagnostics, &contest.readWhole.settings);
  contest.classes = readClassesOf(files.classes, diagnostics, notes, &contest.readWhole.classes);
  contest.contestants =
      readContestantsOf(files.contestants, contest.texts, diagnostics, notes, &contest.readWhole.contestants);
  // Every station's file after the first, in the order of their names.
  ReadWhole& whole = contest.readWhole;
  whole.cards = readCardsInto(files.cards, files.cardsName, contest.cards, diagnostics, notes);
  for (const NamedText& more : files.moreCards)
    whole.cards = readCardsInto(more.text, more.name, contest.cards, diagnostics, notes) && whole.cards;
  limitRows(contest.cards.rows, cardsFileName, diagnostics);
  if (files.reasons)
    whole.reasons = readReasonsInto(*files.reasons, files.reasonsName, contest.reasons, diagnostics, notes);
  for (const NamedText& more : files.moreReasons)
    whole.reasons =
        readReasonsInto(more.text, more.name, contest.reasons, diagnostics, notes) && whole.reasons;
  limitRows(contest.reasons.rows, reasonsFileName, diagnostics);
  tellMissingHeaders(notes, diagnostics);
  return contest;
}

}  // namespace placings::contest
