#pragma once

#include <string>
#include <vector>

namespace vorn::save {

// The tags of the legacy save file that one handler reads.
struct LegacySaveDataKeys {
  std::vector<std::string> Keys;
};

}  // namespace vorn::save
