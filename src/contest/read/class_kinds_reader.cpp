/*
 * Turns the fields of one row into a selection or grading class, stopping at the first
 * inconsistency. Both readers refuse the fields their kind does not use, then split the animals,
 * and only later match the officials' list, since it is checked against names already stored in
 * the class. Grading reads its points last, because how many are allowed follows from its grades.
 * The class is filled along the way, so after a false return it may hold some lists and not
 * others.
 */
#include "contest/read/class_kinds_reader.h"

#include <algorithm>
#include <set>

#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// Reports an error of the row; returns false.
class RowErrors {
 public:
  // Keeps references to the file name and the diagnostics, so both must outlive it; each reader
  // makes one on its stack for a single row.
  RowErrors(const std::string& file, long line, Diagnostics& diagnostics)
      : file_(file), line_(line), diagnostics_(diagnostics) {}

  // The constant false lets a check report its error and leave the reader in one return statement.
  bool operator()(const std::string& message) {
    diagnostics_.error(file_, line_, message);
    return false;
  }

 private:
  const std::string& file_;
  long line_;
  Diagnostics& diagnostics_;
};

bool distinct(const std::vector<std::string>& identifiers) {
  // The set drops repeats, so it comes out smaller than a list with a duplicate: A B A gives 2
  // against 3.
  return std::set<std::string>(identifiers.begin(), identifiers.end()).size() == identifiers.size();
}

// Fields that the kind does not read must be empty, so that a value typed
// into the wrong column is not silently dropped.
bool unusedFieldsEmpty(const ClassFields& fields, const ContestClass& contestClass, bool grading,
                       RowErrors& error) {
  if (!fields.cuts.empty())
    return error(fill(tr("class {0}: a selection or grading class has no cuts"), {contestClass.id}));
  if (!fields.reasonsScale.empty())
    return error(fill(tr("class {0}: a selection or grading class has no reasons"), {contestClass.id}));
  // The scale is not looked at in this function, as a selection class uses it; the grading reader
  // refuses it itself.
  if (!grading && !fields.grades.empty())
    return error(fill(tr("class {0}: a selection class has no grades"), {contestClass.id}));
  if (!grading && !fields.points.empty())
    return error(
        fill(tr("class {0}: a selection class has no points; its scale is the points of each animal"),
             {contestClass.id}));
  return true;
}

// The identifiers of an official's list, each one of the known ones, as
// the officials wrote them; none, with the first unknown one, otherwise.
// A list without a separator among identifiers of several characters is
// one identifier.
std::optional<std::vector<std::string>> namedAmong(std::string_view text,
                                                   const std::vector<std::string>& known,
                                                   std::string& unknown) {
  const auto isKnown = [&](std::string_view identifier) {
    return std::find(known.begin(), known.end(), identifier) != known.end();
  };
  text = trimBlanks(text);
  // The whole text is tried before it is split: with animals 12 and 3, the text 12 names one
  // animal and never reaches splitIdentifiers.
  if (isKnown(text)) return std::vector<std::string>{std::string(text)};
  std::vector<std::string> named = splitIdentifiers(text);
  for (const std::string& identifier : named) {
    if (!isKnown(identifier)) {
      unknown = excerpt(identifier);
      return std::nullopt;
    }
  }
  // Repeats and an empty list are left to the caller, as a repeat is an error among animals kept
  // but normal among grades given.
  return named;
}

}  // namespace

bool readSelectionClass(const ClassFields& fields, ContestClass& contestClass, const std::string& file,
                        long line, Diagnostics& diagnostics) {
  RowErrors error(file, line, diagnostics);
  if (!unusedFieldsEmpty(fields, contestClass, false, error)) return false;
  contestClass.animals = splitIdentifiers(fields.animals);
  const std::size_t animals = contestClass.animals.size();
  if (animals < 2 || animals > mostSelectionAnimals)
    return error(fill(tr("class {0}: a selection class has {1} animals, not 2 to 32"),
                      {contestClass.id, std::to_string(animals)}));
  if (!distinct(contestClass.animals))
    return error(fill(tr("class {0}: the animals name an identifier twice"), {contestClass.id}));
  std::string unknown;
  const auto kept = namedAmong(fields.official, contestClass.animals, unknown);
  if (!kept)
    return error(fill(tr("class {0}: the officials keep '{1}', which is not one of the animals"),
                      {contestClass.id, unknown}));
  if (!distinct(*kept))
    return error(fill(tr("class {0}: the officials keep an animal twice"), {contestClass.id}));
  // The kept animals are by now distinct and all known, so their number alone tells whether some
  // are culled: of 4 animals, 1 to 3 may be kept, while 0 or 4 is refused.
  if (kept->empty() || kept->size() == animals)
    return error(fill(tr("class {0}: the officials must keep some of the animals and cull the others"),
                      {contestClass.id}));
  contestClass.official = *kept;
  return true;
}

namespace {

// The grades, lowest first, or with the word unordered after them.
bool readGrades(std::string_view text, ContestClass& contestClass, RowErrors& error) {
  contestClass.grades = splitIdentifiers(text);
  // S M L unordered becomes three grades and the flag. The word is dropped before the count below,
  // so S unordered is refused as a single grade.
  if (!contestClass.grades.empty() && comparable(contestClass.grades.back()) == "unordered") {
    contestClass.grades.pop_back();
    contestClass.unorderedGrades = true;
  }
  if (contestClass.grades.size() < 2)
    return error(fill(tr("class {0}: a grading class needs at least 2 grades, lowest first, as S M L"),
                      {contestClass.id}));
  if (!distinct(contestClass.grades))
    return error(fill(tr("class {0}: the grades name a grade twice"), {contestClass.id}));
  return true;
}

bool readPoints(const std::optional<std::vector<Hundredths>>& points, ContestClass& contestClass,
                RowErrors& error) {
  // Points that could not be read as numbers arrive as no value, and an empty column may arrive as
  // an empty list; both are refused.
  if (!points || points->empty())
    return error(fill(tr("class {0}: the points must be numbers by distance, exact first, as 5 3 1 0"),
                      {contestClass.id}));
  // Ordered grades lie from 0 to size - 1 steps apart: S M L has 3 distances, so 5 3 1 fits and 5
  // 3 1 0 is refused. Unordered grades are only equal or different, which makes 2. Fewer values
  // than distances are accepted.
  const std::size_t distances = contestClass.unorderedGrades ? 2 : contestClass.grades.size();
  if (points->size() > distances)
    return error(fill(tr("class {0}: {1} points values, but the grades have only {2} distances"),
                      {contestClass.id, std::to_string(points->size()), std::to_string(distances)}));
  contestClass.points = *points;
  return true;
}

}  // namespace

bool readGradingClass(const ClassFields& fields, const std::optional<std::vector<Hundredths>>& points,
                      ContestClass& contestClass, const std::string& file, long line,
                      Diagnostics& diagnostics) {
  RowErrors error(file, line, diagnostics);
  if (!unusedFieldsEmpty(fields, contestClass, true, error)) return false;
  if (!fields.scale.empty())
    return error(fill(tr("class {0}: a grading class has no scale; its points are in the points column"),
                      {contestClass.id}));
  contestClass.animals = splitIdentifiers(fields.animals);
  if (contestClass.animals.empty())
    return error(fill(tr("class {0}: a grading class has no items to grade"), {contestClass.id}));
  if (contestClass.animals.size() > mostAnswers)
    return error(
        fill(tr("class {0}: a grading class has {1} items, more than {2}"),
             {contestClass.id, std::to_string(contestClass.animals.size()), std::to_string(mostAnswers)}));
  if (!distinct(contestClass.animals))
    return error(fill(tr("class {0}: the items name an identifier twice"), {contestClass.id}));
  if (!readGrades(fields.grades, contestClass, error)) return false;
  std::string unknown;
  const auto official = namedAmong(fields.official, contestClass.grades, unknown);
  if (!official)
    return error(
        fill(tr("class {0}: the official grade '{1}' is not one of the grades"), {contestClass.id, unknown}));
  // Grades pair with items one to one, so the counts must agree. Repeats are not checked, unlike
  // in the selection reader: items 1 2 3 may be graded S S L.
  if (official->size() != contestClass.animals.size())
    return error(fill(
        tr("class {0}: the officials give {1} grades for {2} items"),
        {contestClass.id, std::to_string(official->size()), std::to_string(contestClass.animals.size())}));
  contestClass.official = *official;
  return readPoints(points, contestClass, error);
}

}  // namespace placings::contest
