// The rows of one entry station's file, as the session holds them: a card
// (or a reasons score) a row, in the order of the file, new ones at its end.
// The file is always written whole from them, one check reads: its header,
// then one row a card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "contest/model/hundredths.h"

namespace placings::contest {

enum class EntryKind { cards, reasons };

// A station's name: letters, digits, '-' or '_', so that its files' names
// hold nothing a shell or another system would read otherwise.
bool isStationName(std::string_view name);

// "cards" or "reasons": the kind as the folder's file names spell it.
std::string_view kindName(EntryKind kind);

// "cards-NAME.csv" or "reasons-NAME.csv".
std::string stationFileName(EntryKind kind, std::string_view station);

// The station of a file of the kind ("B" for cards-B.csv); empty for
// cards.csv or reasons.csv, and for a file of the other kind.
std::string stationOfFile(EntryKind kind, std::string_view fileName);

// A file's station as the screens name it: its name for a station's file,
// the file's own name for cards.csv or reasons.csv.
std::string stationLabel(EntryKind kind, std::string_view fileName);

// A row's class when its identifier names none.
inline constexpr std::size_t unknownClass = static_cast<std::size_t>(-1);

// The key of a contestant's card (or reasons score) of a class.
inline std::uint64_t cardKey(std::size_t contestClass, std::uint32_t contestant) {
  return (static_cast<std::uint64_t>(contestClass) << 32) | contestant;
}

// A reasons score as a station's file writes it: the number as the reports
// write it, or the word absent.
std::string reasonsValue(bool absent, Hundredths score);

struct StationRow {
  std::uint32_t contestant = 0;
  std::string classId;  // as the file writes it
  // The class it names, found as check finds it; unknownClass if none.
  std::size_t contestClass = unknownClass;
  // The answer as typed, its blanks trimmed, or the reasons score as the
  // reports write it.
  std::string value;
};

class StationTable {
 public:
  explicit StationTable(EntryKind kind = EntryKind::cards) : kind_(kind) {}

  EntryKind kind() const { return kind_; }
  // The row of the contestant's card for the class; none when there is none.
  const StationRow* find(std::size_t contestClass, std::uint32_t contestant) const;
  // A row as the file gives it; a card the file gives twice is kept once,
  // the first, as check takes it. A row of an unknown class is kept as it
  // is.
  void keepRead(StationRow row);
  // The card typed: its row's value replaced in place, or a row added at
  // the end that names the class by classId.
  void put(std::size_t contestClass, std::string_view classId, std::uint32_t contestant, std::string value);
  const std::vector<StationRow>& rows() const { return rows_; }
  // How many times put has changed the rows: what was made of them is
  // out of date once it has moved.
  std::uint64_t revision() const { return revision_; }
  // The file's bytes: the header of its kind, then a row each, quoted only
  // where a field must be.
  std::string csv() const;

 private:
  EntryKind kind_;
  std::vector<StationRow> rows_;
  std::unordered_map<std::uint64_t, std::size_t> rowByKey_;
  std::uint64_t revision_ = 0;
};

}  // namespace placings::contest
