// reconcile: the cards and reasons scores that the stations entered
// differently and, under double entry, those entered once, walked in class
// and contestant order. Each shows every station's entry and asks for what
// the paper card says: the answer typed, checked as at the entry console,
// goes into every station file that holds the card with another answer and,
// under double entry, into each kept station's file that lacks it; each
// change goes to the entry log first. Enter alone leaves the item as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/enter/console_session.h"
#include "contest/enter/entry_files.h"
#include "platform/platform.h"

namespace placings::contest {

struct ReconcileItem {
  EntryKind kind = EntryKind::cards;
  std::size_t contestClass = 0;
  std::uint32_t number = 0;
  std::size_t contestant = 0;  // into ResolvedContest::contestants
};

struct ReconcileSession {
  // Every file of cards and reasons of the folder (cards.csv, reasons.csv
  // and each station's), and those the kept stations lack; the items are
  // those of files.resolved, as read.
  EntryFiles& files;
  // The stations whose files are to hold every card under double entry.
  std::vector<std::string> kept;
  bool saveBeforeEachKey = true;
};

// The items to settle, in class and contestant order, the cards of a class
// before its reasons.
std::vector<ReconcileItem> itemsToSettle(const ReconcileSession& session);

SessionOutcome runReconcileSession(Platform platform, ReconcileSession& session,
                                   const std::vector<ReconcileItem>& items);

}  // namespace placings::contest
