/*
 * Turns the resolved contest's entries into the text that the screens show, and counts what one
 * file gives. stationEntries makes one StationEntry for each entry of a contestant in a class,
 * through shownCard or shownReasons according to the kind. Entries name their file by its index in
 * the contest's list for that kind, so both functions start from filesOf, and an index of one kind
 * means nothing in the other's list.
 */
#include "contest/enter/station_entries.h"

#include <algorithm>

#include "contest/model/hundredths.h"
#include "contest/model/messages.h"

namespace placings::contest {

namespace {

const std::vector<std::string>& filesOf(const ResolvedContest& resolved, EntryKind kind) {
  return kind == EntryKind::cards ? resolved.contest->cards.files : resolved.contest->reasons.files;
}

StationEntry shownCard(const ClassAnswer& answer, const std::string& file) {
  StationEntry shown{file, std::string(answer.written), {}, {}};
  switch (answer.score.status) {
    // Returns before the score is set, which is how a caller tells an entry error from a card that
    // scored zero.
    case CardStatus::invalid:
      shown.shown = shown.written;
      return shown;
    case CardStatus::absent:
      shown.shown = tr("absent");
      break;
    default:
      shown.shown = answer.shown;
  }
  shown.score = formatHundredths(answer.score.score);
  return shown;
}

// An absent entry still carries its score, while both its written and its shown text are the word.
StationEntry shownReasons(const Entry& entry, const std::string& file) {
  const bool absent = entry.reasonsEntry == ReasonsEntry::absent;
  StationEntry shown{file, reasonsValue(absent, entry.reasons), {}, formatHundredths(entry.reasons)};
  shown.shown = absent ? std::string(tr("absent")) : shown.written;
  return shown;
}

}  // namespace

std::vector<StationEntry> stationEntries(const ResolvedContest& resolved, EntryKind kind,
                                         const ContestantResult& result, std::size_t contestClass) {
  const std::vector<std::string>& files = filesOf(resolved, kind);
  std::vector<StationEntry> entries;
  if (kind == EntryKind::cards) {
    for (const FileEntry& given : resolved.cardsIn(result, contestClass))
      entries.push_back(
          shownCard(resolved.classes[contestClass].answers[given.entry->answer], files[given.file]));
  } else {
    for (const FileEntry& given : resolved.reasonsIn(result, contestClass))
      entries.push_back(shownReasons(*given.entry, files[given.file]));
  }
  return entries;
}

std::size_t entriesOfFile(const ResolvedContest& resolved, EntryKind kind, std::size_t contestClass,
                          std::string_view file) {
  const std::vector<std::string>& files = filesOf(resolved, kind);
  const auto found = std::find(files.begin(), files.end(), file);
  // A file that the contest's list does not name can have given nothing.
  if (found == files.end()) return 0;
  const auto number = static_cast<std::uint16_t>(found - files.begin());
  const auto givesIt = [&](const Entry& entry) {
    return kind == EntryKind::cards
               ? entry.answer != Entry::noCard && entry.cardFile == number
               : entry.reasonsEntry != ReasonsEntry::missing && entry.reasonsFile == number;
  };
  const ClassResult& ofClass = resolved.classes[contestClass];
  std::size_t count = 0;
  // The class's entries are indexes into the contest's, while laterEntries holds the entries
  // themselves; a file may have given some in either, so both are counted.
  for (const std::uint32_t e : ofClass.entries) count += givesIt(resolved.entries[e]) ? 1 : 0;
  for (const Entry& entry : ofClass.laterEntries) count += givesIt(entry) ? 1 : 0;
  return count;
}

}  // namespace placings::contest
