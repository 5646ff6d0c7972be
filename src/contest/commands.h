// The commands, each returning the exit status: 0 on success, 1 when the
// contest has errors or a file cannot be read or written.
#pragma once

#include <ostream>
#include <string>

namespace placings::contest {

int runCheck(const std::string& folder, std::ostream& out);

}  // namespace placings::contest
