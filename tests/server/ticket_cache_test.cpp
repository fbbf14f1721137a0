/*
 * Checks the cache that finds the account behind a ticket's digest. An entry is remembered with an
 * account id and an expiry, and the current time is an argument of the lookup, so the expiry can
 * be tested without a clock or any waiting.
 */
#include "ticket_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lookup time is the expiry plus this offset: with an expiry of 1,000,000, an offset of -1
// asks at 999,999 and is accepted, while 0 asks at the expiry itself and is refused.
struct ExpiryCase {
  const char* name;
  std::int64_t now_from_expiry_ms;
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages.
void PrintTo(const ExpiryCase& row, std::ostream* out) { *out << row.name; }

class TicketCacheExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

// The same boundary as the database's lookup: a ticket is good strictly before its expiry.
TEST_P(TicketCacheExpiryTest, AnswersOnlyBeforeTheTicketExpires) {
  constexpr std::int64_t kExpiresMs = 1'000'000;
  backend::TicketCache cache;
  const backend::Sha256::Digest hash = backend::Sha256::Of("ticket");
  cache.Remember(hash, {42, kExpiresMs});
  const std::optional<std::int64_t> account = cache.AccountFor(hash, kExpiresMs + GetParam().now_from_expiry_ms);
  EXPECT_EQ(account, GetParam().accepted ? std::optional<std::int64_t>(42) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Times, TicketCacheExpiryTest,
                         ::testing::Values(ExpiryCase{"LongBefore", -86'400'000, true},
                                           ExpiryCase{"JustBefore", -1, true}, ExpiryCase{"AtExpiry", 0, false},
                                           ExpiryCase{"After", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TicketCacheTest, KnowsNoTicketItWasNotGiven) {
  backend::TicketCache cache;
  cache.Remember(backend::Sha256::Of("one"), {1, 100});
  // Both lookups ask at time 0, well before the expiry of 100, so the miss can only come from the
  // different digest.
  EXPECT_FALSE(cache.AccountFor(backend::Sha256::Of("two"), 0));
  EXPECT_EQ(cache.AccountFor(backend::Sha256::Of("one"), 0), 1);
}

TEST(TicketCacheTest, StaysBoundedAndKeepsTheNewestTicket) {
  backend::TicketCache cache;
  // Ten entries more than fit. They share one expiry that hasn't passed, so room must come from
  // dropping live entries; which older ones go is left open.
  const std::size_t count = backend::TicketCache::kMaxEntries + 10;
  for (std::size_t i = 0; i < count; ++i) {
    cache.Remember(backend::Sha256::Of(std::to_string(i)), {static_cast<std::int64_t>(i), 100});
  }
  EXPECT_LE(cache.Size(), backend::TicketCache::kMaxEntries);
  EXPECT_EQ(cache.AccountFor(backend::Sha256::Of(std::to_string(count - 1)), 0), static_cast<std::int64_t>(count - 1));
}

}  // namespace
