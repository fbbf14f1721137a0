#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/serialization/serializer.h"

namespace vorn::save {

// Per device, the record as that device last saved it, as JSON text without nested histories.
class SaveDataHistory {
 public:
  std::map<std::string, std::string> serializableHistory;

  // Nothing is kept for an empty or absent device id.
  template <class T>
  void AddEntry(const std::optional<std::string>& deviceId, const T& saveData) {
    if (!deviceId || deviceId->empty()) return;
    T copy = serialization::Serializer::DeepCopy(saveData);
    copy.ClearSaveDataHistory();
    serializableHistory[*deviceId] = serialization::Serializer::Serialize(copy);
  }

  // The entry as text, for a record already written without its history.
  void SetEntry(const std::string& deviceId, std::string serializedData) {
    serializableHistory[deviceId] = std::move(serializedData);
  }

  template <class T>
  bool TryGetValue(const std::optional<std::string>& deviceId, T& saveData) const {
    if (!deviceId) return false;
    const auto it = serializableHistory.find(*deviceId);
    if (it == serializableHistory.end()) return false;
    saveData = serialization::Serializer::Deserialize<T>(it->second);
    return true;
  }

  template <class T>
  std::optional<T> GetValue(const std::optional<std::string>& deviceId) const {
    T saveData;
    if (!TryGetValue(deviceId, saveData)) return std::nullopt;
    return saveData;
  }

  bool Contains(const std::string& deviceId) const { return serializableHistory.contains(deviceId); }
  bool operator==(const SaveDataHistory&) const = default;
  void Clear() { serializableHistory.clear(); }

  template <class V>
  void Fields(V& v) {
    v("serializableHistory", serializableHistory);
  }
};

}  // namespace vorn::save
