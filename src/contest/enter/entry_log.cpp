/*
 * Formats the changes as CSV rows and hands them to the log in a single append. The time is taken
 * once a call, so changes logged together share one stamp.
 */
#include "contest/enter/entry_log.h"

#include <ctime>

#include "contest/output/output_file.h"
#include "contest/report/reports.h"

namespace placings::contest {

namespace {

// ISO 8601 with the offset from UTC, so that a log moved between machines
// still reads right: 2026-03-02T14:05:09+01:00.
std::string localTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string stamp(text, length);
  // strftime writes the offset without a colon: +0100 becomes +01:00 by inserting before the last
  // two characters.
  if (stamp.size() >= 5) stamp.insert(stamp.size() - 2, ":");
  return stamp;
}

std::string rowsOf(const std::vector<EntryChange>& changes) {
  std::string rows;
  const std::string when = localTimeNow();
  for (const EntryChange& change : changes) {
    // Commas follow these three fields and precede the last four, which puts the number between
    // them and makes eight columns, in the header's order.
    for (const std::string* field : {&when, &change.station, &change.file}) {
      appendCsvField(rows, *field);
      rows += ',';
    }
    rows += std::to_string(change.contestant);
    for (const std::string* field : {&change.classId, &change.before, &change.after, &change.command}) {
      rows += ',';
      appendCsvField(rows, *field);
    }
    rows += '\n';
  }
  return rows;
}

}  // namespace

std::string appendToEntryLog(const std::string& folder, const std::vector<EntryChange>& changes) {
  // Without changes the log is not touched, nor made.
  if (changes.empty()) return {};
  return appendToFile(folder + "/" + entryLogFileName, "when,station,file,contestant,class,old,new,command\n",
                      rowsOf(changes));
}

}  // namespace placings::contest
