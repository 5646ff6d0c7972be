/*
 * Finds the cards and reasons scores that the files settle differently, walks them on the console
 * and puts the typed answer into the files. itemsToSettle makes the list from the resolved
 * contest; runReconcileSession gives it to a Reconciler, which draws each item, asks, judges the
 * answer and writes it. A change goes to the entry log, then to the table in memory, and to the
 * disk at the next save. The screens show the resolved contest, which the writing does not touch,
 * so they show the entries as first read.
 */
#include "contest/enter/reconcile.h"

#include <algorithm>
#include <optional>

#include "contest/enter/console_text.h"
#include "contest/enter/entry_log.h"
#include "contest/enter/entry_rules.h"
#include "contest/enter/station_entries.h"
#include "contest/model/messages.h"

namespace placings::contest {

namespace {

// The pointers lead into the session's own vector, so they hold only while no file is added to it
// or removed.
std::vector<StationFile*> filesOfKind(std::vector<StationFile>& files, EntryKind kind) {
  std::vector<StationFile*> ofKind;
  for (StationFile& file : files)
    if (file.table.kind() == kind) ofKind.push_back(&file);
  return ofKind;
}

// Every file the session holds, as saveStationFiles takes them.
std::vector<StationFile*> everyFile(std::vector<StationFile>& files) {
  std::vector<StationFile*> every;
  for (StationFile& file : files) every.push_back(&file);
  return every;
}

std::string stationOf(const StationFile& file) { return stationOfFile(file.table.kind(), file.name); }

// cards.csv and reasons.csv have an empty station name, so they are not kept stations unless the
// list itself holds an empty name.
bool isKept(const ReconcileSession& session, const StationFile& file) {
  return std::find(session.kept.begin(), session.kept.end(), stationOf(file)) != session.kept.end();
}

std::vector<StationEntry> entriesOf(const ReconcileSession& session, const ReconcileItem& item) {
  const ResolvedContest& resolved = session.files.resolved;
  return stationEntries(resolved, item.kind, resolved.contestants[item.contestant], item.contestClass);
}

// Whether the files disagree on the card, or, under double entry, only one
// gives it.
bool needsSettling(const ReconcileSession& session, const EntryRules& rules, const ReconcileItem& item) {
  // Every entry is compared with the first: for answers 2143, 2143 and 2134 the third returns
  // true. With no entry at all the loop does not run and the size is 0, so a card that no file
  // gives is no item, even under double entry.
  const std::vector<StationEntry> entries = entriesOf(session, item);
  for (const StationEntry& entry : entries) {
    if (!rules.agree(item.contestClass, entries.front().written, entry.written)) return true;
  }
  return entries.size() == 1 && session.files.contest.settings.doubleEntry;
}

// Takes the items in order, each once. It keeps references to the console, the session and the
// items, so all three must outlive it.
class Reconciler {
 public:
  Reconciler(Console& console, ReconcileSession& session, const std::vector<ReconcileItem>& items)
      : console_(console),
        session_(session),
        items_(items),
        cardRules_(session.files.contest, session.files.index, EntryKind::cards),
        reasonsRules_(session.files.contest, session.files.index, EntryKind::reasons) {}

  void run() {
    for (std::size_t i = 0; i < items_.size(); ++i) settle(i);
    console_.clearScreen();
    // settled_ grows at most once for an item, so the subtraction cannot go below zero.
    printMessage(console_, fill(tr("{0} settled, {1} left as they were."),
                                {std::to_string(settled_), std::to_string(items_.size() - settled_)}));
  }

 private:
  const EntryRules& rulesOf(const ReconcileItem& item) const {
    return item.kind == EntryKind::cards ? cardRules_ : reasonsRules_;
  }

  void saveIfDue() {
    // Runs before each question, so an answer accepted for one item is saved before the next is
    // asked. After the last item no question follows, and its saving rests on the save function
    // handed to runConsoleSession.
    if (!session_.saveBeforeEachKey) return;
    if (std::string failed = saveStationFiles(everyFile(session_.files.files)); !failed.empty())
      throw SessionStop{failed};
  }

  void draw(std::size_t i, const std::vector<StationFile*>& files) {
    const ReconcileItem& item = items_[i];
    const ResolvedContest& resolved = session_.files.resolved;
    const ContestClass& theClass = resolved.contest->classes[item.contestClass];
    const Contestant& contestant = resolved.person(resolved.contestants[item.contestant]);
    const std::vector<StationEntry> entries = entriesOf(session_, item);
    console_.clearScreen();
    printLine(console_,
              fill(tr("Reconcile: {0} of {1}"), {std::to_string(i + 1), std::to_string(items_.size())}));
    printLine(console_, U"");
    printLine(console_, fill(item.kind == EntryKind::cards ? tr("Card of class {0} {1}")
                                                           : tr("Reasons of class {0} {1}"),
                             {theClass.id, theClass.name}));
    printLine(console_, fill(tr("Contestant {0} {1}"), {std::to_string(item.number), contestant.name}));
    printLine(console_, U"");
    const std::size_t stationWidth = 12;
    // A screen of 80 columns leaves 56 for the value: the label and its space take 13, and 11
    // remain for a space and the score. A narrow screen still gets 8.
    const std::size_t valueWidth = static_cast<std::size_t>(std::max(console_.screenWidth() - 24, 8));
    // Goes by the files and not by the entries, so that a file without the card is shown too, as a
    // line of its own.
    for (const StationFile* file : files) {
      const std::u32string label = cellsLeft(stationLabel(item.kind, file->name), stationWidth) + U" ";
      const auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const StationEntry& given) { return given.file == file->name; });
      if (entry == entries.end()) {
        printLine(console_, label + cellText(tr("(none)")));
        continue;
      }
      std::u32string line = label + cellsLeft(entry->shown, valueWidth);
      if (entry->score && item.kind == EntryKind::cards) line += U" " + cellText(*entry->score);
      printLine(console_, line);
    }
    printLine(console_, U"");
  }

  // Asks until an answer is accepted or Enter alone is typed. A refusal is printed under the same
  // screen, without drawing it again, and Enter alone returns before settled_ is raised.
  void settle(std::size_t i) {
    const ReconcileItem& item = items_[i];
    const std::vector<StationFile*> files = filesOfKind(session_.files.files, item.kind);
    draw(i, files);
    const EntryRules& rules = rulesOf(item);
    for (;;) {
      saveIfDue();
      const std::string typed = askLine(console_, tr("The paper card says (Enter alone leaves it as it is)"));
      if (typed.empty()) return;
      const JudgedEntry judged = rules.judge(item.contestClass, item.number, typed);
      if (judged.refusal.empty()) {
        write(item, files, judged.value);
        ++settled_;
        return;
      }
      console_.beep();
      printMessage(console_, judged.refusal);
    }
  }

  // The value into each file that holds another, and under double entry
  // into each kept station's that lacks it; every change logged first.
  void write(const ReconcileItem& item, const std::vector<StationFile*>& files, const std::string& value) {
    const EntryRules& rules = rulesOf(item);
    const Contest& contest = session_.files.contest;
    const std::string& classId = contest.classes[item.contestClass].id;
    std::vector<std::pair<StationFile*, EntryChange>> changes;
    for (StationFile* file : files) {
      const StationRow* row = file->table.find(item.contestClass, item.number);
      // Say A holds 2143, B holds 2134, the kept station C has no row, and 2143 is typed: A agrees
      // and is skipped, B is changed, and C gets a row under double entry only. A file that has no
      // row and is not a kept station's is passed over.
      const bool lacking = row == nullptr && contest.settings.doubleEntry && isKept(session_, *file);
      if (!lacking && (row == nullptr || rules.agree(item.contestClass, row->value, value))) continue;
      // An existing row keeps the class identifier its file uses; a new row takes the contest's.
      // The old value is logged as empty where there was no row.
      changes.push_back({file, EntryChange{stationOf(*file), file->name, item.number,
                                           row != nullptr ? row->classId : classId,
                                           row != nullptr ? row->value : "", value, "reconcile"}});
    }
    std::vector<EntryChange> logged;
    for (const auto& [file, change] : changes) logged.push_back(change);
    // A failure here stops the session before any table is touched, so no table holds a change
    // whose logging failed.
    if (std::string failed = appendToEntryLog(session_.files.folder, logged); !failed.empty())
      throw SessionStop{failed};
    for (auto& [file, change] : changes) {
      file->table.put(item.contestClass, change.classId, item.number, value);
      // saveStationFiles passes over a file without this mark, so the new value would stay in
      // memory only.
      file->unsaved = true;
    }
  }

  Console& console_;
  ReconcileSession& session_;
  const std::vector<ReconcileItem>& items_;
  const EntryRules cardRules_;
  const EntryRules reasonsRules_;
  std::size_t settled_ = 0;
};

}  // namespace

std::vector<ReconcileItem> itemsToSettle(const ReconcileSession& session) {
  const EntryFiles& files = session.files;
  const ResolvedContest& resolved = files.resolved;
  std::vector<ReconcileItem> items;
  for (std::size_t c = 0; c < resolved.classes.size(); ++c) {
    // A class that is not counted gives no items, whatever its files hold.
    if (!resolved.classes[c].counted) continue;
    for (const EntryKind kind : {EntryKind::cards, EntryKind::reasons}) {
      const EntryRules rules(files.contest, files.index, kind);
      for (std::size_t r = 0; r < resolved.contestants.size(); ++r) {
        // The item keeps indexes into the resolved classes and contestants, so it is good only for
        // the contest it was made from.
        const ReconcileItem item{kind, c, resolved.person(resolved.contestants[r]).number, r};
        if (needsSettling(session, rules, item)) items.push_back(item);
      }
    }
  }
  return items;
}

SessionOutcome runReconcileSession(Platform platform, ReconcileSession& session,
                                   const std::vector<ReconcileItem>& items) {
  // The walk and the save are handed over as separate functions, and the save takes the files of
  // both kinds, as saveIfDue does.
  return runConsoleSession(
      platform, [&](Console& console) { Reconciler(console, session, items).run(); },
      [&] { return saveStationFiles(everyFile(session.files.files)); },
      tr("the input ended before every item was walked; every answer accepted is saved"));
}

}  // namespace placings::contest
