#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <shared_mutex>
#include <unordered_map>

#include "account_store.h"
#include "sha256.h"

namespace backend {

// Tickets already found in the database, by their hash, so that the later calls of a session
// skip the lookup. A ticket is never withdrawn before it expires, so an entry holds until then;
// a call that ends sessions early (a logout, deleting an account) must forget their entries here.
// Safe to use from many threads.
class TicketCache {
 public:
  static constexpr std::size_t kMaxEntries = 1 << 16;

  std::optional<std::int64_t> AccountFor(const Sha256::Digest& hash, std::int64_t now_ms) const;
  void Remember(const Sha256::Digest& hash, const TicketRecord& ticket);
  std::size_t Size() const;

 private:
  struct DigestHash {
    std::size_t operator()(const Sha256::Digest& digest) const {
      std::size_t prefix;
      std::memcpy(&prefix, digest.data(), sizeof prefix);
      return prefix;  // already uniform
    }
  };

  mutable std::shared_mutex mutex_;
  std::unordered_map<Sha256::Digest, TicketRecord, DigestHash> tickets_;
};

}  // namespace backend
