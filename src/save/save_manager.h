#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/remote_user_serialized_data.h"
#include "save/i_remote_save_data_changes_game_state_handler.h"
#include "save/i_save_handler.h"
#include "online/readable_account_info.h"
#include "save/remote_data_authoritative_state.h"
#include "save/save_controller_local.h"
#include "save/save_controller_remote.h"

namespace engine {
class Scene;
}
namespace vorn::general {
class SetTimer;
}

namespace vorn::save {

// Drives every save handler: applies the stored records when a scene starts, writes them on a
// timer, on pause, on quit and before a scene change, uploads the changed ones and merges
// records that arrive from the remote store.
class SaveManager {
 public:
  using HandlerList = std::vector<std::unique_ptr<ISaveHandler>>;
  using RemoteUserSerializedData = online_services::RemoteUserSerializedData;

  static constexpr int DefaultBackupFrequencyInSeconds = 60;
  static constexpr const char* BackupTimerName = "SaveManagerBackupTimer";
  static constexpr const char* RetryGetRemoteDataTimerName = "RetryGetRemoteDataTimer";
  static constexpr float RetryGetRemoteDataSeconds = 10.0f;
  static constexpr const char* OnlyOneLocalStoreMessage = "Only one type of SaveControllerLocal allowed in Assembly";
  static constexpr const char* OnlyOneRemoteStoreMessage = "Only one type of SaveControllerRemote allowed in Assembly";
  static constexpr const char* MissingGameStateHandlerMessage =
      "You need to implement an IRemoteSaveDataChangesGameStateHandler to handle what happens when remote data "
      "changes the game state whilst the user is playing (eg. could reload the first scene)";

  static save::SaveControllerLocal* SaveControllerLocal();
  static save::SaveControllerRemote* SaveControllerRemote();
  static const HandlerList& SaveHandlers();
  // The registered class names of SaveHandlers, in the same order.
  static const std::vector<std::string>& SaveHandlerTypeNames();
  static int BackupFrequencyInSeconds();
  static general::SetTimer* BackupTimer();
  static bool IsGettingRemoteData();
  static bool BlockSaves();
  static bool BlockRemoteSaves();
  static bool AllowSaveUploads();

  static void ProcessSave(bool saveToRemote);
  static void SetBackupFrequencyInSeconds(int seconds);
  static void DeleteLocalData();
  static void DeleteLocalAndRemoteSavedData(std::function<void()> onComplete, std::function<void()> onFail);
  static online_services::ReadableAccountInfo CreateReadableAccountInfo(
      const RemoteUserSerializedData& remoteUserSerializedData);
  static void GetAllRemoteData();
  // False when the store failed: nothing of the data was stored.
  static bool ResolveRemoteData(const RemoteUserSerializedData& data, RemoteDataAuthoritativeState state);
  static void HandleGameStateChange();
  // Every live component of the scene, in hierarchy order: what the handlers search.
  static ISaveHandler::SceneComponents SceneComponentsOf(const engine::Scene& scene);

  // Set-up, run at the start of every scene.
  static void OnInitialize();
  static void CreateSaveControllerLocal();
  static void CreateSaveControllerRemote();
  static void OrderSaveHandlers();

  // At program load: listens for scene starts and the first valid scene.
  static void Initialize();
  static void ResetStatics();

 private:
  static void OnActiveSceneChanged(engine::Scene& scene);
  static void RunSceneStartPass(engine::Scene& scene);
  static void OnLoadedFirstValidScene();
  static void OnBeforeSceneLoad();
  static void OnRefreshedRemoteUserData(const RemoteUserSerializedData& data);
  static void OnMigratedToNewAccount(const RemoteUserSerializedData& data);
  static void OnApplicationPause(bool paused);
  static void OnApplicationQuit();
  static void OnBackupTimerComplete();
  static void ShowStoreNotice();
  static void RetryGetAllRemoteData();
  static void OpenUploadsOnceStored(bool stored);
  static void RestartBackupTimer();
  static bool SaveLocally();
  static void UploadChangedRecords();
  static std::vector<std::string> AllDataKeys();
  static std::vector<std::string> LocalDataKeys();
};

}  // namespace vorn::save
