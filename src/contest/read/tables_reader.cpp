// The four CSV files of a contest folder, row by row into the model.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "contest/model/messages.h"
#include "contest/model/text.h"
#include "contest/read/class_kinds_reader.h"
#include "contest/read/contest_reader.h"
#include "contest/read/csv_table.h"

namespace placings::contest {

namespace {

// Where a file's wanted columns stand, from its header.
struct Columns {
  std::vector<std::size_t> at;
  std::size_t headerSize = 0;
};

// One row after the header: its fields, by the wanted columns, go to
// readRow, which adds the item to the list or reports why it cannot.
template <typename ReadRow>
void readBodyRow(const std::vector<std::string_view>& row, std::uint32_t line, const Columns& columns,
                 const std::string& file, Diagnostics& diagnostics, std::vector<std::string_view>& fields,
                 ReadRow& readRow) {
  if (row.size() > columns.headerSize) {
    diagnostics.error(file, line,
                      fill(tr("{0} fields, but the header has {1}"),
                           {std::to_string(row.size()), std::to_string(columns.headerSize)}));
    return;
  }
  fields.clear();
  bool clean = true;
  for (std::size_t column : columns.at) {
    fields.push_back(column < row.size() ? row[column] : std::string_view{});
    clean = clean && !hasControlCharacter(fields.back());
  }
  if (!clean) {
    diagnostics.error(file, line, tr("a field holds a control character or a line break"));
    return;
  }
  readRow(fields, line);
}

// A row for each line end, and one for a last line without one.
template <typename Item>
void reserveRows(std::string_view text, std::vector<Item>& items) {
  items.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
}

// Reads one file's rows, the first one its header.
template <typename Item, typename ReadRow>
void readRows(std::string_view text, const std::string& file, const std::vector<std::string_view>& wanted,
              Diagnostics& diagnostics, std::vector<Item>& items, ReadRow&& readRow,
              const std::vector<std::string_view>& optional = {}) {
  std::optional<Columns> columns;
  bool header = true;
  std::vector<std::string_view> fields;
  forEachCsvRow(text, file, diagnostics, [&](long line, const std::vector<std::string_view>& row) {
    if (header) {
      header = false;
      if (auto at = findColumns(row, wanted, file, diagnostics, optional)) {
        columns = Columns{std::move(*at), row.size()};
        reserveRows(text, items);
      }
      return;
    }
    if (columns)
      readBodyRow(row, static_cast<std::uint32_t>(line), *columns, file, diagnostics, fields, readRow);
  });
}

// At most nine digits, so that every number fits in 32 bits.
std::optional<std::uint32_t> parseNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

std::optional<std::vector<Hundredths>> parseCuts(std::string_view text) {
  std::vector<Hundredths> cuts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('-', start), text.size());
    const std::optional<Hundredths> cut = parseHundredths(trimBlanks(text.substr(start, end - start)));
    if (!cut) return std::nullopt;
    cuts.push_back(*cut);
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
  const std::optional<std::vector<Hundredths>> parsed = parseCuts(cuts);
  if (!parsed || parsed->size() != count - 1) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the cuts must be {1} numbers from the top gap down, as 3-2-5"),
                           {contestClass.id, std::to_string(count - 1)}));
    return false;
  }
  contestClass.cuts = *parsed;
  checkCuts(contestClass, file, line, diagnostics);
  return true;
}

bool readKey(std::string_view official, std::string_view cuts, ContestClass& contestClass,
             const std::string& file, long line, Diagnostics& diagnostics) {
  // A key written separated is one word a question; written together, one
  // character a question.
  contestClass.keyInWords = official.find_first_of(", \t") != std::string_view::npos;
  contestClass.official = contestClass.keyInWords ? splitIdentifiers(official) : splitCharacters(official);
  if (contestClass.official.empty()) {
    diagnostics.error(file, line, fill(tr("class {0}: the answer key is empty"), {contestClass.id}));
    return false;
  }
  if (!cuts.empty()) {
    diagnostics.error(file, line, fill(tr("class {0}: a questions class has no cuts"), {contestClass.id}));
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
  contestClass.reasonsScale = reasonsScale;
  return true;
}

std::optional<ClassKind> parseKind(std::string_view text) {
  if (text == "placing") return ClassKind::placing;
  if (text == "questions") return ClassKind::questions;
  if (text == "selection") return ClassKind::selection;
  if (text == "grading") return ClassKind::grading;
  return std::nullopt;
}

// A selection or grading class, by the fields of those kinds (animals,
// grades, points after the seven of every class); true once read.
bool readOtherKind(const std::vector<std::string_view>& fields, ContestClass& contestClass,
                   const std::string& file, long line, Diagnostics& diagnostics) {
  const KindFields kindFields{.scale = fields[3],
                              .animals = fields[7],
                              .official = fields[4],
                              .grades = fields[8],
                              .points = fields[9],
                              .cuts = fields[5],
                              .reasonsScale = fields[6]};
  if (contestClass.kind == ClassKind::grading)
    return readGradingClass(kindFields, contestClass, file, line, diagnostics);
  const std::optional<Hundredths> scale = parseHundredths(fields[3]);
  if (!scale || *scale == 0) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the scale must be a number above 0 with at most two decimals"),
                           {contestClass.id}));
    return false;
  }
  contestClass.scale = *scale;
  return readSelectionClass(kindFields, contestClass, file, line, diagnostics);
}

void readClassRow(const std::vector<std::string_view>& fields, long line, std::vector<ContestClass>& classes,
                  Diagnostics& diagnostics) {
  const std::string file = classesFileName;
  ContestClass contestClass;
  contestClass.id = std::string(fields[0]);
  contestClass.name = std::string(fields[1]);
  contestClass.line = line;
  if (contestClass.id.empty()) {
    diagnostics.error(file, line, tr("the class has no identifier"));
    return;
  }
  const std::optional<ClassKind> kind = parseKind(fields[2]);
  if (!kind) {
    diagnostics.error(
        file, line,
        fill(tr("class {0}: the kind must be placing, selection, grading or questions, not '{1}'"),
             {contestClass.id, fields[2]}));
    return;
  }
  contestClass.kind = *kind;
  if (contestClass.kind == ClassKind::selection || contestClass.kind == ClassKind::grading) {
    if (readOtherKind(fields, contestClass, file, line, diagnostics))
      classes.push_back(std::move(contestClass));
    return;
  }
  if (!fields[7].empty() || !fields[8].empty() || !fields[9].empty()) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: only a selection or grading class has animals, grades or points"),
                           {contestClass.id}));
    return;
  }
  const std::optional<Hundredths> scale = parseHundredths(fields[3]);
  if (!scale || *scale == 0) {
    diagnostics.error(file, line,
                      fill(tr("class {0}: the scale must be a number above 0 with at most two decimals"),
                           {contestClass.id}));
    return;
  }
  contestClass.scale = *scale;
  const bool placing = contestClass.kind == ClassKind::placing;
  if (!(placing ? readPlacing : readKey)(fields[4], fields[5], contestClass, file, line, diagnostics)) return;
  if (!readReasonsScale(fields[6], contestClass, file, line, diagnostics)) return;
  classes.push_back(std::move(contestClass));
}

std::optional<Role> parseRole(std::string_view text) {
  if (text == "member") return Role::member;
  if (text == "alternate") return Role::alternate;
  if (text == "individual") return Role::individual;
  return std::nullopt;
}

void readContestantRow(const std::vector<std::string_view>& fields, std::uint32_t line,
                       std::vector<Contestant>& contestants, TextStore& texts, Diagnostics& diagnostics) {
  const std::string file = contestantsFileName;
  const std::optional<std::uint32_t> number = parseNumber(fields[0]);
  if (!number) {
    diagnostics.error(file, line, fill(tr("the contestant number '{0}' is not a whole number"), {fields[0]}));
    return;
  }
  const std::string numberText = std::to_string(*number);
  const std::optional<Role> role = parseRole(fields[4]);
  if (!role) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0}: the role must be member, alternate or individual, not '{1}'"),
                           {numberText, fields[4]}));
    return;
  }
  if (fields[2].empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} has no division"), {numberText}));
    return;
  }
  if (*role == Role::individual && !fields[3].empty()) {
    diagnostics.error(file, line, fill(tr("contestant {0} is an individual but has a team"), {numberText}));
    return;
  }
  if (*role != Role::individual && fields[3].empty()) {
    diagnostics.error(file, line,
                      fill(tr("contestant {0} has the role {1} but no team"), {numberText, fields[4]}));
    return;
  }
  contestants.push_back(
      {*number, line, *role, texts.keep(fields[1]), texts.keep(fields[2]), texts.keep(fields[3])});
}

void readCardRow(const std::vector<std::string_view>& fields, std::uint32_t line, CardRows& cards,
                 Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseNumber(fields[0]);
  if (!number) {
    diagnostics.error(cardsFileName, line,
                      fill(tr("the contestant number '{0}' is not a whole number"), {fields[0]}));
    return;
  }
  const std::uint32_t classId = cards.classIds.numberOf(fields[1], cards.texts);
  if (classId == cards.answers.size()) cards.answers.emplace_back();
  const std::uint32_t answer = cards.answers[classId].numberOf(trimBlanks(fields[2]), cards.texts);
  cards.rows.push_back({*number, classId, answer, line});
}

void readReasonsRow(const std::vector<std::string_view>& fields, std::uint32_t line, ReasonsRows& reasons,
                    Diagnostics& diagnostics) {
  const std::optional<std::uint32_t> number = parseNumber(fields[0]);
  if (!number) {
    diagnostics.error(reasonsFileName, line,
                      fill(tr("the contestant number '{0}' is not a whole number"), {fields[0]}));
    return;
  }
  const std::optional<Hundredths> score = parseHundredths(fields[2]);
  if (!score) {
    diagnostics.error(
        reasonsFileName, line,
        fill(tr("the reasons score '{0}' is not a number with at most two decimals"), {fields[2]}));
    return;
  }
  reasons.rows.push_back({*number, reasons.classIds.numberOf(fields[1], reasons.texts), line, *score});
}

}  // namespace

std::vector<ContestClass> readClasses(std::string_view text, Diagnostics& diagnostics) {
  std::vector<ContestClass> classes;
  readRows(text, classesFileName, {"class", "name", "kind", "scale", "official", "cuts", "reasons_scale"},
           diagnostics, classes,
           [&](const auto& fields, std::uint32_t line) { readClassRow(fields, line, classes, diagnostics); },
           {"animals", "grades", "points"});
  return classes;
}

std::vector<Contestant> readContestants(std::string_view text, TextStore& texts, Diagnostics& diagnostics) {
  std::vector<Contestant> contestants;
  readRows(text, contestantsFileName, {"number", "name", "division", "team", "role"}, diagnostics,
           contestants, [&](const auto& fields, std::uint32_t line) {
             readContestantRow(fields, line, contestants, texts, diagnostics);
           });
  return contestants;
}

CardRows readCards(std::string_view text, Diagnostics& diagnostics) {
  CardRows cards;
  readRows(text, cardsFileName, {"contestant", "class", "answer"}, diagnostics, cards.rows,
           [&](const auto& fields, std::uint32_t line) { readCardRow(fields, line, cards, diagnostics); });
  return cards;
}

ReasonsRows readReasons(std::string_view text, Diagnostics& diagnostics) {
  ReasonsRows reasons;
  readRows(
      text, reasonsFileName, {"contestant", "class", "score"}, diagnostics, reasons.rows,
      [&](const auto& fields, std::uint32_t line) { readReasonsRow(fields, line, reasons, diagnostics); });
  return reasons;
}

Contest readContest(const ContestFiles& files, Diagnostics& diagnostics) {
  Contest contest;
  contest.settings = readSettings(files.settings, contest.divisions, diagnostics);
  contest.classes = readClasses(files.classes, diagnostics);
  contest.contestants = readContestants(files.contestants, contest.texts, diagnostics);
  contest.cards = readCards(files.cards, diagnostics);
  if (files.reasons) contest.reasons = readReasons(*files.reasons, diagnostics);
  return contest;
}

}  // namespace placings::contest
