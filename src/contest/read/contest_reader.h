// Builds the contest model from the texts of its files. Every problem of a
// single file (its syntax, a value of the wrong form) is reported here with
// its line; what involves several files is the check's (contest_check.h).
// Bad input of any kind gives messages, never an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "contest/model/contest_model.h"
#include "contest/model/diagnostics.h"
#include "contest/read/contest_files.h"

namespace placings::contest {

Contest readContest(const ContestFiles& files, Diagnostics& diagnostics);

// The parts, for the tests.
// With readWhole, whether the file was read to its end (its syntax, its
// header): when not, what names its items is no error of its own.
Settings readSettings(std::string_view text, std::vector<Division>& divisions, Diagnostics& diagnostics,
                      bool* readWhole = nullptr);
std::vector<ContestClass> readClasses(std::string_view text, Diagnostics& diagnostics,
                                      bool* readWhole = nullptr);
// The texts of the rows are kept in the store, which must outlive them.
std::vector<Contestant> readContestants(std::string_view text, TextStore& texts, Diagnostics& diagnostics,
                                        bool* readWhole = nullptr);
// The rows of one more file of cards (or reasons) added to those read, by
// the file's name.
void readCardsFile(std::string_view text, const std::string& file, CardRows& cards, Diagnostics& diagnostics);
void readReasonsFile(std::string_view text, const std::string& file, ReasonsRows& reasons,
                     Diagnostics& diagnostics);

// The values of a card or reasons row, as every row is read and every entry
// typed at the entry console is taken, each with the message of a value
// that is none. A contestant's number: at most nine digits, so that it fits
// in 32 bits.
std::optional<std::uint32_t> parseContestantNumber(std::string_view text);
std::string notAContestantNumber(std::string_view text);
// A reasons score: a number of at most two decimals, after a decimal point
// or comma, or absent (isAbsent), which scores 0.
struct WrittenReasons {
  bool absent = false;
  Hundredths score = 0;
  friend bool operator==(const WrittenReasons&, const WrittenReasons&) = default;
};
std::optional<WrittenReasons> parseReasonsScore(std::string_view text);
std::string notAReasonsScore(std::string_view text);

}  // namespace placings::contest
