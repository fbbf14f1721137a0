#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/save_data_history.h"
#include "save/serializable_date_time.h"

namespace vorn::save {

// What every save record carries besides its own members, written before them.
class SaveDataEnvelope {
 public:
  SaveDataEnvelope() : serializableDateTime(SerializableDateTime::Now()) {}
  virtual ~SaveDataEnvelope() = default;
  SaveDataEnvelope(const SaveDataEnvelope&) = default;
  SaveDataEnvelope& operator=(const SaveDataEnvelope&) = default;
  SaveDataEnvelope(SaveDataEnvelope&&) = default;
  SaveDataEnvelope& operator=(SaveDataEnvelope&&) = default;

  platform::LocalDateTime LastSaveDateTime() const { return SerializableDateTime(serializableDateTime).DateTime(); }
  const vorn::save::SaveDataHistory& SaveDataHistory() const { return saveDataHistory; }
  const std::optional<std::string>& LastSaveDeviceId() const { return lastSaveDeviceId; }
  const std::optional<std::string>& LastSavePlayerId() const { return lastSavePlayerId; }
  double Version() const { return version; }

  void ResetBaseValues() { ResetBaseValues(SerializableDateTime::Now()); }
  void ResetBaseValues(const SerializableDateTime& builtAt) {
    serializableDateTime = builtAt;
    lastSaveDeviceId.reset();
    lastSavePlayerId.reset();
    version = 0.0;
    saveDataHistory = {};
  }
  void SetSaveDataHistory(const vorn::save::SaveDataHistory& history) { saveDataHistory = history; }
  void ClearSaveDataHistory() { saveDataHistory = {}; }
  void SetSaveVersion(double v) { version = v; }
  void SetSerializableDateTime(const SerializableDateTime& dateTime) { serializableDateTime = dateTime; }
  void OnAfterLoad() { OnAfterDeserialize(); }

  static bool IsEnvelopeMember(std::string_view name) {
    return name == "SaveToRemote" || name == "serializableDateTime" || name == "saveDataHistory" ||
           name == "lastSaveDeviceId" || name == "lastSavePlayerId" || name == "version";
  }

  template <class V>
  void Fields(V& v) {
    v("SaveToRemote", SaveToRemote);
    v("serializableDateTime", serializableDateTime);
    v("saveDataHistory", saveDataHistory);
    v("lastSaveDeviceId", lastSaveDeviceId);
    v("lastSavePlayerId", lastSavePlayerId);
    v("version", version);
  }

 protected:
  virtual void OnBeforeSerialize() {}
  virtual void OnAfterDeserialize() {}

  bool SaveToRemote = false;
  SerializableDateTime serializableDateTime;
  vorn::save::SaveDataHistory saveDataHistory;
  std::optional<std::string> lastSaveDeviceId;
  std::optional<std::string> lastSavePlayerId;
  double version = 0.0;
};

// The base of every record kind T. A record declares its own members after the envelope's:
//   template <class V> void Fields(V& v) { SaveData::Fields(v); v("gold", gold); }
template <class T>
class SaveData : public SaveDataEnvelope {
 public:
  // Stamps both ids, then keeps this record in its own history under this device.
  void OnBeforeSave(const std::optional<std::string>& deviceId, const std::optional<std::string>& playerId) {
    lastSaveDeviceId = deviceId;
    lastSavePlayerId = playerId;
    if (deviceId && !deviceId->empty()) {
      // The entry is this record without its history: written with the history set aside,
      // which gives the text a copy with an emptied history would.
      vorn::save::SaveDataHistory history = std::move(saveDataHistory);
      saveDataHistory = {};
      std::string entry = serialization::Serializer::Serialize(static_cast<const T&>(*this));
      saveDataHistory = std::move(history);
      saveDataHistory.SetEntry(*deviceId, std::move(entry));
    }
    OnBeforeSerialize();
  }
};

// The record's own members only, for comparing two copies whatever their envelopes.
template <class T>
class OwnMembersOf {
 public:
  explicit OwnMembersOf(const T& record) : record_(const_cast<T&>(record)) {}

  template <class V>
  void Fields(V& v) {
    SkipEnvelope<V> own{v};
    record_.Fields(own);
  }

 private:
  template <class V>
  struct SkipEnvelope {
    V& visitor;
    template <class M, class... Rules>
    void operator()(std::string_view name, M& member, const Rules&... rules) {
      if (!SaveDataEnvelope::IsEnvelopeMember(name)) visitor(name, member, rules...);
    }
  };
  // Fields only reads the members when given a writer.
  T& record_;
};

}  // namespace vorn::save
