#include "contest/enter/entry_console.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "contest/enter/console_text.h"
#include "contest/enter/entry_log.h"
#include "contest/model/messages.h"
#include "contest/model/text.h"

namespace placings::contest {

namespace {

// The rows of the screen that the header of a class and the prompts of one
// card take, besides the last entries shown.
constexpr int headerRows = 3;
constexpr int promptRows = 8;

std::u32string joined(std::initializer_list<std::u32string> columns) {
  std::u32string row;
  for (const std::u32string& column : columns) {
    if (!row.empty()) row += U' ';
    row += column;
  }
  return row;
}

// A file's station as the screen names it: its name for a station's file,
// the file's name for cards.csv or reasons.csv.
std::string stationLabel(EntryKind kind, const std::string& file) {
  const std::string station = stationOfFile(kind, file);
  return station.empty() ? file : station;
}

// A yes or a no in the language of the messages, or in English.
bool isChoice(std::string_view typed, const char* translated, const char* english) {
  const std::string compared = comparable(typed);
  return compared == comparable(translated) || compared == english;
}

class EntryConsole {
 public:
  EntryConsole(Console& console, EntrySession& session)
      : console_(console), session_(session), rules_(session.rules), kind_(rules_.kind()) {}

  void run() {
    while (const std::optional<std::size_t> chosen = askClass()) enterClass(*chosen);
  }

 private:
  struct Card {
    std::size_t contestClass = 0;
    std::uint32_t number = 0;
    std::size_t contestant = 0;
  };

  int width() const { return console_.screenWidth(); }
  const ContestClass& classOf(std::size_t c) const { return session_.contest.classes[c]; }

  void saveIfDue() {
    if (!session_.saveBeforeEachKey || !session_.file.unsaved) return;
    saveNow();
  }

  void saveNow() {
    if (std::string failed = saveStationFiles({&session_.file}); !failed.empty()) throw SessionStop{failed};
  }

  std::string ask(std::string_view prompt) {
    saveIfDue();
    return askLine(console_, prompt);
  }

  void refuse(std::string_view why) {
    console_.beep();
    printMessage(console_, why);
  }

  // --- The class ---

  std::optional<std::size_t> askClass() {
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
    const std::string& name = session_.contest.settings.name;
    const std::string title =
        fill(kind_ == EntryKind::cards ? tr("Station {0}: cards") : tr("Station {0}: reasons scores"),
             {session_.station});
    printLine(console_, name.empty() ? title : title + " - " + name);
    printLine(console_, U"");
    std::size_t idWidth = displayWidth(tr("Class"));
    for (std::size_t c : rules_.classes()) idWidth = std::max(idWidth, displayWidth(classOf(c).id));
    idWidth = std::min<std::size_t>(idWidth, 12);
    constexpr std::size_t countWidth = 9;
    const std::size_t nameWidth =
        static_cast<std::size_t>(std::max(width() - 1, 0)) > idWidth + 2 * countWidth + 3
            ? static_cast<std::size_t>(width() - 1) - idWidth - 2 * countWidth - 3
            : 4;
    printLine(console_,
              joined({cellsLeft(tr("Class"), idWidth), cellsLeft(tr("Name"), nameWidth),
                      cellsRight(tr("Entered"), countWidth), cellsRight(tr("Expected"), countWidth)}));
    for (std::size_t c : rules_.classes()) {
      printLine(console_, joined({cellsLeft(classOf(c).id, idWidth), cellsLeft(classOf(c).name, nameWidth),
                                  cellsRight(std::to_string(session_.file.table.countOf(c)), countWidth),
                                  cellsRight(std::to_string(rules_.expected(c)), countWidth)}));
    }
    printLine(console_, U"");
  }

  // --- The cards of a class ---

  void enterClass(std::size_t contestClass) {
    session_.others.refresh();
    recent_.clear();
    for (const StationRow& row : session_.file.table.rows())
      if (row.contestClass == contestClass) recent_.push_back(row.contestant);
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

  std::size_t shownEntries() const {
    return static_cast<std::size_t>(std::max(scrollingRows - headerRows - promptRows, 1));
  }

  void drawClass(std::size_t contestClass, const std::string& outcome) {
    console_.clearScreen();
    const ContestClass& theClass = classOf(contestClass);
    printLine(console_,
              fill(kind_ == EntryKind::cards ? tr("Class {0} {1}: {2} of {3} cards at station {4}")
                                             : tr("Class {0} {1}: {2} of {3} reasons at station {4}"),
                   {theClass.id, theClass.name, std::to_string(session_.file.table.countOf(contestClass)),
                    std::to_string(rules_.expected(contestClass)), session_.station}));
    printLine(console_, U"");
    const Columns columns = columnWidths();
    const bool cards = kind_ == EntryKind::cards;
    printLine(console_, row(columns, tr("No."), tr("Name"), cards ? tr("Answer") : "",
                            cards ? tr("Score") : tr("Reasons"), tr("Other stations")));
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
    if (kind_ == EntryKind::reasons) {
      return joined({cellsRight(number, columns.number), cellsLeft(name, columns.name),
                     cellsRight(score, columns.score), cellsLeft(others, columns.others)});
    }
    return joined({cellsRight(number, columns.number), cellsLeft(name, columns.name),
                   cellsLeft(answer, columns.answer), cellsRight(score, columns.score),
                   cellsLeft(others, columns.others)});
  }

  void drawEntry(const Columns& columns, std::size_t contestClass, std::uint32_t number) {
    const StationRow* entry = session_.file.table.find(contestClass, number);
    if (entry == nullptr) return;
    const JudgedEntry judged = rules_.judge(contestClass, number, entry->value);
    std::string name;
    std::string refusal;
    if (const auto contestant = rules_.contestantOf(std::to_string(number), contestClass, refusal))
      name = session_.contest.contestants[*contestant].name;
    const bool valid = judged.refusal.empty();
    printLine(console_, row(columns, std::to_string(number), name, valid ? judged.shown : entry->value,
                            valid ? judged.score : "?", othersSay(contestClass, number, entry->value)));
  }

  // What the other files hold for the card beside the value: the stations
  // that confirm it, or each other answer with its station.
  std::string othersSay(std::size_t contestClass, std::uint32_t number, const std::string& value) const {
    std::string confirming;
    std::string differing;
    for (const OtherEntries::Entry& other : session_.others.of(contestClass, number)) {
      std::string& list = rules_.agree(contestClass, value, other.value) ? confirming : differing;
      if (!list.empty()) list += ", ";
      list += stationLabel(kind_, other.file);
      if (&list == &differing) list += " " + other.value;
    }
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
      const std::optional<std::size_t> contestant = rules_.contestantOf(typed, contestClass, refusal);
      if (!contestant) {
        refuse(refusal);
        continue;
      }
      const Card card{contestClass, session_.contest.contestants[*contestant].number, *contestant};
      if (const StationRow* held = session_.file.table.find(contestClass, card.number);
          held != nullptr && !askToReplace(card, *held))
        continue;
      return card;
    }
  }

  bool askToReplace(const Card& card, const StationRow& held) {
    console_.beep();
    printMessage(console_, fill(tr("{0} {1} already has {2} at this station."),
                                {std::to_string(card.number), nameOf(card), held.value}));
    for (;;) {
      const std::string typed = ask(tr("Replace it (y/n)"));
      if (isChoice(typed, tr("y"), "y") || isChoice(typed, tr("yes"), "yes")) return true;
      if (typed.empty() || isChoice(typed, tr("n"), "n") || isChoice(typed, tr("no"), "no")) return false;
      refuse(tr("answer y or n"));
    }
  }

  std::string_view nameOf(const Card& card) const {
    return session_.contest.contestants[card.contestant].name;
  }

  // The entry of the card, checked, asked again from the paper card when
  // another file holds another; none when the operator goes back.
  std::optional<JudgedEntry> askEntry(const Card& card, const std::string& prompt) {
    for (;;) {
      const std::string typed = ask(prompt);
      if (typed.empty()) return std::nullopt;
      JudgedEntry judged = rules_.judge(card.contestClass, card.number, typed);
      if (judged.refusal.empty()) return judged;
      refuse(judged.refusal);
    }
  }

  // The card typed and stored; what the screen then says of it.
  std::string enterCard(const Card& card) {
    const std::string number = std::to_string(card.number);
    const std::string prompt =
        fill(kind_ == EntryKind::cards ? tr("Answer of {0} {1}") : tr("Reasons of {0} {1}"),
             {number, nameOf(card)});
    std::optional<JudgedEntry> judged = askEntry(card, prompt);
    if (!judged) return {};
    // The other files as they are now, just before the save.
    session_.others.refresh();
    std::vector<OtherEntries::Entry> differing;
    for (const OtherEntries::Entry& other : session_.others.of(card.contestClass, card.number))
      if (!rules_.agree(card.contestClass, judged->value, other.value)) differing.push_back(other);
    if (!differing.empty()) {
      console_.beep();
      for (const OtherEntries::Entry& other : differing)
        printMessage(console_, fill(tr("Station {0} has {1}; typed here: {2}."),
                                    {stationLabel(kind_, other.file), other.value, judged->value}));
      judged = askEntry(card, fill(tr("{0}, again from the paper card"), {prompt}));
      if (!judged) return {};
    }
    store(card, *judged);
    std::string said = fill(tr("{0} {1}: {2} stored."), {number, nameOf(card), judged->shown});
    if (!judged->note.empty()) said += " " + judged->note;
    return said;
  }

  void store(const Card& card, const JudgedEntry& judged) {
    StationFile& file = session_.file;
    const StationRow* held = file.table.find(card.contestClass, card.number);
    if (held != nullptr && held->value != judged.value) {
      const EntryChange change{session_.station, file.name,    card.number, held->classId,
                               held->value,      judged.value, "enter"};
      if (std::string failed = appendToEntryLog(session_.folder, {change}); !failed.empty())
        throw SessionStop{failed};
    }
    if (held == nullptr || held->value != judged.value) {
      file.table.put(card.contestClass, classOf(card.contestClass).id, card.number, judged.value);
      file.unsaved = true;
    }
    recent_.erase(std::remove(recent_.begin(), recent_.end(), card.number), recent_.end());
    recent_.push_back(card.number);
  }

  Console& console_;
  EntrySession& session_;
  const EntryRules& rules_;
  EntryKind kind_;
  // The numbers of the class's entries, the last touched last.
  std::vector<std::uint32_t> recent_;
};

}  // namespace

SessionOutcome runEntrySession(Platform platform, EntrySession& session) {
  std::optional<EntryConsole> entry;
  return runConsoleSession(
      platform,
      [&](Console& console) {
        entry.emplace(console, session);
        entry->run();
      },
      [&] { return saveStationFiles({&session.file}); },
      tr("the input ended before the session was ended; every entry accepted is saved"));
}

}  // namespace placings::contest
