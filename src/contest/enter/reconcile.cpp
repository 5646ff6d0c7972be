#include "contest/enter/reconcile.h"

#include <algorithm>
#include <optional>

#include "contest/enter/console_text.h"
#include "contest/enter/entry_log.h"
#include "contest/model/messages.h"

namespace placings::contest {

namespace {

std::vector<StationFile*> filesOfKind(std::vector<StationFile>& files, EntryKind kind) {
  std::vector<StationFile*> ofKind;
  for (StationFile& file : files)
    if (file.table.kind() == kind) ofKind.push_back(&file);
  return ofKind;
}

std::string stationOf(const StationFile& file) { return stationOfFile(file.table.kind(), file.name); }

// A file as the screen names it: its station, or cards.csv's own name.
std::string labelOf(const StationFile& file) {
  const std::string station = stationOf(file);
  return station.empty() ? file.name : station;
}

bool isKept(const ReconcileSession& session, const StationFile& file) {
  return std::find(session.kept.begin(), session.kept.end(), stationOf(file)) != session.kept.end();
}

// Whether the station files disagree on the card, or, under double entry,
// only one holds it.
bool needsSettling(const ReconcileSession& session, const EntryRules& rules, const ReconcileItem& item,
                   const std::vector<StationFile*>& files) {
  const StationRow* first = nullptr;
  int holding = 0;
  for (const StationFile* file : files) {
    const StationRow* row = file->table.find(item.contestClass, item.number);
    if (row == nullptr) continue;
    ++holding;
    if (first == nullptr) {
      first = row;
    } else if (!rules.agree(item.contestClass, first->value, row->value)) {
      return true;
    }
  }
  return holding == 1 && session.contest.settings.doubleEntry;
}

class Reconciler {
 public:
  Reconciler(Console& console, ReconcileSession& session, const std::vector<ReconcileItem>& items)
      : console_(console), session_(session), items_(items) {}

  void run() {
    for (std::size_t i = 0; i < items_.size(); ++i) settle(i);
    console_.clearScreen();
    printMessage(console_, fill(tr("{0} settled, {1} left as they were."),
                                {std::to_string(settled_), std::to_string(items_.size() - settled_)}));
  }

 private:
  const EntryRules& rulesOf(const ReconcileItem& item) const {
    return item.kind == EntryKind::cards ? session_.cardRules : session_.reasonsRules;
  }

  void saveIfDue() {
    if (!session_.saveBeforeEachKey) return;
    std::vector<StationFile*> all;
    for (StationFile& file : session_.files) all.push_back(&file);
    if (std::string failed = saveStationFiles(all); !failed.empty()) throw SessionStop{failed};
  }

  void draw(std::size_t i, const std::vector<StationFile*>& files) {
    const ReconcileItem& item = items_[i];
    const ContestClass& theClass = session_.contest.classes[item.contestClass];
    const Contestant& contestant = session_.contest.contestants[item.contestant];
    const EntryRules& rules = rulesOf(item);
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
    const std::size_t valueWidth = static_cast<std::size_t>(std::max(console_.screenWidth() - 24, 8));
    for (const StationFile* file : files) {
      const StationRow* row = file->table.find(item.contestClass, item.number);
      if (row == nullptr) {
        printLine(console_, cellsLeft(labelOf(*file), stationWidth) + U" " + cellText(tr("(none)")));
        continue;
      }
      const JudgedEntry judged = rules.judge(item.contestClass, item.number, row->value);
      std::u32string line = cellsLeft(labelOf(*file), stationWidth) + U" ";
      line += cellsLeft(judged.refusal.empty() ? judged.shown : row->value, valueWidth);
      if (judged.refusal.empty() && item.kind == EntryKind::cards) line += U" " + cellText(judged.score);
      printLine(console_, line);
    }
    printLine(console_, U"");
  }

  void settle(std::size_t i) {
    const ReconcileItem& item = items_[i];
    const std::vector<StationFile*> files = filesOfKind(session_.files, item.kind);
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
    const std::string& classId = session_.contest.classes[item.contestClass].id;
    std::vector<std::pair<StationFile*, EntryChange>> changes;
    for (StationFile* file : files) {
      const StationRow* row = file->table.find(item.contestClass, item.number);
      const bool lacking = row == nullptr && session_.contest.settings.doubleEntry && isKept(session_, *file);
      if (!lacking && (row == nullptr || rules.agree(item.contestClass, row->value, value))) continue;
      changes.push_back({file, EntryChange{stationOf(*file), file->name, item.number,
                                           row != nullptr ? row->classId : classId,
                                           row != nullptr ? row->value : "", value, "reconcile"}});
    }
    std::vector<EntryChange> logged;
    for (const auto& [file, change] : changes) logged.push_back(change);
    if (std::string failed = appendToEntryLog(session_.folder, logged); !failed.empty())
      throw SessionStop{failed};
    for (auto& [file, change] : changes) {
      file->table.put(item.contestClass, change.classId, item.number, value);
      file->unsaved = true;
    }
  }

  Console& console_;
  ReconcileSession& session_;
  const std::vector<ReconcileItem>& items_;
  std::size_t settled_ = 0;
};

}  // namespace

std::vector<ReconcileItem> itemsToSettle(const ReconcileSession& session, const ContestIndex& index) {
  std::vector<ReconcileItem> items;
  std::vector<StationFile>& files = session.files;
  const std::vector<StationFile*> cards = filesOfKind(files, EntryKind::cards);
  const std::vector<StationFile*> reasons = filesOfKind(files, EntryKind::reasons);
  for (std::size_t c = 0; c < session.contest.classes.size(); ++c) {
    if (!index.isCounted(session.contest, c)) continue;
    for (const auto& [kind, ofKind] :
         {std::pair{EntryKind::cards, &cards}, std::pair{EntryKind::reasons, &reasons}}) {
      const EntryRules& rules = kind == EntryKind::cards ? session.cardRules : session.reasonsRules;
      for (std::size_t p : index.contestantsInNumberOrder) {
        const ReconcileItem item{kind, c, session.contest.contestants[p].number, p};
        if (needsSettling(session, rules, item, *ofKind)) items.push_back(item);
      }
    }
  }
  return items;
}

SessionOutcome runReconcileSession(Platform platform, ReconcileSession& session,
                                   const std::vector<ReconcileItem>& items) {
  std::vector<StationFile*> all;
  for (StationFile& file : session.files) all.push_back(&file);
  return runConsoleSession(
      platform, [&](Console& console) { Reconciler(console, session, items).run(); },
      [&] { return saveStationFiles(all); },
      tr("the input ended before every item was walked; every answer accepted is saved"));
}

}  // namespace placings::contest
