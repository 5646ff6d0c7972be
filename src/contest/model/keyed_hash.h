// The hash of every table whose keys come from the files (contestant
// numbers, identifiers, team names): SipHash-2-4 under a key drawn from the
// system's random source once per run. A plain hash, the same at every run,
// lets a file choose numbers or texts that all land in the same slots and
// turn each lookup into a walk over all of them; without the key, no file
// can aim at a slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace placings::contest {

// SipHash-2-4 of the bytes under the 128-bit key (k0, k1).
std::uint64_t sipHash(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);

// Under this run's key.
std::uint64_t keyedHash(std::string_view bytes);
std::uint64_t keyedHash(std::uint64_t number);

// For the standard tables, looked up by a view without building a string.
struct KeyedTextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return static_cast<std::size_t>(keyedHash(text)); }
};

struct KeyedNumberHash {
  std::size_t operator()(std::uint64_t number) const { return static_cast<std::size_t>(keyedHash(number)); }
};

}  // namespace placings::contest
