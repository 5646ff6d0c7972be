// The tables keyed by the files' numbers and texts: a keyed hash, so that
// numbers chosen to share a slot of a plain hash spread like any others.
#include "contest/model/keyed_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace placings::contest {
namespace {

// The reference vectors of SipHash-2-4: key 00 01 … 0f, messages 00 01 … of
// each length.
TEST(KeyedHash, IsSipHash24) {
  const std::uint64_t k0 = 0x0706050403020100;
  const std::uint64_t k1 = 0x0f0e0d0c0b0a0908;
  std::string message;
  for (char c = 0; c < 15; ++c) message += c;
  EXPECT_EQ(sipHash(k0, k1, ""), 0x726fdb47dd0e0e31u);
  EXPECT_EQ(sipHash(k0, k1, message), 0xa129ca6149be45e5u);
}

// Every number a multiple of the table's bucket count: a plain hash of
// numbers (the number itself) puts them all in one bucket.
TEST(KeyedHash, NumbersAimedAtOneBucketSpread) {
  constexpr std::uint32_t count = 20000;
  std::unordered_map<std::uint32_t, std::uint32_t, KeyedNumberHash> table;
  table.reserve(count);
  const auto buckets = static_cast<std::uint32_t>(table.bucket_count());
  for (std::uint32_t k = 1; k <= count; ++k) table.emplace(k * buckets, k);
  ASSERT_EQ(table.bucket_count(), buckets) << "the table grew";
  std::size_t fullest = 0;
  for (std::size_t b = 0; b < table.bucket_count(); ++b) fullest = std::max(fullest, table.bucket_size(b));
  EXPECT_LE(fullest, 16u);
}

}  // namespace
}  // namespace placings::contest
