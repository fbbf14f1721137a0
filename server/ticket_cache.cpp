#include "ticket_cache.h"

#include <mutex>

namespace backend {

std::optional<std::int64_t> TicketCache::AccountFor(const Sha256::Digest& hash, std::int64_t now_ms) const {
  std::shared_lock lock(mutex_);
  const auto found = tickets_.find(hash);
  if (found == tickets_.end() || found->second.expires_ms <= now_ms) return std::nullopt;
  return found->second.account;
}

void TicketCache::Remember(const Sha256::Digest& hash, const TicketRecord& ticket) {
  std::unique_lock lock(mutex_);
  // Starting over is simpler than tracking age, and costs no more than one lookup per session.
  if (tickets_.size() >= kMaxEntries) tickets_.clear();
  tickets_.insert_or_assign(hash, ticket);
}

std::size_t TicketCache::Size() const {
  std::shared_lock lock(mutex_);
  return tickets_.size();
}

}  // namespace backend
