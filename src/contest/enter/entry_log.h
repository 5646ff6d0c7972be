// The entry log: every change that enter and reconcile make to a card or a
// reasons score already entered, one CSV row a change, appended to
// entry-log.csv in the contest folder and put on the disk before the
// station file that it changes is replaced. It is never rewritten, and its
// name is none that check or results read as cards or reasons.
//
//   when,station,file,contestant,class,old,new,command
//   2026-03-02T14:05:09+01:00,A,cards-A.csv,101,P1,2134,2143,enter
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace placings::contest {

inline constexpr const char* entryLogFileName = "entry-log.csv";

struct EntryChange {
  std::string station;
  std::string file;
  std::uint32_t contestant = 0;
  std::string classId;
  std::string before;  // empty for a card the file did not hold
  std::string after;
  std::string command;  // enter or reconcile
};

// Appends the changes, each stamped with the local time now, the header
// first when the log is new; the failure ("PATH: reason"), empty once they
// are on the disk.
std::string appendToEntryLog(const std::string& folder, const std::vector<EntryChange>& changes);

}  // namespace placings::contest
