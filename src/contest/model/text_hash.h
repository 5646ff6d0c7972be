// The tables keyed by a text: transparent, so that a table of strings is
// looked up by a view without building a string, and hashed under this
// run's key (keyed_hash.h).
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "contest/model/keyed_hash.h"

namespace placings::contest {

// A table from a text (an identifier, a team name) to a value.
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, KeyedTextHash, std::equal_to<>>;

}  // namespace placings::contest
