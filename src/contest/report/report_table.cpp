/*
 * Turns a cell into characters for the renderers: stored texts pass through as views, while
 * numbers are written into the caller's buffer, hundredths then getting the report's decimal mark
 * for readers only.
 */
#include "contest/report/report_table.h"

#include <charconv>

#include "contest/report/report_labels.h"

namespace placings::contest {

namespace {

// The view points into room, so it holds only until room is reused or destroyed.
std::string_view numberText(const Cell& cell, NumberText& room) {
  char* const end = cell.kind() == Cell::Kind::hundredths
                        ? writeHundredths(room.data(), cell.value())
                        : std::to_chars(room.data(), room.data() + room.size(), cell.value()).ptr;
  return {room.data(), static_cast<std::size_t>(end - room.data())};
}

}  // namespace

std::string_view shownText(const Cell& cell, NumberText& room) {
  switch (cell.kind()) {
    case Cell::Kind::text:
    case Cell::Kind::twoForms:
      return cell.shown();
    case Cell::Kind::hundredths: {
      const std::string_view text = numberText(cell, room);
      // Works in place on a view already measured, so the mark cannot change the text's length.
      useDecimalMark(room.data(), room.data() + text.size());
      return text;
    }
    case Cell::Kind::whole:
      return numberText(cell, room);
  }
  return {};
}

std::string_view dataText(const Cell& cell, NumberText& room) {
  switch (cell.kind()) {
    case Cell::Kind::text:
    case Cell::Kind::twoForms:
      return cell.data();
    // Hundredths skip useDecimalMark here, so CSV reads the same whatever the mark.
    case Cell::Kind::hundredths:
    case Cell::Kind::whole:
      return numberText(cell, room);
  }
  return {};
}

}  // namespace placings::contest
