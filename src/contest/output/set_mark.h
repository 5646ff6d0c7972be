// The mark of a set of reports that placings-contest wrote: a file of the
// set's folder whose first line names it and whose other lines name the
// set's files, one a line. A folder that holds its mark and files it lists,
// and nothing else, is a set of this tool's, which the next run replaces
// whole; anything else in a folder is the user's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace placings::contest {

// Hidden, as it is for the tool rather than for the reader of the reports.
inline constexpr const char* setMarkName = ".placings-contest-set";
inline constexpr std::string_view setMarkHeading = "placings-contest report set\n";

// The files that the mark of the folder (a descriptor) lists; none when it
// has no mark, or a file of that name that is not one: cut short, or naming
// a path rather than a file of the folder.
std::optional<std::vector<std::string>> readSetMark(int folder);

// Removes, from the folder of that name in parent, the files that its mark
// lists and the mark, then the folder if that emptied it.
void removeSetFolder(int parent, const char* name);

}  // namespace placings::contest
