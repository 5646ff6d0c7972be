// The one pattern every entry goes through: the dialog's lead-in, its prompt
// and the operator's entry, then a beep and a new attempt from the dialog's
// re-ask point for an empty entry or one its validator refuses, as often as
// needed. Each dialog states its lead-in and its two re-ask points where it
// calls askEntry, so that what each dialog repeats can be read in one place:
//
//   dialog              lead-in                      after empty     after invalid
//   subject count       explanation, 2 empty lines   leadInLines     leadInLines
//   scale               cleared screen               leadIn          leadIn
//   each coefficient    cleared screen, counter      leadInLines     leadInLines
//   each official id    cleared screen, counter      leadInLines     (no validator)
//   minimum value O/N   cleared screen, minimum, 2   prompt          leadIn
//   change E/C          nothing                      prompt          prompt
//   each answer id      cleared screen, counter      leadInLines     leadInLines
//   more answers O/N    nothing                      prompt          prompt
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/numeric.h"

namespace placings {

class Console;

// Where a dialog starts again after a rejected entry.
enum class ReaskPoint {
  prompt,       // the prompt alone, on the next row
  leadInLines,  // the lead-in's lines below the rejected attempt, then the prompt
  leadIn,       // the whole lead-in (its clearing included), then the prompt
};

// The counter line of an item-by-item dialog: the counter, "/" and the
// subject count.
struct CounterLine {
  Single counter;
  Single subjectCount;
};

struct LeadIn {
  bool clearsScreen = false;
  // Printed after the clearing; none when empty. Held as numbers, not as one
  // more function: every entry of every answer builds its lead-in.
  std::optional<CounterLine> counterLine = std::nullopt;
  // Printed after the clearing and the counter line; none when empty.
  std::function<void(Console&)> lines = nullptr;
};

struct EntryTest {
  bool (*accepts)(std::string_view entry);
  ReaskPoint afterReject;
};

struct EntryDialog {
  std::string_view prompt;
  LeadIn leadIn;
  ReaskPoint afterEmpty;
  // None: every non-empty entry is accepted.
  std::optional<EntryTest> validator;
};

// Runs the pattern until an entry is accepted and leaves it in entry, which
// holds each attempt in turn.
void askEntry(Console& console, const EntryDialog& dialog, std::string& entry);

// Runs the pattern until an entry is accepted and returns that entry.
inline std::string askEntry(Console& console, const EntryDialog& dialog) {
  std::string entry;
  askEntry(console, dialog, entry);
  return entry;
}

// A choice of one letter asked below what the screen shows: no lead-in, and
// the prompt alone again on the next row after an empty or refused entry.
std::string askChoice(Console& console, std::string_view prompt, bool (*accepts)(std::string_view entry));

// One line: the counter, "/" and the subject count, e.g. " 1 / 5 ".
void printCounterLine(Console& console, Single counter, Single subjectCount);

// The counter of an item-by-item dialog after an accepted item.
inline Single nextCounter(Single counter) { return storeSingle(Extended{counter} + 1); }

// The lead-in of an item-by-item dialog: a cleared screen and the counter line.
LeadIn counterLineLeadIn(Single counter, Single subjectCount);

}  // namespace placings
