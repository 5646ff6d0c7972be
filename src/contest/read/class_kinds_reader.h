// The definitions of the selection and grading classes of classes.csv,
// from the fields of one row into the class; every inconsistency of a
// definition is an error with the row's line, and the class is then
// marked broken. The officials' lists name the animals and grades as the
// class writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"

namespace placings::contest {

// The fields of a row of classes.csv, by its columns.
struct ClassFields {
  std::string_view id;
  std::string_view name;
  std::string_view kind;
  std::string_view scale;
  std::string_view official;
  std::string_view cuts;
  std::string_view reasonsScale;
  std::string_view animals;
  std::string_view grades;
  std::string_view points;
};

// Each returns false after an error; the selection class's scale is read
// beforehand, and the grading class's points are given read as cuts are,
// none when they are not numbers.
bool readSelectionClass(const ClassFields& fields, ContestClass& contestClass, const std::string& file,
                        long line, Diagnostics& diagnostics);
bool readGradingClass(const ClassFields& fields, const std::optional<std::vector<Hundredths>>& points,
                      ContestClass& contestClass, const std::string& file, long line,
                      Diagnostics& diagnostics);

}  // namespace placings::contest
