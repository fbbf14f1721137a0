#pragma once

namespace vorn::save {

// Authoritative data replaces the local records; non-authoritative data is compared and merged.
enum class RemoteDataAuthoritativeState { Authoritative = 0, NonAuthoritative = 1 };

}  // namespace vorn::save
