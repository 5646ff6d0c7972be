/*
 * Runs the typing of entries at one station as nested loops: a class is chosen, then a
 * contestant's number, then the entry, until Enter alone steps back out. An entry is judged by the
 * rules, compared with what the other files hold, logged if it replaces another value, and put
 * into the station's table in memory. After a change the contest is resolved again, and the
 * screens are drawn from that result. Writing to disk is separate: it happens before a prompt, at
 * the end of a class or at the end of the session.
 */
#include "contest/enter/entry_console.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "contest/enter/console_text.h"
#include "contest/enter/entry_log.h"
#include "contest/enter/entry_rules.h"
#include "contest/enter/station_entries.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The rows of the screen that the header of a class and the prompts of one
// card take, besides the last entries shown.
constexpr int headerRows = 3;
constexpr int promptRows = 8;

// Puts one blank between columns. The test is on the row so far, so an empty first column adds no
// blank.
std::u32string joined(std::initializer_list<std::u32string> columns) {
  std::u32string row;
  for (const std::u32string& column : columns) {
    if (!row.empty()) row += U' ';
    row += column;
  }
  return row;
}

// A yes or a no in the language of the messages, or in English.
bool isChoice(std::string_view typed, const char* translated, const char* english) {
  // The typed text and the translation are both put through comparable(), but the English word is
  // not: callers must pass it in the form comparable() gives.
  const std::string compared = comparable(typed);
  return compared == comparable(translated) || compared == english;
}

// Keeps references to the console, the session and the session's first file, so all three must
// outlive its use. What it shows is read from the resolved contest at each drawing; of its own it
// keeps only the order of the entries last touched.
class EntryConsole {
 public:
  EntryConsole(Console& console, EntrySession& session)
      : console_(console),
        session_(session),
        file_(session.files.files.front()),
        kind_(file_.table.kind()),
        rules_(session.files.contest, session.files.index, kind_) {}

  void run() {
    while (const std::optional<std::size_t> chosen = askClass()) enterClass(*chosen);
  }

 private:
  struct Card {
    std::size_t contestClass = 0;
    std::uint32_t number = 0;
    std::string_view name;
  };

  int width() const { return console_.screenWidth(); }
  // Made anew whenever resolveAgain finds a file changed, so that nothing
  // of it is held across a call.
  const ResolvedContest& resolved() const { return session_.files.resolved; }
  const ContestClass& classOf(std::size_t c) const { return resolved().contest->classes[c]; }

  // Called by ask before each wait for typing, so at a terminal an accepted entry is written
  // before the operator is asked for anything more.
  void saveIfDue() {
    if (!session_.saveBeforeEachKey || !file_.unsaved) return;
    saveNow();
  }

  // The throw leaves all the loops at once; runConsoleSession catches it and ends the session with
  // status 1 and this problem.
  void saveNow() {
    if (std::string failed = saveStationFiles({&file_}); !failed.empty()) throw SessionStop{failed};
  }

  // --- What the resolved contest holds ---

  // The classes that take entries of the kind, in the order of classes.csv.
  std::vector<std::size_t> classes() const {
    std::vector<std::size_t> taking;
    for (std::size_t c = 0; c < resolved().classes.size(); ++c) {
      // A class without a reasons scale is listed for cards but not for reasons.
      if (resolved().classes[c].counted && (kind_ == EntryKind::cards || classOf(c).reasonsScale))
        taking.push_back(c);
    }
    return taking;
  }

  // The contestants of divisions scored on the class, who should have an
  // entry in it.
  std::size_t expected(std::size_t contestClass) const {
    return static_cast<std::size_t>(std::count_if(
        resolved().contestants.begin(), resolved().contestants.end(), [&](const ContestantResult& result) {
          return resolved().divisionClasses.takes(result.division, contestClass);
        }));
  }

  std::size_t entered(std::size_t contestClass) const {
    return entriesOfFile(resolved(), kind_, contestClass, file_.name);
  }

  // Each file's entry of the card, and of them this station's.
  std::vector<StationEntry> entriesOf(std::size_t contestClass, std::uint32_t number) const {
    const ContestantResult* result = resolved().contestantOf(number);
    return result == nullptr ? std::vector<StationEntry>{}
                             : stationEntries(resolved(), kind_, *result, contestClass);
  }
  // The name of the contestant of the number; none for a number the
  // contest does not place.
  std::string_view nameOf(std::uint32_t number) const {
    const ContestantResult* result = resolved().contestantOf(number);
    return result != nullptr ? resolved().person(*result).name : std::string_view();
  }
  // The result points into the vector passed in, so the caller must keep that vector while using
  // it. Null when this station has no entry among them.
  const StationEntry* ownOf(const std::vector<StationEntry>& entries) const {
    const auto own = std::find_if(entries.begin(), entries.end(),
                                  [&](const StationEntry& entry) { return entry.file == file_.name; });
    return own == entries.end() ? nullptr : &*own;
  }

  // Every prompt here goes through this method and not straight to askLine, or the save that is
  // due would be missed.
  std::string ask(std::string_view prompt) {
    saveIfDue();
    return askLine(console_, prompt);
  }

  // Only tells the reason; asking again is left to the caller's loop.
  void refuse(std::string_view why) {
    console_.beep();
    printMessage(console_, why);
  }

  // --- The class ---

  std::optional<std::size_t> askClass() {
    // The list is drawn once. After a refusal the prompt comes again below the message, which a
    // new drawing would clear away.
    drawClasses();
    for (;;) {
      const std::string typed = ask(tr("Class (Enter alone ends the session)"));
      if (typed.empty()) return std::nullopt;
      std::string refusal;
      if (const std::optional<std::size_t> found = rules_.classOf(typed, refusal)) return found;
      refuse(refusal);
    }
  }

  void drawClasses() {
    console_.clearScreen();
    const std::string& name = resolved().contest->settings.name;
    const std::string title =
        fill(kind_ == EntryKind::cards ? tr("Station {0}: cards") : tr("Station {0}: reasons scores"),
             {session_.station});
    printLine(console_, name.empty() ? title : title + " - " + name);
    printLine(console_, U"");
    const std::vector<std::size_t> taking = classes();
    std::size_t idWidth = displayWidth(tr("Class"));
    for (std::size_t c : taking) idWidth = std::max(idWidth, displayWidth(classOf(c).id));
    // A longer identifier is cut by cellsLeft, so that one long name cannot take the room of the
    // other columns.
    idWidth = std::min<std::size_t>(idWidth, 12);
    constexpr std::size_t countWidth = 9;
    // The name gets what the other columns and three separators leave, with the last screen column
    // kept free. On 80 columns with idWidth 5 that is 79 - 5 - 18 - 3 = 53. Where nothing is left
    // it gets 4, and printLine cuts the row at the screen's edge. The comparison comes before the
    // subtraction because the values are unsigned and would wrap.
    const std::size_t nameWidth =
        static_cast<std::size_t>(std::max(width() - 1, 0)) > idWidth + 2 * countWidth + 3
            ? static_cast<std::size_t>(width() - 1) - idWidth - 2 * countWidth - 3
            : 4;
    printLine(console_,
              joined({cellsLeft(tr("Class"), idWidth), cellsLeft(tr("Name"), nameWidth),
                      cellsRight(tr("Entered"), countWidth), cellsRight(tr("Expected"), countWidth)}));
    for (std::size_t c : taking) {
      printLine(console_, joined({cellsLeft(classOf(c).id, idWidth), cellsLeft(classOf(c).name, nameWidth),
                                  cellsRight(std::to_string(entered(c)), countWidth),
                                  cellsRight(std::to_string(expected(c)), countWidth)}));
    }
    printLine(console_, U"");
  }

  // --- The cards of a class ---

  void enterClass(std::size_t contestClass) {
    // Brings in what other stations have written since, before the counts and the last column are
    // drawn.
    resolveAgain(session_.files, kind_);
    recent_.clear();
    // The list starts with the rows the table already holds, in its order, so a class taken up
    // again shows its earlier entries.
    for (const StationRow& row : file_.table.rows())
      if (row.contestClass == contestClass) recent_.push_back(row.contestant);
    // What enterCard says is carried to the next turn because drawClass clears the screen before
    // anything is printed.
    std::string outcome;
    for (;;) {
      drawClass(contestClass, outcome);
      const std::optional<Card> card = askCard(contestClass);
      if (!card) break;
      outcome = enterCard(*card);
    }
    // From a pipe the file is saved once a class, not once a card.
    saveNow();
  }

  // What the header and prompts leave of the scrolling rows, and at least one, so that the entry
  // just stored is always listed.
  std::size_t shownEntries() const {
    return static_cast<std::size_t>(std::max(scrollingRows - headerRows - promptRows, 1));
  }

  void drawClass(std::size_t contestClass, const std::string& outcome) {
    console_.clearScreen();
    const ContestClass& theClass = classOf(contestClass);
    printLine(console_,
              fill(kind_ == EntryKind::cards ? tr("Class {0} {1}: {2} of {3} cards at station {4}")
                                             : tr("Class {0} {1}: {2} of {3} reasons at station {4}"),
                   {theClass.id, theClass.name, std::to_string(entered(contestClass)),
                    std::to_string(expected(contestClass)), session_.station}));
    printLine(console_, U"");
    const Columns columns = columnWidths();
    const bool cards = kind_ == EntryKind::cards;
    printLine(console_, row(columns, tr("No."), tr("Name"), cards ? tr("Answer") : "",
                            cards ? tr("Score") : tr("Reasons"), tr("Other stations")));
    // Only the tail is drawn: with 20 entries and room for 13, it starts at index 7 and ends with
    // the last touched.
    const std::size_t first = recent_.size() > shownEntries() ? recent_.size() - shownEntries() : 0;
    for (std::size_t r = first; r < recent_.size(); ++r) drawEntry(columns, contestClass, recent_[r]);
    printLine(console_, U"");
    if (!outcome.empty()) printMessage(console_, outcome);
  }

  struct Columns {
    std::size_t number = 6;
    std::size_t name = 0;
    std::size_t answer = 0;
    std::size_t score = 7;
    std::size_t others = 0;
  };

  // The number and score columns are fixed; the rest is shared out in proportion. For cards on 80
  // columns rest is 80 - 1 - 4 - 6 - 7 = 62, giving name 22, answer 16 and others 24. For reasons
  // there is one separator less and no answer, so rest is 63, name 30 and others 33. The last
  // column takes what the rounding leaves. On a narrow screen rest stays at 12 and printLine cuts
  // the row.
  Columns columnWidths() const {
    Columns columns;
    const int separators = kind_ == EntryKind::cards ? 4 : 3;
    const int rest = std::max(width() - 1 - separators - 6 - 7, 12);
    columns.name = static_cast<std::size_t>(kind_ == EntryKind::cards ? rest * 22 / 62 : rest * 22 / 46);
    columns.answer = kind_ == EntryKind::cards ? static_cast<std::size_t>(rest * 16 / 62) : 0;
    columns.others = static_cast<std::size_t>(rest) - columns.name - columns.answer;
    return columns;
  }

  std::u32string row(const Columns& columns, std::string_view number, std::string_view name,
                     std::string_view answer, std::string_view score, std::string_view others) const {
    // The answer is dropped for reasons, whose value stands in the score column; the header and
    // the entries must both come through here to stay aligned.
    if (kind_ == EntryKind::reasons) {
      return joined({cellsRight(number, columns.number), cellsLeft(name, columns.name),
                     cellsRight(score, columns.score), cellsLeft(others, columns.others)});
    }
    return joined({cellsRight(number, columns.number), cellsLeft(name, columns.name),
                   cellsLeft(answer, columns.answer), cellsRight(score, columns.score),
                   cellsLeft(others, columns.others)});
  }

  // A row of this station's file, as the contest takes it: a row that is
  // no entry of it (of a contestant it does not place) shows as written.
  void drawEntry(const Columns& columns, std::size_t contestClass, std::uint32_t number) {
    const StationRow* held = file_.table.find(contestClass, number);
    // A number in recent_ that the table does not hold is passed over without a row.
    if (held == nullptr) return;
    const std::vector<StationEntry> entries = entriesOf(contestClass, number);
    const StationEntry* own = ownOf(entries);
    printLine(console_,
              row(columns, std::to_string(number), nameOf(number), own != nullptr ? own->shown : held->value,
                  own != nullptr ? own->score.value_or("?") : "?",
                  own != nullptr ? othersSay(contestClass, *own, entries) : ""));
  }

  // What the other files hold for the card beside this station's entry: the
  // stations that confirm it, or each other answer with its station.
  std::string othersSay(std::size_t contestClass, const StationEntry& own,
                        const std::vector<StationEntry>& entries) const {
    std::string confirming;
    std::string differing;
    for (const StationEntry& other : entries) {
      // Compared by address, so own must be an element of entries itself, as ownOf returns it, and
      // not a copy.
      if (&other == &own) continue;
      std::string& list = rules_.agree(contestClass, own.written, other.written) ? confirming : differing;
      if (!list.empty()) list += ", ";
      list += stationLabel(kind_, other.file);
      if (&list == &differing) list += " " + other.written;
    }
    // A difference hides the confirmations: if B agrees and C does not, only C and its answer are
    // shown.
    if (!differing.empty()) return fill(tr("differs: {0}"), {differing});
    if (!confirming.empty()) return fill(tr("confirmed by {0}"), {confirming});
    return {};
  }

  // The contestant of the next card, and whether to replace a card this
  // station holds; none when the operator goes back to the class.
  std::optional<Card> askCard(std::size_t contestClass) {
    for (;;) {
      const std::string typed = ask(tr("Contestant number (Enter alone: another class)"));
      if (typed.empty()) return std::nullopt;
      std::string refusal;
      const std::optional<std::uint32_t> number = rules_.contestantOf(typed, contestClass, refusal);
      if (!number) {
        refuse(refusal);
        continue;
      }
      const Card card{contestClass, *number, nameOf(*number)};
      // Declining to replace leads back to the contestant number, not to the class, and leaves the
      // held row as it was.
      if (const StationRow* held = file_.table.find(contestClass, card.number);
          held != nullptr && !askToReplace(card, *held))
        continue;
      return card;
    }
  }

  bool askToReplace(const Card& card, const StationRow& held) {
    console_.beep();
    printMessage(console_, fill(tr("{0} {1} already has {2} at this station."),
                                {std::to_string(card.number), card.name, held.value}));
    for (;;) {
      const std::string typed = ask(tr("Replace it (y/n)"));
      if (isChoice(typed, tr("y"), "y") || isChoice(typed, tr("yes"), "yes")) return true;
      // Enter alone counts as no, so a stray key cannot replace an entry; any other word is asked
      // again.
      if (typed.empty() || isChoice(typed, tr("n"), "n") || isChoice(typed, tr("no"), "no")) return false;
      refuse(tr("answer y or n"));
    }
  }

  // The entry of the card, checked, asked again from the paper card when
  // another file holds another; none when the operator goes back.
  std::optional<JudgedEntry> askEntry(const Card& card, const std::string& prompt) {
    for (;;) {
      const std::string typed = ask(prompt);
      if (typed.empty()) return std::nullopt;
      JudgedEntry judged = rules_.judge(card.contestClass, card.number, typed);
      // An entry returned from here has an empty refusal; it may still carry a note, which
      // enterCard adds to its message.
      if (judged.refusal.empty()) return judged;
      refuse(judged.refusal);
    }
  }

  // The card typed and stored; what the screen then says of it.
  std::string enterCard(const Card& card) {
    const std::string number = std::to_string(card.number);
    const std::string prompt = fill(
        kind_ == EntryKind::cards ? tr("Answer of {0} {1}") : tr("Reasons of {0} {1}"), {number, card.name});
    std::optional<JudgedEntry> judged = askEntry(card, prompt);
    // Nothing has been stored yet, and the empty text makes the class come up again without a
    // message.
    if (!judged) return {};
    // The other files as they are now, just before the save.
    resolveAgain(session_.files, kind_);
    std::vector<StationEntry> differing;
    for (StationEntry& other : entriesOf(card.contestClass, card.number)) {
      if (other.file != file_.name && !rules_.agree(card.contestClass, judged->value, other.written))
        differing.push_back(std::move(other));
    }
    if (!differing.empty()) {
      console_.beep();
      for (const StationEntry& other : differing)
        printMessage(console_, fill(tr("Station {0} has {1}; typed here: {2}."),
                                    {stationLabel(kind_, other.file), other.written, judged->value}));
      // Asked again once only. The second typing is judged by the rules but not compared with the
      // other files, so it is stored even if it still differs, and the row then shows the
      // difference.
      judged = askEntry(card, fill(tr("{0}, again from the paper card"), {prompt}));
      if (!judged) return {};
    }
    store(card, *judged);
    // Read again after store, which may have resolved the contest anew; the earlier entries would
    // not show the new value.
    const std::vector<StationEntry> entries = entriesOf(card.contestClass, card.number);
    const StationEntry* stored = ownOf(entries);
    std::string said = fill(tr("{0} {1}: {2} stored."),
                            {number, card.name, stored != nullptr ? stored->shown : judged->value});
    if (!judged->note.empty()) said += " " + judged->note;
    return said;
  }

  // Three cases: a new card is put without a log line, a changed one is logged and put, and the
  // same value typed again only moves the card to the end of recent_.
  void store(const Card& card, const JudgedEntry& judged) {
    const StationRow* held = file_.table.find(card.contestClass, card.number);
    if (held != nullptr && held->value != judged.value) {
      const EntryChange change{session_.station, file_.name,   card.number, held->classId,
                               held->value,      judged.value, "enter"};
      // Logged before the table is touched: if the log fails, the throw leaves the old value in
      // place, and the save at the session's end cannot write a change that the log lacks.
      if (std::string failed = appendToEntryLog(session_.files.folder, {change}); !failed.empty())
        throw SessionStop{failed};
    }
    if (held == nullptr || held->value != judged.value) {
      file_.table.put(card.contestClass, classOf(card.contestClass).id, card.number, judged.value);
      // Marks the table for the save at the next prompt or at the end of the class; without it
      // saveIfDue would pass the change by.
      file_.unsaved = true;
      resolveAgain(session_.files, kind_);
    }
    // Taken out before it is added, so a number stands in the list once: 101, 102, 103 becomes
    // 102, 103, 101 when 101 is corrected.
    recent_.erase(std::remove(recent_.begin(), recent_.end(), card.number), recent_.end());
    recent_.push_back(card.number);
  }

  Console& console_;
  EntrySession& session_;
  // Must stay declared before kind_, and kind_ before rules_: members are initialised in this
  // order, and each is built from the one before. The session's files must not be moved in memory
  // while this reference is in use.
  StationFile& file_;
  EntryKind kind_;
  const EntryRules rules_;
  // The numbers of the class's entries, the last touched last.
  std::vector<std::uint32_t> recent_;
};

}  // namespace

SessionOutcome runEntrySession(Platform platform, EntrySession& session) {
  std::optional<EntryConsole> entry;
  // The console exists only inside runConsoleSession, so the EntryConsole is built within the
  // flow. The save handed over runs however the flow ended, and so also keeps entries of a class
  // that a pipe broke off before saveNow was reached.
  return runConsoleSession(
      platform,
      [&](Console& console) {
        entry.emplace(console, session);
        entry->run();
      },
      [&] { return saveStationFiles({&session.files.files.front()}); },
      tr("the input ended before the session was ended; every entry accepted is saved"));
}

}  // namespace placings::contest
