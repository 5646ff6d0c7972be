// Text helpers for UTF-8 names and identifiers: validity, how names are
// compared, display width for the 80-column reports, and the split of a
// placing into identifiers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace placings::contest {

// Where the first byte that is not part of valid UTF-8 stands, npos if none.
std::size_t firstInvalidUtf8(std::string_view text);
// The length of the valid UTF-8 sequence that starts at text[at]; 0 when
// none does (a stray byte, a cut sequence, an overlong form, a surrogate).
std::size_t validUtf8Length(std::string_view text, std::size_t at);

// Where the first character stands that a name (of a contest, a division,
// a class, a contestant or a team) may not hold, npos if none: what no
// text field may hold (firstRefusedCharacter), less the zero-width
// non-joiner and joiner (U+200C, U+200D) between two letters, which
// Persian and the scripts of India need to write some words. A joiner
// after a letter's combining mark (a virama) counts as after the letter.
std::size_t firstRefusedInName(std::string_view text);

// Leading and trailing blanks (spaces and tabs) removed.
std::string_view trimBlanks(std::string_view text);

// How names are compared: the text in Unicode's NFKC with its case folded
// and its default-ignorable characters left out (NFKC_Casefold), so that
// "Ridge", "ridge", the full-width "Ｒｉｄｇｅ" and "Ri" U+200D "dge" are
// one name, and "Ridge" and "Rîdge" two. Text that is not UTF-8 is
// returned as it stands.
std::string foldedCase(std::string_view text);

// The same, without accents or any other combining mark as well ("Équipe"
// is "equipe"): how header names and keywords are compared, and names told
// apart from a slip.
std::string foldedCaseAndMarks(std::string_view text);

// A header name or a keyword as compared: without regard to case, accents
// or Unicode's compatibility forms (foldedCaseAndMarks), with its blanks,
// underscores and dashes left out ("Équipe" and "equipe", "reasons_scale"
// and "Reasons scale" compare equal).
std::string comparable(std::string_view text);

// A name or an identifier as compared without regard to case: folded as
// names are (foldedCase), without the blanks around it. Unlike comparable,
// it keeps the accents, spaces and punctuation that tell two names apart
// ("Sr", "sr" and the full-width "Ｓｒ" compare equal, "Bénton" and
// "Benton" do not).
std::string foldedName(std::string_view text);

// The letters and digits of the text (Unicode's letters and numbers, of any
// script) as code points, its spaces, punctuation and symbols left out.
std::u32string lettersAndDigits(std::string_view text);

// The columns a terminal gives the text, by Unicode's data (utf8proc):
// combining marks and joiners take none, East Asian wide and full-width
// characters and emoji shown as pictures two, every other character one.
// Computed from the text alone, not from the locale, so that reports are
// the same everywhere.
std::size_t displayWidth(std::string_view text);

// The longest start of the text whose width is at most width, with "~" in
// its last column when something had to be cut. It is cut between two
// graphemes only: a letter keeps its marks, a flag its two halves.
std::string fitToWidth(std::string_view text, std::size_t width);

// The text followed by blanks up to width columns (left aligned), or blanks
// then the text (right aligned); text already wider is cut to fit.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);

// The length in bytes of the character that starts at text[at]: its UTF-8
// sequence, or 1 for a byte that starts none.
std::size_t characterLength(std::string_view text, std::size_t at);

// What stands between the identifiers of a placing or an answer written
// with separators.
inline constexpr std::string_view identifierSeparators = ", \t-/";

// Calls onIdentifier for each identifier of a placing or an answer, first
// place first (or each answer of a questions card, first question first).
// Written with blanks, commas, dashes or slashes between identifiers, it is
// split at them ("2 1 4 3", "2-1-4-3", "B1,B3,B2"); written without, every
// character is an identifier ("1234", "ABCD").
template <typename OnIdentifier>
void forEachIdentifier(std::string_view text, OnIdentifier&& onIdentifier) {
  text = trimBlanks(text);
  if (text.find_first_of(identifierSeparators) == std::string_view::npos) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = characterLength(text, at);
      onIdentifier(text.substr(at, length));
      at += length;
    }
    return;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t found = text.find_first_of(identifierSeparators, start);
    const std::size_t end = found == std::string_view::npos ? text.size() : found;
    if (end > start) onIdentifier(text.substr(start, end - start));
    start = end + 1;
  }
}

std::vector<std::string> splitIdentifiers(std::string_view text);

// A text as a message quotes it: whole up to quotedLength characters, else
// its first quotedLength - 1 characters and "…", so that one long field
// does not fill a screen of messages.
inline constexpr std::size_t quotedLength = 60;
std::string excerpt(std::string_view text);

// Each character of a text, as the questions key and answers are read.
std::vector<std::string> splitCharacters(std::string_view text);

// The identifiers written back as officials write them: run together when
// each is one character, else separated by commas.
std::string joinIdentifiers(const std::vector<std::string>& identifiers);

}  // namespace placings::contest
