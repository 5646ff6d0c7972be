// Each distinct answer written on the cards, scored once by the class that
// its identifier names: a card's score depends on its class and its text
// alone, and most cards repeat an answer that others gave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/check/contest_check.h"
#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"
#include "contest/score/scoring_rules.h"

namespace placings::contest {

struct AnswerScores {
  // Per class identifier of the cards, the score of each answer written for
  // it; none for an identifier that names no class.
  std::vector<std::vector<CardScore>> byClassId;
  // The same answers as the reports show them (canonicalAnswer).
  std::vector<std::vector<std::string>> shownByClassId;

  // The score of a card that names a known class.
  const CardScore& of(const Card& card) const { return byClassId[card.classId][card.answer]; }
  const std::string& shownOf(const Card& card) const { return shownByClassId[card.classId][card.answer]; }
};

AnswerScores scoreAnswers(const Contest& contest, const ContestIndex& index);

// Why a card of the class is an entry error (CardStatus::invalid), by the
// rule of its kind: for the cards read and the answers typed.
std::string invalidCardMessage(const ContestClass& contestClass, std::uint32_t contestant,
                               std::string_view classId, std::string_view written);
// A selection card of the wrong count: the contestant's own mistake, which
// scores 0 and is no entry error, told so that the officials know why.
std::string wrongCountMessage(const ContestClass& contestClass, std::uint32_t contestant,
                              std::string_view classId, const CardScore& score);

// The cards of the index that are entry errors by the scoring rules (not an
// arrangement of the official placing, more answers than questions, an
// unknown animal or grade), each an error of its line until the officials
// accept its 0, except those of a class whose key the check disputes; and
// the selection cards of the wrong count, a note each.
void reportInvalidCards(const Contest& contest, const ContestIndex& index, const AnswerScores& scores,
                        Diagnostics& diagnostics);

}  // namespace placings::contest
