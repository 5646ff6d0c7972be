/*
 * Names the stations' files and keeps one file's rows in memory. The rows stay in a vector in file
 * order, and a map leads from the key of class and contestant to a row's index, so find and put
 * need no search through the rows. No row is ever removed or moved, which keeps those indexes
 * right; csv writes the vector out in the same order.
 */
#include "contest/enter/station_table.h"

#include <algorithm>

#include "contest/model/file_names.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// The ranges are spelled out so that the locale has no say and accented letters are refused.
bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string_view kindName(EntryKind kind) { return kind == EntryKind::cards ? "cards" : "reasons"; }

bool isStationName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), isNameCharacter);
}

std::string stationFileName(EntryKind kind, std::string_view station) {
  return std::string(kindName(kind)) + "-" + std::string(station) + ".csv";
}

std::string stationOfFile(EntryKind kind, std::string_view fileName) {
  const std::string_view kindText = kindName(kind);
  // For cards-B.csv the name has 11 characters and the kind 5, so the cut below starts at 6 and
  // takes 11 - 5 - 5 = 1: "B".
  if (!isStationFileName(fileName, kindText)) return {};
  // Past "KIND-", up to ".csv".
  return std::string(fileName.substr(kindText.size() + 1, fileName.size() - kindText.size() - 5));
}

std::string stationLabel(EntryKind kind, std::string_view fileName) {
  const std::string station = stationOfFile(kind, fileName);
  return station.empty() ? std::string(fileName) : station;
}

std::string reasonsValue(bool absent, Hundredths score) {
  return absent ? "absent" : formatHundredths(score);
}

const StationRow* StationTable::find(std::size_t contestClass, std::uint32_t contestant) const {
  const auto found = rowByKey_.find(cardKey(contestClass, contestant));
  return found == rowByKey_.end() ? nullptr : &rows_[found->second];
}

void StationTable::keepRead(StationRow row) {
  // Rows of an unknown class stay out of the map: they would all share one class number, and a
  // contestant's second such row would be dropped as a duplicate.
  if (row.contestClass != unknownClass &&
      !rowByKey_.emplace(cardKey(row.contestClass, row.contestant), rows_.size()).second)
    return;
  rows_.push_back(std::move(row));
}

void StationTable::put(std::size_t contestClass, std::string_view classId, std::uint32_t contestant,
                       std::string value) {
  // The index stored is the size before the row is added, which is the place the new row then
  // takes.
  const auto [found, added] = rowByKey_.emplace(cardKey(contestClass, contestant), rows_.size());
  if (added) {
    rows_.push_back({contestant, std::string(classId), contestClass, std::move(value)});
  } else {
    rows_[found->second].value = std::move(value);
  }
  // Counts each call, even one that puts the value already there.
  ++revision_;
}

std::string StationTable::csv() const {
  std::string text = kind_ == EntryKind::cards ? "contestant,class,answer\n" : "contestant,class,score\n";
  // 24 bytes a row is only an estimate to spare reallocations; longer rows make the string grow.
  text.reserve(text.size() + rows_.size() * 24);
  for (const StationRow& row : rows_) {
    text += std::to_string(row.contestant);
    text += ',';
    appendCsvField(text, row.classId);
    text += ',';
    appendCsvField(text, row.value);
    text += '\n';
  }
  return text;
}

}  // namespace placings::contest
