// The four CSV files of a contest folder, row by row into the model.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "contest/model/answers.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/model/text_hash.h"
#include "contest/read/class_kinds_reader.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"
#include "contest/read/text_encoding.h"

namespace placings::contest {

namespace {

// At most nine digits, so that every number fits in 32 bits.
constexpr std::size_t mostNumberDigits = 9;

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

}  // namespace

std::optional<std::uint32_t> parseContestantNumber(std::string_view text) {
  if (!allDigits(text) || text.size() > mostNumberDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) value = value * 10 + static_cast<std::uint32_t>(c - '0');
  return value;
}

std::string notAContestantNumber(std::string_view text) {
  if (allDigits(text))
    return fill(tr("the contestant number '{0}' has more than {1} digits"),
                {excerpt(text), std::to_string(mostNumberDigits)});
  return fill(tr("the contestant number '{0}' is not a whole number"), {excerpt(text)});
}

std::optional<WrittenReasons> parseReasonsScore(std::string_view text) {
  if (isAbsent(text)) return WrittenReasons{true, 0};
  const std::optional<Hundredths> score = parseHundredths(text);
  if (!score) return std::nullopt;
  return WrittenReasons{false, *score};
}

std::string notAReasonsScore(std::string_view text) {
  if (hasTooManyWholeDigits(text))
    return fill(tr("the reasons score '{0}' has more than {1} digits before its decimals"),
                {excerpt(text), std::to_string(mostWholeDigits)});
  return fill(tr("the reasons score '{0}' is not a number with at most two decimals"), {excerpt(text)});
}

namespace {

// The fields of a row of contestants.csv, cards.csv and reasons.csv, by
// their columns (those of classes.csv are ClassFields).
struct ContestantFields {
  std::string_view number;
  std::string_view name;
  std::string_view division;
  std::string_view team;
  std::string_view role;
};

struct CardFields {
  std::string_view contestant;
  std::string_view classId;
  std::string_view answer;
};

struct ReasonsFields {
  std::string_view contestant;
  std::string_view classId;
  std::string_view score;
};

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

// A column of a file: how its header names it, and the field of a row that
// holds it.
template <typename Fields>
struct Column {
  ColumnName name;
  std::string_view Fields::*field;
};

// A file's columns: their names, for the reading of its header, and the
// fields of a row they fill, in the same order.
template <typename Fields>
struct FileColumns {
  FileColumns(std::initializer_list<Column<Fields>> columns) {
    for (const Column<Fields>& column : columns) {
      names.push_back(column.name);
      fields.push_back(column.field);
    }
  }

  std::vector<ColumnName> names;
  std::vector<std::string_view Fields::*> fields;
};

// Where a file's wanted columns stand, from its header, and the file's
// separator.
struct Columns {
  std::vector<std::size_t> at;
  std::size_t headerSize = 0;
  char separator = ',';
};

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
      return !field.empty() && field.find_first_of(identifierSeparators) == std::string_view::npos;
    });
  });
}

// One row after the header: its fields, by the wanted columns, go to
// readRow, which adds the item to the list or reports why it cannot. A row
// of too many fields, or with a field that holds a control character, is an
// error here, and readRow is told that it is not readable: it then keeps no
// more of it than what names it (a class's identifier, a contestant's
// number), so that the rows of other files that name it are not errors too.
template <typename Fields, typename ReadRow>
void readBodyRow(const std::vector<std::string_view>& row, std::uint32_t line, const Columns& columns,
                 const FileColumns<Fields>& wanted, const std::string& file, Diagnostics& diagnostics,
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
  Fields fields{};
  for (std::size_t c = 0; c < columns.at.size(); ++c) {
    const std::string_view field = columns.at[c] < row.size() ? row[columns.at[c]] : std::string_view{};
    fields.*wanted.fields[c] = field;
    if (!readable) continue;
    if (const std::optional<std::string> refused = refusedCharacterError(field, wanted.names[c].holdsNames)) {
      diagnostics.error(file, line, *refused);
      readable = false;
    }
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

// Whether a first row is data rather than a header: it names none of the
// file's columns, and one of its fields is a number, as no column's name
// is.
bool readsAsData(const std::vector<std::string_view>& row, const ColumnNames& names) {
  bool number = false;
  for (std::string_view field : row) {
    bool english = false;
    if (names.named(comparable(field), english) != absentColumn) return false;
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
template <typename Item, typename Fields, typename ReadRow>
bool readRows(std::string_view text, const std::string& file, const FileColumns<Fields>& fileColumns,
              Diagnostics& diagnostics, HeaderNotes& notes, std::vector<Item>& items, ReadRow&& readRow) {
  const std::vector<ColumnName>& wanted = fileColumns.names;
  std::optional<Columns> columns;
  bool header = true;
  const char separator = csvSeparator(text);
  const bool whole =
      forEachCsvRow(text, file, diagnostics, [&](long line, const std::vector<std::string_view>& row) {
        if (header) {
          header = false;
          const ColumnNames names(wanted);
          if (readsAsData(row, names)) {
            notes.missing.push_back(missingHeader(file, wanted, row.size(), separator));
          } else if (auto found = findColumns(row, names, file, diagnostics)) {
            for (std::size_t c = 0; c < wanted.size(); ++c) {
              if (found->at[c] != absentColumn) ++(found->inEnglish[c] ? notes.english : notes.french);
            }
            columns = Columns{std::move(found->at), row.size(), separator};
            reserveRows(text, items);
          }
          return;
        }
        if (columns)
          readBodyRow(row, static_cast<std::uint32_t>(line), *columns, fileColumns, file, diagnostics,
                      readRow);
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
  return parts.size() == 3 && std::all_of(parts.begin(), parts.end(), allDigits) &&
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

// The class's scale: a number above 0 with at most two decimals, at most
// largestValue; false after an error.
bool readScale(std::string_view field, ContestClass& contestClass, const std::string& file, long line,
               Diagnostics& diagnostics) {
  const std::optional<Hundredths> scale = parseHundredths(field);
  if (!scale || *scale == 0) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the scale must be a number above 0 with at most two decimals"),
                           {contestClass.id}));
    return false;
  }
  if (!withinLargest(*scale, fill(tr("class {0}: the scale"), {contestClass.id}), file, line, diagnostics))
    return false;
  contestClass.scale = *scale;
  return true;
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
// grades, points); false after an error.
bool readOtherKind(const ClassFields& fields, long line, ContestClass& contestClass,
                   Diagnostics& diagnostics) {
  const std::string file = classesFileName;
  if (contestClass.kind == ClassKind::grading) {
    if (!readGradingClass(fields, parseCuts(fields.points), contestClass, file, line, diagnostics))
      return false;
    return std::all_of(contestClass.points.begin(), contestClass.points.end(), [&](Hundredths points) {
      return withinLargest(points, fill(tr("class {0}: the points"), {contestClass.id}), file, line,
                           diagnostics);
    });
  }
  if (!readScale(fields.scale, contestClass, file, line, diagnostics)) return false;
  return readSelectionClass(fields, contestClass, file, line, diagnostics);
}

// The class's kind, scale, official placing (or key), cuts and reasons
// scale, or the fields of a selection or grading class; false after an
// error.
bool readClassValues(const ClassFields& fields, long line, ContestClass& contestClass,
                     Diagnostics& diagnostics) {
  const std::string file = classesFileName;
  const std::optional<ClassKind> kind = parseKind(fields.kind);
  if (!kind) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the kind must be placing, selection, grading or questions, not '{1}'"),
             {contestClass.id, excerpt(fields.kind)}));
    return false;
  }
  contestClass.kind = *kind;
  if (contestClass.kind == ClassKind::selection || contestClass.kind == ClassKind::grading)
    return readOtherKind(fields, line, contestClass, diagnostics);
  if (!fields.animals.empty() || !fields.grades.empty() || !fields.points.empty()) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: only a selection or grading class has animals, grades or points"),
                           {contestClass.id}));
    return false;
  }
  if (!readScale(fields.scale, contestClass, file, line, diagnostics)) return false;
  const bool placing = contestClass.kind == ClassKind::placing;
  if (!(placing ? readPlacing : readKey)(fields.official, fields.cuts, contestClass, file, line, diagnostics))
    return false;
  return readReasonsScale(fields.reasonsScale, contestClass, file, line, diagnostics);
}

// A class of a row with an error is still a known class, marked broken.
void readClassRow(const ClassFields& fields, long line, bool readable, std::vector<ContestClass>& classes,
                  Diagnostics& diagnostics) {
  ContestClass contestClass;
  contestClass.id = std::string(fields.id);
  contestClass.name = std::string(fields.name);
  contestClass.line = line;
  if (contestClass.id.empty()) {
    if (readable) diagnostics.error(classesFileName, line, tr("the class has no identifier"));
    return;
  }
  if (firstRefusedCharacter(contestClass.id) != std::string_view::npos) return;
  contestClass.broken = !readable || !readClassValues(fields, line, contestClass, diagnostics);
  classes.push_back(std::move(contestClass));
}

// Words of a file as comparable makes them, each distinct spelling folded
// once: the hundreds of rows of a file write a role in two or three ways.
class FoldedWords {
 public:
  const std::string& of(std::string_view text) {
    auto found = folded_.find(text);
    if (found == folded_.end()) found = folded_.emplace(std::string(text), comparable(text)).first;
    return found->second;
  }

 private:
  TextMap<std::string> folded_;
};

// The role in English or in French, in any case (as comparable); a role
// not given (an empty cell, or no role column) is a member's for a
// contestant with a team, an individual's for one without.
std::optional<Role> parseRole(const std::string& role, std::string_view team) {
  if (role.empty()) return team.empty() ? Role::individual : Role::member;
  if (role == "member" || role == "membre") return Role::member;
  if (role == "alternate" || role == "suppleant") return Role::alternate;
  if (role == "individual" || role == "individuel") return Role::individual;
  return std::nullopt;
}

// The contestant's role, division and team; false after an error.
bool readContestantValues(const ContestantFields& fields, std::uint32_t line, Contestant& contestant,
                          TextStore& texts, FoldedWords& roles, Diagnostics& diagnostics) {
  const std::string file = contestantsFileName;
  const std::string numberText = std::to_string(contestant.number);
  const std::optional<Role> role = parseRole(roles.of(fields.role), fields.team);
  if (!role) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0}: the role must be member, alternate or individual, not '{1}'"),
                           {numberText, excerpt(fields.role)}));
    return false;
  }
  if (fields.division.empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} has no division"), {numberText}));
    return false;
  }
  if (*role == Role::individual && !fields.team.empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} is an individual but has a team"), {numberText}));
    return false;
  }
  if (*role != Role::individual && fields.team.empty()) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0} has the role {1} but no team"), {numberText, fields.role}));
    return false;
  }
  contestant.role = *role;
  contestant.name = texts.keep(fields.name);
  contestant.division = texts.keep(fields.division);
  contestant.team = texts.keep(fields.team);
  return true;
}

// A contestant of a row with an error is still a known number, marked
// broken.
void readContestantRow(const ContestantFields& fields, std::uint32_t line, bool readable,
                       std::vector<Contestant>& contestants, TextStore& texts, FoldedWords& roles,
                       Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseContestantNumber(fields.number);
  if (!number) {
    if (readable) diagnostics.error(contestantsFileName, line, notAContestantNumber(fields.number));
    return;
  }
  Contestant contestant;
  contestant.number = *number;
  contestant.line = line;
  contestant.broken = !readable || !readContestantValues(fields, line, contestant, texts, roles, diagnostics);
  contestants.push_back(contestant);
}

// The contestant number of a card or reasons row, or an error at its line.
std::optional<std::uint32_t> rowContestant(std::string_view field, const std::string& file,
                                           std::uint32_t line, Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseContestantNumber(field);
  if (!number) diagnostics.error(file, line, notAContestantNumber(field));
  return number;
}

void readCardRow(const CardFields& fields, std::uint32_t line, bool readable, CardRows& cards,
                 Diagnostics& diagnostics) {
  const auto file = static_cast<std::uint16_t>(cards.files.size() - 1);
  if (!readable) return;
  const std::optional<std::uint32_t> number =
      rowContestant(fields.contestant, cards.files.back(), line, diagnostics);
  if (!number) return;
  const std::uint32_t classId = cards.classIds.numberOf(fields.classId, cards.texts);
  if (classId == cards.answers.size()) cards.answers.emplace_back();
  const std::uint32_t answer = cards.answers[classId].numberOf(trimBlanks(fields.answer), cards.texts);
  cards.rows.push_back({*number, classId, answer, line, file});
}

void readReasonsRow(const ReasonsFields& fields, std::uint32_t line, bool readable, ReasonsRows& reasons,
                    Diagnostics& diagnostics) {
  const auto file = static_cast<std::uint16_t>(reasons.files.size() - 1);
  if (!readable) return;
  const std::optional<std::uint32_t> number =
      rowContestant(fields.contestant, reasons.files.back(), line, diagnostics);
  if (!number) return;
  const std::optional<WrittenReasons> score = parseReasonsScore(fields.score);
  if (!score) {
    diagnostics.error(reasons.files.back(), line, notAReasonsScore(fields.score));
    return;
  }
  reasons.rows.push_back({*number, reasons.classIds.numberOf(fields.classId, reasons.texts), line, file,
                          score->absent, score->score});
}

// The columns of each file, each with its French name first among its
// others.
const FileColumns<ClassFields> classColumns{
    {{"class", {"classe"}}, &ClassFields::id},
    {{.name = "name", .otherNames = {"nom"}, .holdsNames = true}, &ClassFields::name},
    {{"kind", {"type"}}, &ClassFields::kind},
    {{"scale", {"barème"}}, &ClassFields::scale},
    {{"official", {"officiel"}}, &ClassFields::official},
    {{"cuts", {"écarts"}}, &ClassFields::cuts},
    {{"reasons_scale", {"raisons"}, true}, &ClassFields::reasonsScale},
    {{"animals", {"animaux"}, true}, &ClassFields::animals},
    {{"grades", {}, true}, &ClassFields::grades},
    {{"points", {}, true}, &ClassFields::points}};
const FileColumns<ContestantFields> contestantColumns{
    {{"number", {"numéro"}}, &ContestantFields::number},
    {{.name = "name", .otherNames = {"nom"}, .holdsNames = true}, &ContestantFields::name},
    {{"division", {}}, &ContestantFields::division},
    {{.name = "team", .otherNames = {"équipe"}, .optional = true, .holdsNames = true},
     &ContestantFields::team},
    {{"role", {"rôle"}, true}, &ContestantFields::role}};
const FileColumns<CardFields> cardColumns{{{"contestant", {"concurrent"}}, &CardFields::contestant},
                                          {{"class", {"classe"}}, &CardFields::classId},
                                          {{"answer", {"réponse"}}, &CardFields::answer}};
const FileColumns<ReasonsFields> reasonsColumns{{{"contestant", {"concurrent"}}, &ReasonsFields::contestant},
                                                {{"class", {"classe"}}, &ReasonsFields::classId},
                                                {{"score", {"note"}}, &ReasonsFields::score}};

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
// write it (the first of those when two spellings are as many). Each
// division and team as written is folded once.
void spellTeamsAlike(std::vector<Contestant>& contestants) {
  struct Spelling {
    std::string_view text;
    long rows = 0;
  };
  std::vector<std::vector<Spelling>> spellingsOf;  // of each team
  TextMap<std::size_t> teamOfFolded;
  TextMap<std::size_t> teamOfWritten;
  std::vector<std::size_t> teamOf(contestants.size());
  std::string written;
  for (std::size_t p = 0; p < contestants.size(); ++p) {
    Contestant& contestant = contestants[p];
    contestant.team = trimBlanks(contestant.team);
    if (contestant.team.empty()) continue;
    written.assign(contestant.division).append(1, '\n').append(contestant.team);
    auto known = teamOfWritten.find(written);
    if (known == teamOfWritten.end()) {
      const auto folded = teamOfFolded.try_emplace(
          foldedName(contestant.division) + '\n' + foldedName(contestant.team), spellingsOf.size());
      if (folded.second) spellingsOf.emplace_back();
      known = teamOfWritten.emplace(written, folded.first->second).first;
    }
    teamOf[p] = known->second;
    std::vector<Spelling>& spellings = spellingsOf[teamOf[p]];
    const auto same = std::find_if(spellings.begin(), spellings.end(), [&](const Spelling& spelling) {
      return spelling.text == contestant.team;
    });
    if (same == spellings.end()) {
      spellings.push_back({contestant.team, 1});
    } else {
      ++same->rows;
    }
  }
  for (std::size_t p = 0; p < contestants.size(); ++p) {
    if (contestants[p].team.empty()) continue;
    const std::vector<Spelling>& spellings = spellingsOf[teamOf[p]];
    if (spellings.size() == 1) continue;
    contestants[p].team =
        std::max_element(spellings.begin(), spellings.end(), [](const Spelling& a, const Spelling& b) {
          return a.rows < b.rows;
        })->text;
  }
}

std::vector<Contestant> readContestantsOf(std::string_view text, TextStore& texts, Diagnostics& diagnostics,
                                          HeaderNotes& notes, bool* readWhole) {
  std::vector<Contestant> contestants;
  FoldedWords roles;
  const bool whole =
      readRows(text, contestantsFileName, contestantColumns, diagnostics, notes, contestants,
               [&](const auto& fields, std::uint32_t line, bool readable) {
                 readContestantRow(fields, line, readable, contestants, texts, roles, diagnostics);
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
  ReadWhole& whole = contest.readWhole;
  for (const NamedText& file : files.cards)
    whole.cards = readCardsInto(file.text, file.name, contest.cards, diagnostics, notes) && whole.cards;
  limitRows(contest.cards.rows, cardsFileName, diagnostics);
  for (const NamedText& file : files.reasons)
    whole.reasons =
        readReasonsInto(file.text, file.name, contest.reasons, diagnostics, notes) && whole.reasons;
  limitRows(contest.reasons.rows, reasonsFileName, diagnostics);
  tellMissingHeaders(notes, diagnostics);
  return contest;
}

}  // namespace placings::contest
