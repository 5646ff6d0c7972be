// How a written card is read against a class's official identifiers (or
// answer key): the one rule of separators and case that every class kind
// reads its cards by, that the check compares two entries of a card by, and
// that the entry console checks a card against as it is typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contest/model/contest_model.h"
#include "contest/model/text.h"

namespace placings::contest {

// Whether a card or a reasons score is written as the word that says the
// contestant handed nothing in: "absent", in any case, blanks around it
// aside (the word is the same in French). It is taken before any other
// reading, so that no class's identifiers can make it an answer.
bool isAbsent(std::string_view written);

// Whether the ASCII letters of a class's official identifiers (or answer
// key) are all of one case ("ABCD", "B1,B3,B2,B4"), against which answers
// are compared without regard to case: folded to capitals, no two of them
// become one.
bool caselessIdentifiers(const std::vector<std::string>& official);

// Whether a class's cards are compared without regard to case: a key in
// words, or identifiers of caselessIdentifiers (a selection class's
// animals, a grading class's grades, the others' official identifiers).
bool caselessCards(const ContestClass& contestClass);

// Whether two entries of a card of the class give the same answer, as the
// class reads cards: a selection card keeps a set, the same in any order;
// an absent card agrees only with another absent one.
bool sameAnswer(const ContestClass& contestClass, std::string_view one, std::string_view other);

// The text with its ASCII letters in capitals.
std::string inCapitals(std::string_view text);

// Calls onPart with each identifier (or answer) of a written card as it is
// compared with the official ones: split as forEachIdentifier splits, its
// ASCII letters in capitals when caseless. Every class kind reads its cards
// through it.
template <typename OnPart>
void forEachAnswerPart(std::string_view answer, bool caseless, OnPart&& onPart) {
  std::string folded;
  forEachIdentifier(answer, [&](std::string_view part) {
    if (!caseless) return onPart(part);
    folded = inCapitals(part);
    onPart(std::string_view(folded));
  });
}

// A written card as the reports show it, the same however it was written:
// its parts (forEachAnswerPart) run together when each is one character,
// else separated by commas, as the official placing is shown.
std::string canonicalAnswer(std::string_view answer, bool caseless);

}  // namespace placings::contest
