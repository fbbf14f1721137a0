/*
 * Defines what the save manager can ask of a record's handler without knowing the record's type.
 * Data crosses this boundary as serialized text or as a SaveDataEnvelope, which lets handlers for
 * different records be driven alike. The calls cover the scene, the local save, the remote store
 * and the readable account summary.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "online/remote_user_serialized_data.h"
#include "save/import_save_data_comparison_result.h"
#include "online/readable_account_info.h"
#include "save/remote_data_authoritative_state.h"
#include "save/save_data.h"
#include "save/save_data_export_options.h"

namespace vorn::save {

// A forward declaration is enough, as only a pointer to it is used here.
class SaveControllerLocal;

// One save record's handler, as the save manager drives it. Concrete handlers register
// themselves: REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerResources).
class ISaveHandler {
 public:
  using SceneComponents = std::vector<engine::Ref<engine::Component>>;
  using RemoteUserSerializedData = online_services::RemoteUserSerializedData;

  // Virtual so that a handler can be deleted through this interface.
  virtual ~ISaveHandler() = default;

  // Identifies the record, so two handlers must not return the same key.
  virtual std::string DataKey() const = 0;
  virtual void ResetSaveToDefault() = 0;
  virtual bool HasSave() = 0;
  virtual bool HasDataChangedSinceLastSucccessfulUpload() = 0;
  virtual void SetSaveController(SaveControllerLocal* saveControllerLocal) = 0;
  // Concrete handlers pick up their game objects when a scene loads, and need them before state
  // can be applied or captured.
  virtual void OnSceneLoaded(const SceneComponents& sceneComponents) = 0;
  virtual void UpdateGameStateFromSave() = 0;
  // The result tells the caller whether the import changed the running game.
  virtual ImportSaveDataComparisonResult OnReceivedSerializedDataFromRemote(
      const RemoteUserSerializedData& remoteUserSerializedData, RemoteDataAuthoritativeState authoritativeState) = 0;
  virtual void CacheLastSuccessfulUpload(const RemoteUserSerializedData& remoteUserSerializedData) = 0;
  virtual void DeserializeAndAddToReadableAccountInfo(const RemoteUserSerializedData& remoteUserSerializedData,
                                                      online_services::ReadableAccountInfo& readableAccountInfo) = 0;
  virtual void SaveGameState() = 0;
  virtual bool TryGetSerializedDataFromSave(std::string& serializedData,
                                            const std::optional<SaveDataExportOptions>& saveDataExportOptions) = 0;
  // Shorthand for an export without options. A class that overrides the two-argument form hides
  // this one by name, so call it through ISaveHandler or add a using-declaration.
  bool TryGetSerializedDataFromSave(std::string& serializedData) {
    return TryGetSerializedDataFromSave(serializedData, std::nullopt);
  }
  // On success the caller owns the envelope through the unique_ptr.
  virtual bool TryGetDeserializedDataFromSave(std::unique_ptr<SaveDataEnvelope>& deserializedData) = 0;
  // Whether a text reads as this handler's record; when not, `error` says why.
  virtual bool CanReadSerializedData(const std::string& serializedData, std::string& error) = 0;
};

}  // namespace vorn::save
