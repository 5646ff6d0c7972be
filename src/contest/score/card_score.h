// What a card scores, kept for every card of a contest.
#pragma once

#include <cstdint>

#include "contest/model/hundredths.h"

namespace placings::contest {

// wrongCount: a selection card that keeps another number of animals than
// the officials, the contestant's own mistake, scored 0. absent: the card
// says the contestant handed nothing in (isAbsent); it is entered, and
// scores 0.
enum class CardStatus : std::uint8_t { ok, blank, invalid, missing, wrongCount, absent };

// One is kept for every card of a contest: the members are in the order
// that packs them into 16 bytes.
struct CardScore {
  CardStatus status = CardStatus::missing;
  // An accepted placing card: the official place (1 for the first) of the
  // animal at each of its places, first place first, one decimal digit
  // each: 2143 puts the second officially placed animal first. A selection
  // card (accepted or of the wrong count): a bit for each animal it keeps.
  std::uint32_t arrangement = 0;
  Hundredths score = 0;
};

}  // namespace placings::contest
