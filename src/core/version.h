#pragma once

namespace brimvale {

// The game's version as the build states it (the project version in CMakeLists.txt): what
// --version prints and the options window shows.
const char* GameVersion();

}  // namespace brimvale
