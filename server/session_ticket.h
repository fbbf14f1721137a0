#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sha256.h"

namespace backend {

// A session ticket is 256 random bits, shown to the client once; only its SHA-256 is stored.
class SessionTicket {
 public:
  static constexpr std::int64_t kLifetimeMs = 24LL * 60 * 60 * 1000;

  static SessionTicket Create();
  static Sha256::Digest HashOf(std::string_view ticket) { return Sha256::Of(ticket); }

  const std::string& Text() const { return text_; }
  Sha256::Digest Hash() const { return HashOf(text_); }

 private:
  explicit SessionTicket(std::string text) : text_(std::move(text)) {}

  std::string text_;
};

}  // namespace backend
