// The steps of a large contest that do not depend on each other run side by
// side, each on a thread of its own; those of a small contest cost less run
// in turn than threads cost to start.
#pragma once

#include <cstddef>
#include <future>

namespace placings::contest {

// How a step over that many rows is launched with std::async: on a thread
// of its own when they are many (in the caller, when its result is taken,
// if no thread can be had), else in the caller when its result is taken.
inline std::launch launchFor(std::size_t rows) {
  constexpr std::size_t manyRows = 4096;
  return rows >= manyRows ? std::launch::async | std::launch::deferred : std::launch::deferred;
}

}  // namespace placings::contest
