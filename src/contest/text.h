// Text helpers for UTF-8 names and identifiers: validity, display width for
// the 80-column reports, and the split of a placing into identifiers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

bool isValidUtf8(std::string_view text);

// Leading and trailing blanks (spaces and tabs) removed.
std::string_view trimBlanks(std::string_view text);

// The columns a terminal gives the text: combining marks take none, East
// Asian wide characters two, every other character one. Computed from the
// text alone, not from the locale, so that reports are the same everywhere.
std::size_t displayWidth(std::string_view text);

// The longest start of the text whose width is at most width, with "~" in
// its last column when something had to be cut.
std::string fitToWidth(std::string_view text, std::size_t width);

// The text followed by blanks up to width columns (left aligned), or blanks
// then the text (right aligned); text already wider is cut to fit.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);

// A placing or an answer as identifiers, first place first. Written with
// commas or blanks between identifiers, it is split at them; written without,
// every character is an identifier ("1234", "ABCD").
std::vector<std::string> splitIdentifiers(std::string_view text);

// Each character of a text, as the questions key and answers are read.
std::vector<std::string> splitCharacters(std::string_view text);

// The identifiers written back as officials write them: run together when
// each is one character, else separated by commas.
std::string joinIdentifiers(const std::vector<std::string>& identifiers);

}  // namespace placings::contest

namespace placings::contest {

// Whether the text holds a control character (line breaks and tabs
// included): names and identifiers are shown in tables and on terminals,
// where such a character would break the layout or be taken as a command.
bool hasControlCharacter(std::string_view text);

}  // namespace placings::contest
