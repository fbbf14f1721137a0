#pragma once

#include <map>
#include <string>
#include <vector>

namespace kill_soak {

struct UnreadableRecord {
  std::string key;
  std::string text;
};

// The stored records that would not read at the next start: each value stored under the data
// key of a registered save handler is read through that handler, as its own record kind. Keys
// of no handler are not looked at.
std::vector<UnreadableRecord> FindUnreadableRecords(const std::map<std::string, std::string>& stored);

// Whether the key is one the game set aside because its record did not read.
bool IsSetAsideKey(const std::string& key);

}  // namespace kill_soak
