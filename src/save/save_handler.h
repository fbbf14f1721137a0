#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "core/serialization/serializer.h"
#include "online/authentication_controller.h"
#include "save/i_save_handler.h"
#include "save/save_controller_local.h"
#include "save/save_data_desynchronized_info.h"
#include "save/unreadable_save_record.h"

namespace vorn::save {

// The common handling of one record kind T (derived from SaveData<T>): reading and writing
// the local store, versions and histories, the comparison with the last upload and the
// decision on a record that arrives from the remote store. A concrete handler says how the
// record is built from the game, applied to it and merged.
template <class T>
class SaveHandler : public ISaveHandler {
 public:
  using ISaveHandler::TryGetSerializedDataFromSave;

  void ResetSaveToDefault() override {
    if (auto defaults = DefaultData()) Save(*defaults);
  }

  bool HasSave() override { return HasLocalSavedData(); }

  bool HasDataChangedSinceLastSucccessfulUpload() override {
    if (!lastSuccessfulUploadData) return true;
    std::optional<T> current;
    if (CanCurrentlyReadGameState()) {
      current = GetSaveDataFromGameState();
    } else {
      T stored;
      if (TryGetLocalSavedData(stored)) current = std::move(stored);
    }
    if (!current) return true;
    return OwnMembersText(*current) != lastSuccessfulUploadText_;
  }

  void SetSaveController(SaveControllerLocal* saveControllerLocal) override { saveControllerLocal_ = saveControllerLocal; }

  void OnSceneLoaded(const SceneComponents& sceneComponents) override {
    sceneComponents_ = sceneComponents;
    OnSceneLoaded();
  }

  void UpdateGameStateFromSave() override {
    if (!CanCurrentlyReadGameState()) return;
    T stored;
    if (TryGetLocalSavedData(stored)) {
      ApplyDataToGameState(stored);
      return;
    }
    if (auto defaults = DefaultData()) ApplyDataToGameState(*defaults);
  }

  ImportSaveDataComparisonResult OnReceivedSerializedDataFromRemote(
      const RemoteUserSerializedData& remoteUserSerializedData, RemoteDataAuthoritativeState state) override {
    const std::string* text = EntryOf(remoteUserSerializedData);
    if (!text) return ImportSaveDataComparisonResult::NoActionRequired;
    T incoming = Store().template DeserializeData<T>(*text);
    const auto deviceId = online_services::AuthenticationController::DeviceId();
    if (state == RemoteDataAuthoritativeState::Authoritative && IsReturnToOwnAccount(incoming, deviceId))
      state = RemoteDataAuthoritativeState::NonAuthoritative;
    if (state == RemoteDataAuthoritativeState::NonAuthoritative) {
      T local;
      const bool hasLocal = TryGetLocalSavedData(local);
      // An older or equal copy of what this device saved itself.
      if (hasLocal && incoming.LastSaveDeviceId() == local.LastSaveDeviceId() && local.Version() >= incoming.Version())
        return ImportSaveDataComparisonResult::NoActionRequired;
      // Another device's copy that this record already holds in its history has been taken
      // in before: merging it again would count its gains twice.
      T alreadyTaken;
      if (hasLocal && incoming.LastSaveDeviceId() != local.LastSaveDeviceId() &&
          local.SaveDataHistory().TryGetValue(incoming.LastSaveDeviceId(), alreadyTaken) &&
          alreadyTaken.Version() >= incoming.Version())
        return ImportSaveDataComparisonResult::NoActionRequired;
      incoming.OnAfterLoad();
      remoteSaveDataHistory = incoming.SaveDataHistory();
      if (!hasLocal) {
        Save(incoming);
        return CanCurrentlyReadGameState() ? ImportSaveDataComparisonResult::GameStateHasChanged
                                           : ImportSaveDataComparisonResult::NoActionRequired;
      }
      if (CompareDeclaredFields(local, incoming)) {
        // Nothing to merge, but the other devices' copies are kept: they are the bases of
        // the next merge, on this device and on theirs.
        if (!(local.SaveDataHistory() == incoming.SaveDataHistory())) Save(local);
        return ImportSaveDataComparisonResult::NoActionRequired;
      }
      const bool samePlayer = incoming.LastSavePlayerId() == online_services::AuthenticationController::PlayerId();
      if (samePlayer && incoming.LastSaveDeviceId() != deviceId) {
        T base;
        if (incoming.SaveDataHistory().TryGetValue(deviceId, base))
          incoming = ResolveDataDesynchronization(SaveDataDesynchronizedInfo<T>(local, incoming, std::move(base)));
      }
    } else {
      incoming.OnAfterLoad();
      remoteSaveDataHistory = incoming.SaveDataHistory();
    }
    Save(incoming);
    return ImportSaveDataComparisonResult::GameStateHasChanged;
  }

  void CacheLastSuccessfulUpload(const RemoteUserSerializedData& remoteUserSerializedData) override {
    if (const std::string* text = EntryOf(remoteUserSerializedData)) {
      lastSuccessfulUploadData = Store().template DeserializeData<T>(*text);
      lastSuccessfulUploadText_ = OwnMembersText(*lastSuccessfulUploadData);
    }
  }

  void DeserializeAndAddToReadableAccountInfo(const RemoteUserSerializedData& remoteUserSerializedData,
                                              online_services::ReadableAccountInfo& readableAccountInfo) override {
    if (const std::string* text = EntryOf(remoteUserSerializedData))
      AddToReadableAccountInfo(Store().template DeserializeData<T>(*text), readableAccountInfo);
  }

  void SaveGameState() override {
    if (!CanCurrentlyReadGameState()) return;
    T fresh = GetSaveDataFromGameState();
    // A record built from the game has no history. Without the other devices' entries kept
    // from the stored record, the next merge on either side has no base, and one side's
    // progress is lost.
    if (!remoteSaveDataHistory)
      if (auto stored = StoredSaveDataHistory()) fresh.SetSaveDataHistory(*stored);
    Save(fresh);
  }

  bool TryGetSerializedDataFromSave(std::string& serializedData,
                                    const std::optional<SaveDataExportOptions>& options) override {
    // What this handler wrote itself is known to read; only other texts are read through.
    if (!options && !lastWrittenText_.empty() && HasLocalSavedData()) {
      std::string text = Store().LoadSerializedData(DataKey());
      if (text == lastWrittenText_) {
        serializedData = std::move(text);
        return true;
      }
    }
    T stored;
    if (!TryGetLocalSavedData(stored)) return false;
    if (options) {
      if (options->makeAuthoritative) {
        stored.ClearSaveDataHistory();
        stored.ResetBaseValues();
      }
      stored.SetSaveVersion(options->version);
    }
    serializedData = serialization::Serializer::Serialize(stored);
    return true;
  }

  bool TryGetDeserializedDataFromSave(std::unique_ptr<SaveDataEnvelope>& deserializedData) override {
    T stored;
    if (!TryGetLocalSavedData(stored)) return false;
    deserializedData = std::make_unique<T>(std::move(stored));
    return true;
  }

  bool CanReadSerializedData(const std::string& serializedData, std::string& error) override {
    try {
      Store().template DeserializeData<T>(serializedData);
      return true;
    } catch (const serialization::SerializationError& e) {
      error = e.what();
      return false;
    }
  }

  // Equal when the records' own members write the same text; the envelopes do not count.
  static bool CompareDeclaredFields(const T& first, const T& second) {
    return OwnMembersText(first) == OwnMembersText(second);
  }

 protected:
  virtual std::optional<T> DefaultData() { return std::nullopt; }
  virtual void AddToReadableAccountInfo(const T& data, online_services::ReadableAccountInfo& readableAccountInfo) {}
  virtual void OnSceneLoaded() {}
  // Whether the managers this handler reads and writes exist now.
  virtual bool CanCurrentlyReadGameState() = 0;
  virtual void ApplyDataToGameState(const T& saveData) = 0;
  virtual T GetSaveDataFromGameState() = 0;
  virtual T ResolveDataDesynchronization(const SaveDataDesynchronizedInfo<T>& desyncInfo) = 0;

  // The first component of the scene whose class is exactly C.
  template <class C>
  C* GetSceneComponent() const {
    for (const auto& component : sceneComponents_)
      if (component && typeid(*component.get()) == typeid(C)) return static_cast<C*>(component.get());
    return nullptr;
  }

  // The only way a record reaches the local store.
  void Save(T& saveData) {
    if (remoteSaveDataHistory) saveData.SetSaveDataHistory(*remoteSaveDataHistory);
    currentDataSaveVersion += 1.0;
    saveData.SetSaveVersion(currentDataSaveVersion);
    saveData.OnBeforeSave(online_services::AuthenticationController::DeviceId(),
                          online_services::AuthenticationController::PlayerId());
    lastWrittenText_ = serialization::Serializer::Serialize(saveData);
    Store().Save(DataKey(), lastWrittenText_);
    storedSaveDataHistory_ = saveData.SaveDataHistory();
  }

  // A stored text that does not read is set aside and counts as nothing stored.
  bool TryGetLocalSavedData(T& record) {
    if (!HasLocalSavedData()) return false;
    const std::string text = Store().LoadSerializedData(DataKey());
    try {
      record = Store().template DeserializeData<T>(text);
    } catch (const serialization::SerializationError& error) {
      UnreadableSaveRecord::SetAside(Store(), DataKey(), text, error);
      return false;
    }
    currentDataSaveVersion = record.Version();
    storedSaveDataHistory_ = record.SaveDataHistory();
    return true;
  }

  bool HasLocalSavedData() { return Store().HasData(DataKey()); }

  // Three-way merge of a counter: what both sides added since this device last submitted.
  static double GetMergedValue(double currentValue, double remoteValue, double lastRemoteValueSubmittedByThisDevice,
                               bool allowNegativeNumbers) {
    const double merged = currentValue + remoteValue - lastRemoteValueSubmittedByThisDevice;
    return !allowNegativeNumbers && merged <= 0.0 ? 0.0 : merged;
  }
  static float GetMergedValue(float currentValue, float remoteValue, float lastRemoteValueSubmittedByThisDevice,
                              bool allowNegativeNumbers) {
    return static_cast<float>(GetMergedValue(static_cast<double>(currentValue), static_cast<double>(remoteValue),
                                             static_cast<double>(lastRemoteValueSubmittedByThisDevice),
                                             allowNegativeNumbers));
  }
  // Kept within the range of int rather than wrapping.
  static int GetMergedValue(int currentValue, int remoteValue, int lastRemoteValueSubmittedByThisDevice,
                            bool allowNegativeNumbers) {
    const double merged = GetMergedValue(static_cast<double>(currentValue), static_cast<double>(remoteValue),
                                         static_cast<double>(lastRemoteValueSubmittedByThisDevice),
                                         allowNegativeNumbers);
    return static_cast<int>(std::clamp(merged, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  }

  double CurrentDataSaveVersion() const { return currentDataSaveVersion; }
  SaveControllerLocal& Store() { return *saveControllerLocal_; }

 private:
  const std::string* EntryOf(const RemoteUserSerializedData& data) const {
    const auto it = data.DataEntries.find(DataKey());
    if (it == data.DataEntries.end() || !it->second) return nullptr;
    return &*it->second;
  }

  // A device signed back in to the account its own records belong to (another phone took its
  // link and it recovered it) merges like any refresh: replacing would drop what it gained
  // since its last upload. The account's copy then already holds one this device submitted.
  bool IsReturnToOwnAccount(const T& incoming, const std::optional<std::string>& deviceId) {
    if (!deviceId || !incoming.SaveDataHistory().Contains(*deviceId)) return false;
    T local;
    if (!TryGetLocalSavedData(local)) return true;
    // Saved while signed out, or for this same account.
    return !local.LastSavePlayerId() || local.LastSavePlayerId() == incoming.LastSavePlayerId();
  }

  // The history of the record in the local store; read once per handler when not yet known.
  std::optional<vorn::save::SaveDataHistory> StoredSaveDataHistory() {
    if (!storedSaveDataHistory_) {
      T stored;
      TryGetLocalSavedData(stored);
    }
    return storedSaveDataHistory_;
  }

  static std::string OwnMembersText(const T& record) {
    return serialization::Serializer::Serialize(OwnMembersOf<T>(record), "save record");
  }

  SaveControllerLocal* saveControllerLocal_ = nullptr;
  std::optional<vorn::save::SaveDataHistory> remoteSaveDataHistory;
  std::optional<vorn::save::SaveDataHistory> storedSaveDataHistory_;
  SceneComponents sceneComponents_;
  std::optional<T> lastSuccessfulUploadData;
  std::string lastSuccessfulUploadText_;
  std::string lastWrittenText_;
  double currentDataSaveVersion = 0.0;
};

}  // namespace vorn::save
