// The character set of a contest's files: UTF-8, or the Windows-1252 that
// spreadsheets and editors in Western Europe and the Americas save in; and
// the characters that none of their texts may hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "contest/model/diagnostics.h"

namespace placings::contest {

// What the messages tell a user to save the file as: a spreadsheet's CSV
// export is "CSV UTF-8", the settings are plain UTF-8 text.
enum class SavedAs { csvUtf8, utf8 };

// A file's text as UTF-8, and whether it is the whole file: when not, it
// holds the lines before the first that is not UTF-8, whose error is told.
struct Utf8Text {
  std::string_view text;
  bool whole = true;
};

// The bytes of a file as UTF-8, without a byte-order mark at their start:
// - UTF-8 as they stand;
// - converted from Windows-1252 (converted then holds them), with a
//   warning, when they hold no character of UTF-8 beyond ASCII: a file
//   with one holds UTF-8, and a byte that is not is a slip of its own;
// - otherwise read up to the line of the first bytes that are not UTF-8,
//   which is an error of that line showing them as \xHH;
// - none, with one error, when they are UTF-16 (a byte-order mark, or a
//   NUL beside every character of the first line), which no reader here
//   takes.
std::optional<Utf8Text> asUtf8(std::string_view bytes, const std::string& file, SavedAs savedAs,
                               std::string& converted, Diagnostics& diagnostics);

// The error of a text that holds a character that no text (or, in a name,
// no name) may hold (firstRefusedCharacter, firstRefusedInName): a control
// character, or an invisible one shown as \u{202e}. The text is that of a
// field, or with a key, of that key ("'date' holds ..."). None when the
// text holds no such character.
std::optional<std::string> refusedCharacterError(std::string_view text, bool isName,
                                                 std::string_view key = {});

// The line of the byte at text[at], the first line 1: LF, CR LF and a CR
// alone each end a line, as editors and spreadsheets end them.
long lineOf(std::string_view text, std::size_t at);

}  // namespace placings::contest
