/*
 * Holds a map from card to value for each file of one kind in a folder but the station's own.
 * refresh lists the folder and reads only the files whose identity on the disk has moved; of then
 * answers from the maps without going to the disk, so what it gives is as old as the last refresh.
 * A file's map stays until a whole new reading replaces it or the file is found gone while being
 * read.
 */
#include "contest/enter/other_entries.h"

#include <algorithm>

#include "contest/model/hundredths.h"
#include "contest/read/contest_files.h"
#include "contest/read/contest_reader.h"

namespace placings::contest {

OtherEntries::OtherEntries(std::string folder, EntryKind kind, std::string ownFile, const ContestIndex& index)
    : folder_(std::move(folder)), kind_(kind), ownFile_(std::move(ownFile)), index_(index) {}

void OtherEntries::refresh() {
  for (const std::string& name : filesOfKind(folder_, kind_ == EntryKind::cards ? "cards" : "reasons")) {
    if (name == ownFile_) continue;
    auto file =
        std::find_if(files_.begin(), files_.end(), [&](const FileEntries& f) { return f.name == name; });
    if (file == files_.end()) {
      files_.push_back({name, {}, {}});
      // push_back may move the elements, so the iterator is taken afresh.
      file = files_.end() - 1;
    }
    const FileIdentity now = identityOf(folder_ + "/" + name);
    // A new entry's identity says that no file exists, so a file just found differs from it and is
    // read.
    if (now == file->seen) continue;
    read(*file);
  }
  std::sort(files_.begin(), files_.end(),
            [](const FileEntries& one, const FileEntries& other) { return one.name < other.name; });
}

void OtherEntries::read(FileEntries& file) const {
  const std::string path = folder_ + "/" + file.name;
  const FileIdentity before = identityOf(path);
  if (!before.exists) {
    file.valueByCard.clear();
    file.seen = before;
    return;
  }
  const FileRead text = readContestFile(path);
  // A change during the reading leaves seen as it was, so the next refresh finds the difference
  // and tries again.
  if (!text.text || !(identityOf(path) == before)) return;
  Diagnostics ignored;  // the file's own errors are check's to tell
  file.valueByCard.clear();
  if (kind_ == EntryKind::cards) {
    CardRows rows;
    readCardsFile(*text.text, file.name, rows, ignored);
    for (const Card& card : rows.rows) {
      // A row of an unknown class has no key and is left out; of two rows for one card, emplace
      // keeps the first.
      if (const auto contestClass = index_.classOf(rows.classIdOf(card)))
        file.valueByCard.emplace(cardKey(*contestClass, card.contestant), rows.answerOf(card));
    }
  } else {
    ReasonsRows rows;
    readReasonsFile(*text.text, file.name, rows, ignored);
    for (const ReasonsScore& reasons : rows.rows) {
      if (const auto contestClass = index_.classOf(rows.classIdOf(reasons)))
        file.valueByCard.emplace(cardKey(*contestClass, reasons.contestant),
                                 reasonsValue(reasons.absent, reasons.score));
    }
  }
  file.seen = before;
}

std::vector<OtherEntries::Entry> OtherEntries::of(std::size_t contestClass, std::uint32_t contestant) const {
  std::vector<Entry> entries;
  const std::uint64_t key = cardKey(contestClass, contestant);
  for (const FileEntries& file : files_) {
    if (const auto found = file.valueByCard.find(key); found != file.valueByCard.end())
      entries.push_back({file.name, found->second});
  }
  return entries;
}

}  // namespace placings::contest
