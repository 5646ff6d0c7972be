// The character set of a contest's files: UTF-8, or the Windows-1252 that
// spreadsheets and editors in Western Europe and the Americas save in.
#pragma once

#include <string>
#include <string_view>

#include "contest/model/diagnostics.h"

namespace placings::contest {

// The text of a file as UTF-8: without a byte-order mark at its start, and
// converted from Windows-1252, with the warning given, when it is not UTF-8
// but is valid Windows-1252 (converted then holds it). Text that is
// neither is returned as it is, for the reader to report at its line.
std::string_view asUtf8(std::string_view text, const std::string& file, const char* warning,
                        std::string& converted, Diagnostics& diagnostics);

}  // namespace placings::contest
