/*
 * Answers with the version macro, so callers need only the function's header.
 */
#include "core/version.h"

#include "build_version.h"

namespace brimvale {

const char* GameVersion() { return BRIMVALE_BUILD_VERSION; }

}  // namespace brimvale
