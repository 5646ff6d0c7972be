/*
 * Texts and numbers go through the same sipHash, numbers as their eight bytes. The key is drawn at
 * the first keyedHash call and kept, so equal inputs hash alike within a run but not from one run
 * to the next; nothing saved or listed may depend on these values. sipHash itself takes its key as
 * arguments and keeps no state.
 */
#include "contest/model/keyed_hash.h"

#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

namespace placings::contest {

namespace {

// bits must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
constexpr std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotate(v1, 13);
    v1 ^= v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotate(v1, 17);
    v1 ^= v2;
    v2 = rotate(v2, 32);
  }

  // The word enters v3 before the two rounds and v0 after them; both the order and the number of
  // rounds are part of SipHash-2-4.
  void take(std::uint64_t word) {
    v3 ^= word;
    round();
    round();
    v0 ^= word;
  }
};

// Takes at most eight bytes, and gives 0 for none. The bytes 01 02 give 0x0201 whatever the
// machine's own byte order.
std::uint64_t littleEndian(const unsigned char* bytes, std::size_t count) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < count; ++i) word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return word;
}

struct RunKey {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// Drawn once, at the first lookup. Should the random source fail, the
// clock and the process number still make the key differ from run to run.
const RunKey& runKey() {
  static const RunKey key = [] {
    RunKey drawn;
    std::array<unsigned char, 16> bytes{};
    // A short read counts as a failure too; the two copies below then overwrite all sixteen bytes.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
      const auto now =
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      const auto process = static_cast<std::uint64_t>(getpid());
      std::memcpy(bytes.data(), &now, sizeof now);
      std::memcpy(bytes.data() + 8, &process, sizeof process);
    }
    drawn.k0 = littleEndian(bytes.data(), 8);
    drawn.k1 = littleEndian(bytes.data() + 8, 8);
    return drawn;
  }();
  return key;
}

}  // namespace

std::uint64_t sipHash(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  SipState state{k0 ^ 0x736f6d6570736575, k1 ^ 0x646f72616e646f6d, k0 ^ 0x6c7967656e657261,
                 k1 ^ 0x7465646279746573};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t whole = bytes.size() / 8 * 8;
  for (std::size_t at = 0; at < whole; at += 8) state.take(littleEndian(data + at, 8));
  // At most seven bytes are left over, so the top byte is free for the length modulo 256. A text
  // of 20 bytes gives two full words, then this one with its last four; an empty text still gives
  // this one.
  state.take(littleEndian(data + whole, bytes.size() - whole) |
             (static_cast<std::uint64_t>(bytes.size()) << 56));
  state.v2 ^= 0xff;
  for (int i = 0; i < 4; ++i) state.round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::uint64_t keyedHash(std::string_view bytes) { return sipHash(runKey().k0, runKey().k1, bytes); }

std::uint64_t keyedHash(std::uint64_t number) {
  std::array<char, 8> bytes{};
  // Lowest byte first, as littleEndian reads them back, so the number itself is the first word
  // hashed.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(number >> (8 * i));
  return keyedHash(std::string_view(bytes.data(), bytes.size()));
}

}  // namespace placings::contest
