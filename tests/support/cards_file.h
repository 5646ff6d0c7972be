// One cards.csv read alone, as the reader reads each file of cards, for the
// tests that look at the rows of one file.
#pragma once

#include <string_view>

#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"
#include "contest/model/file_names.h"
#include "contest/read/contest_reader.h"

namespace placings::contest::testing {

inline CardRows readCards(std::string_view text, Diagnostics& diagnostics) {
  CardRows cards;
  readCardsFile(text, cardsFileName, cards, diagnostics);
  return cards;
}

}  // namespace placings::contest::testing
