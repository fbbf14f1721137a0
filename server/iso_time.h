#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace backend {

// Milliseconds since the Unix epoch; injected so tests can move time on.
using NowMs = std::function<std::int64_t()>;

std::int64_t SystemNowMs();
// "2024-05-01T12:34:56.789Z"
std::string FormatIsoTime(std::int64_t unix_ms);

}  // namespace backend
