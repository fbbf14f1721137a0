/*
 * Drives saving and loading of the player's records between the game, the local store and the
 * remote store. Each named scene that becomes active rebuilds the stores and the handlers, applies
 * the stored records to the scene and only then lets saves through. From there a timer, a pause or
 * a quit runs a save pass, which writes the records locally in one batch and then uploads the
 * changed ones. Records coming back from the remote store are resolved by the handlers in a batch
 * of their own. All of it shares one static state, whose two block flags decide when local saves
 * and uploads may run.
 */
#include "save/save_manager.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "core/application_event_broadcaster.h"
#include "core/scene_loader.h"
#include "core/set_timer.h"
#include "core/startup_step.h"
#include "core/vorn_resources_helper.h"
#include "engine/engine.h"
#include "engine/implementation_registry.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "online/authentication_controller.h"
#include "online/screens/multiple_accounts_display.h"
#include "platform/preferences_recovery.h"
#include "platform/preferences_store.h"
#include "save/save_order_settings.h"
#include "save/unreadable_save_record.h"
#include "ui/windows/message_handler.h"

namespace vorn::save {

namespace {

using online_services::AuthenticationController;

// The single state behind the static methods. OnInitialize replaces the stores and handlers at
// each scene, while the timer, the subscriptions and the flags live on until ResetStatics.
struct ManagerState {
  std::unique_ptr<save::SaveControllerLocal> local;
  std::unique_ptr<save::SaveControllerRemote> remote;
  SaveManager::HandlerList handlers;
  // Runs parallel to handlers: entry i names handler i, so both lists must be filled, reordered
  // and cleared together.
  std::vector<std::string> handlerNames;
  std::vector<std::unique_ptr<IRemoteSaveDataChangesGameStateHandler>> gameStateHandlers;
  // 0 means not chosen yet; the set-up then puts in the default and otherwise keeps the chosen
  // value.
  int backupFrequencyInSeconds = 0;
  engine::Ref<general::SetTimer> backupTimer;
  bool isGettingRemoteData = false;
  // Lifted only at the end of RunSceneStartPass, once the stored records have been applied to the
  // scene.
  bool blockSaves = true;
  // Lifted only by OpenUploadsOnceStored, once the remote records have been dealt with here.
  bool blockRemoteSaves = true;
  bool firstSetUpDone = false;
  // What the last failed store write said, so each cause is logged once, not once per pass.
  std::string lastStoreFailure;
  std::vector<engine::Subscription> subscriptions;
};

ManagerState& S() {
  static ManagerState state;
  return state;
}

[[noreturn]] void FatalSetUpError(const std::string& message) {
  spdlog::critical(message);
  throw std::runtime_error(message);
}

// Fails the set-up both when no implementation is registered and when there are several, since
// neither case leaves a clear choice of store.
template <class Kind>
std::unique_ptr<Kind> CreateTheOneImplementation(const char* message) {
  if (engine::ImplementationRegistry<Kind>::Count() != 1) FatalSetUpError(message);
  return engine::ImplementationRegistry<Kind>::All().front().create();
}

constexpr const char* StoreNoticeTimerName = "SaveStoreNoticeTimer";
// After the toasts a scene shows as it opens.
constexpr float StoreNoticeDelaySeconds = 3.0f;
constexpr float StoreNoticeSeconds = 8.0f;

// A full disk fails at a different statement each pass; what it is counts, not where.
std::string FailureCause(const std::exception& error) {
  // Store errors are reduced to a fixed word, so two full-disk errors with different texts compare
  // equal. Other exceptions, and store errors of the kind Other, are compared by their full text.
  if (const auto* store = dynamic_cast<const platform::PreferencesError*>(&error)) {
    switch (store->cause()) {
      case platform::PreferencesFailure::Full: return "full";
      case platform::PreferencesFailure::Unwritable: return "unwritable";
      case platform::PreferencesFailure::Damaged: return "damaged";
      case platform::PreferencesFailure::Other: break;
    }
  }
  return error.what();
}

// Three passes failing with "full" log one line; a following "unwritable" logs another.
// ReportStoreWorks forgets the cause, so a later "full" is reported again.
void ReportStoreFailure(const char* what, const std::exception& error) {
  const std::string cause = FailureCause(error);
  if (cause == S().lastStoreFailure) return;
  S().lastStoreFailure = cause;
  spdlog::error("{}: {}", what, error.what());
  // Only these two causes are put before the player; the others go to the log alone.
  if (cause == "full" || cause == "unwritable")
    platform::PreferencesRecovery::Notify(
        std::string("Progress cannot be saved: ") +
        (cause == "full" ? "the disk is full" : "the data folder cannot be written") +
        ". You can keep playing; the game keeps trying to save.");
}

// Called after each batch that commits, so it stays silent unless a failure was reported before.
void ReportStoreWorks() {
  if (S().lastStoreFailure.empty()) return;
  S().lastStoreFailure.clear();
  spdlog::info("Saving works again");
}

// Depth first, with a parent's components ahead of its children's. The order matters because a
// handler looking for a component class takes the first match. An object that is not alive drops
// out with its whole subtree.
void CollectComponents(const engine::GameObject& object, ISaveHandler::SceneComponents& out) {
  if (!object.IsAlive()) return;
  for (const auto& component : object.components())
    if (component->IsAlive()) out.emplace_back(component.get());
  for (const auto& child : object.children()) CollectComponents(*child, out);
}

}  // namespace

save::SaveControllerLocal* SaveManager::SaveControllerLocal() { return S().local.get(); }
save::SaveControllerRemote* SaveManager::SaveControllerRemote() { return S().remote.get(); }
const SaveManager::HandlerList& SaveManager::SaveHandlers() { return S().handlers; }
const std::vector<std::string>& SaveManager::SaveHandlerTypeNames() { return S().handlerNames; }
int SaveManager::BackupFrequencyInSeconds() { return S().backupFrequencyInSeconds; }
general::SetTimer* SaveManager::BackupTimer() { return S().backupTimer.get(); }
bool SaveManager::IsGettingRemoteData() { return S().isGettingRemoteData; }
bool SaveManager::BlockSaves() { return S().blockSaves; }
bool SaveManager::BlockRemoteSaves() { return S().blockRemoteSaves; }
// Both conditions are needed: the active account must be the primary one, and its remote records
// must already have been taken in here.
bool SaveManager::AllowSaveUploads() {
  return AuthenticationController::PrimaryAccountIsActive() && !S().blockRemoteSaves;
}

// ---- set-up ----

void SaveManager::Initialize() {
  S().blockSaves = true;
  S().blockRemoteSaves = true;
  // Without an engine there are no scene events to listen to, so nothing is connected and the two
  // blocks stay on.
  if (!engine::Engine::Exists()) return;
  S().subscriptions.push_back(engine::SceneManager::activeSceneChanged().Connect(&SaveManager::OnActiveSceneChanged));
  S().subscriptions.push_back(SceneLoader::LoadedFirstValidSceneAction.Connect(&SaveManager::OnLoadedFirstValidScene));
}

void SaveManager::ResetStatics() {
  auto& state = S();
  state.subscriptions.clear();
  // The handlers go before the local store because they keep a plain pointer to it.
  state.handlers.clear();
  state.handlerNames.clear();
  state.gameStateHandlers.clear();
  state.local.reset();
  state.remote.reset();
  state.backupFrequencyInSeconds = 0;
  state.backupTimer.reset();
  state.isGettingRemoteData = false;
  state.blockSaves = true;
  state.blockRemoteSaves = true;
  state.firstSetUpDone = false;
  state.lastStoreFailure.clear();
}

void SaveManager::CreateSaveControllerLocal() {
  S().local = CreateTheOneImplementation<save::SaveControllerLocal>(OnlyOneLocalStoreMessage);
}

void SaveManager::CreateSaveControllerRemote() {
  S().remote = CreateTheOneImplementation<save::SaveControllerRemote>(OnlyOneRemoteStoreMessage);
}

// Puts the handlers in the configured order and drops those not named. With A, B and C registered
// and the order C, A, the list becomes C, A and B is destroyed. If the resource is missing or does
// not read, the handlers stay as registered.
void SaveManager::OrderSaveHandlers() {
  auto& state = S();
  if (!engine::Resources::LoadConfig(SaveOrderSettings::ResourceName)) return;
  SaveOrderSettings settings;
  try {
    settings = helper::VornResourcesHelper::LoadObject<SaveOrderSettings>();
  } catch (const serialization::SerializationError& error) {
    spdlog::error("{}; every save handler runs in the order found", error.what());
    return;
  }
  HandlerList ordered;
  std::vector<std::string> orderedNames;
  for (const auto& name : settings.saveHandlerTypesOrder) {
    for (std::size_t i = 0; i < state.handlers.size(); ++i) {
      // A handler already moved out leaves a null entry, so a name listed twice does not take the
      // same handler again. The entries still non-null after this loop are the ones the settings
      // leave out.
      if (state.handlers[i] && state.handlerNames[i] == name) {
        ordered.push_back(std::move(state.handlers[i]));
        orderedNames.push_back(name);
        break;
      }
    }
  }
  // Leaving a handler out is allowed, but it then keeps nothing: say which, once.
  for (std::size_t i = 0; i < state.handlers.size(); ++i)
    if (state.handlers[i] && !state.firstSetUpDone)
      spdlog::warn("{} does not name the save handler {}; its record is neither applied nor saved",
                   engine::Resources::ConfigPath(SaveOrderSettings::ResourceName).string(), state.handlerNames[i]);
  state.handlers = std::move(ordered);
  state.handlerNames = std::move(orderedNames);
}

// Runs at every named scene. The old handlers point to the previous local store until they are
// cleared below, so nothing may call them in between. New handlers start without a remembered
// upload, so those built on SaveHandler count their record as changed until an upload succeeds or
// a comparison is cached again.
void SaveManager::OnInitialize() {
  CreateSaveControllerLocal();
  CreateSaveControllerRemote();
  auto& state = S();
  state.handlers.clear();
  state.handlerNames.clear();
  for (const auto& entry : engine::ImplementationRegistry<ISaveHandler>::All()) {
    auto handler = entry.create();
    handler->SetSaveController(state.local.get());
    state.handlers.push_back(std::move(handler));
    state.handlerNames.push_back(entry.name);
  }
  // Must follow the filling of both lists and come before firstSetUpDone is set, as the warning
  // about unnamed handlers is given only in the first set-up.
  OrderSaveHandlers();
  state.gameStateHandlers = engine::ImplementationRegistry<IRemoteSaveDataChangesGameStateHandler>::CreateAll();
  if (state.gameStateHandlers.empty()) FatalSetUpError(MissingGameStateHandlerMessage);
  // What follows is done once per run of the statics. Repeating it at each scene would connect the
  // same methods again, and one pause would then start several save passes.
  if (state.firstSetUpDone) return;
  state.firstSetUpDone = true;
  if (state.backupFrequencyInSeconds == 0) state.backupFrequencyInSeconds = DefaultBackupFrequencyInSeconds;
  SceneLoader::EnableUnauthorizedSceneLoadErrors();
  state.subscriptions.push_back(SceneLoader::BeforeSceneLoadAction.Connect(&SaveManager::OnBeforeSceneLoad));
  state.subscriptions.push_back(
      AuthenticationController::RefreshedRemoteUserDataAction.Connect(&SaveManager::OnRefreshedRemoteUserData));
  state.subscriptions.push_back(
      AuthenticationController::MigratedToNewAccountAction.Connect(&SaveManager::OnMigratedToNewAccount));
  state.subscriptions.push_back(
      brimvale::ApplicationEventBroadcaster::ApplicationPauseAction.Connect(&SaveManager::OnApplicationPause));
  state.subscriptions.push_back(
      brimvale::ApplicationEventBroadcaster::ApplicationQuitAction.Connect(&SaveManager::OnApplicationQuit));
}

ISaveHandler::SceneComponents SaveManager::SceneComponentsOf(const engine::Scene& scene) {
  ISaveHandler::SceneComponents components;
  for (const auto& root : scene.rootObjects()) CollectComponents(*root, components);
  return components;
}

void SaveManager::OnActiveSceneChanged(engine::Scene& scene) {
  // A scene without a name is passed over entirely: the stores and handlers of the previous scene
  // stay in place.
  if (scene.name().empty()) return;
  OnInitialize();
  RunSceneStartPass(scene);
}

void SaveManager::RunSceneStartPass(engine::Scene& scene) {
  const auto components = SceneComponentsOf(scene);
  for (std::size_t i = 0; i < S().handlers.size(); ++i) {
    const auto& handler = S().handlers[i];
    // The components have to arrive first, because the handler may need them to tell whether it
    // can reach the game state and to apply the record to it.
    handler->OnSceneLoaded(components);
    // A store that cannot be read now leaves this record's manager as it starts.
    try {
      handler->UpdateGameStateFromSave();
    } catch (const platform::PreferencesError& error) {
      spdlog::error("The stored record of {} cannot be read now: {}", S().handlerNames[i], error.what());
    }
  }
  // Only now do the managers hold the stored progress. A save pass let in earlier could write
  // their starting values over the records.
  S().blockSaves = false;
  // After the scene's first frames, when its message toasts are ready.
  general::SetTimer::StartTimer(StoreNoticeDelaySeconds, &SaveManager::ShowStoreNotice, StoreNoticeTimerName, false);
}

// Called some seconds after a scene starts and at the end of each local save pass, so a failure
// reported in that pass can be shown at once. A notice that cannot be shown yet is handed back
// instead of being lost.
void SaveManager::ShowStoreNotice() {
  auto* local = S().local.get();
  if (!local) return;
  auto notice = local->TakeNotice();
  if (!notice) return;
  auto* messages = brimvale::MessageHandler::instance();
  if (messages && messages->MessagesEnabled()) {
    messages->ShowMessageOnTop(*notice, StoreNoticeSeconds);
    spdlog::info("Told the player: {}", *notice);
  } else {
    platform::PreferencesRecovery::Notify(std::move(*notice));  // for the next scene that can show it
  }
}

// ---- saving ----

void SaveManager::OnLoadedFirstValidScene() {
  auto* timer = general::SetTimer::CreateTimerInScene(BackupTimerName, true);
  S().backupTimer = timer;
  S().subscriptions.push_back(timer->TimerCompleteAction.Connect(&SaveManager::OnBackupTimerComplete));
  if (S().backupFrequencyInSeconds == 0) S().backupFrequencyInSeconds = DefaultBackupFrequencyInSeconds;
  // Going through the setter gives the new timer its duration and starts it, even though the value
  // itself does not change.
  SetBackupFrequencyInSeconds(S().backupFrequencyInSeconds);
}

// May be called before the timer exists: the value is kept and OnLoadedFirstValidScene applies it.
// A running timer is stopped first and started again with the new duration.
void SaveManager::SetBackupFrequencyInSeconds(int seconds) {
  S().backupFrequencyInSeconds = seconds;
  auto* timer = S().backupTimer.get();
  if (!timer) return;
  timer->ActivateTimer(false);
  timer->SetTimerDuration(static_cast<float>(seconds));
  timer->ActivateTimer(true);
}

void SaveManager::RestartBackupTimer() {
  if (auto* timer = S().backupTimer.get()) timer->ActivateTimer(true);
}

void SaveManager::OnBackupTimerComplete() { ProcessSave(true); }

void SaveManager::ProcessSave(bool saveToRemote) {
  // While blocked, the pass does nothing at all: no local write, no timer restart, no upload.
  if (S().blockSaves) return;
  const bool saved = SaveLocally();
  RestartBackupTimer();
  // Uploads read their texts from the local store, so after a failed local write there is nothing
  // new to send.
  if (!saved || !saveToRemote || !AllowSaveUploads()) return;
  UploadChangedRecords();
}

// Every record of one pass lands together: a failure part-way leaves the previous pass's records,
// and the next pass tries again.
bool SaveManager::SaveLocally() {
  auto& local = *S().local;
  bool saved = false;
  try {
    local.TryToPersist();
    // The batch must be open before the first handler saves. If one of them throws, Commit is
    // skipped and none of the records already handed over is kept.
    LocalSaveBatch batch(local);
    for (const auto& handler : S().handlers) handler->SaveGameState();
    batch.Commit();
    saved = true;
    // Only after Commit, since the commit itself can be the write that fails.
    ReportStoreWorks();
  } catch (const std::exception& error) {
    ReportStoreFailure("Saving failed; nothing of this save was stored", error);
  }
  ShowStoreNotice();
  return saved;
}

// Sends the changed records in groups of at most the store's entry limit. With a limit of 10 and
// 23 changed records, the groups hold 10, 10 and 3.
void SaveManager::UploadChangedRecords() {
  auto& state = S();
  const auto limit = static_cast<std::size_t>(state.remote->UploadEntryLimit());
  std::vector<RemoteUserSerializedData::Entries> chunks;
  std::size_t index = 0;
  for (const auto& handler : state.handlers) {
    if (index == chunks.size()) chunks.emplace_back();
    std::string text;
    // The cheaper exit comes first: an unchanged record is never serialized. A handler with
    // nothing stored adds no entry either.
    if (handler->HasDataChangedSinceLastSucccessfulUpload() && handler->TryGetSerializedDataFromSave(text))
      chunks[index][handler->DataKey()] = std::move(text);
    if (chunks[index].size() == limit) ++index;
  }
  for (auto& chunk : chunks) {
    // A group is opened before it is known whether any further record has changed, so the last one
    // can be empty, for example when the tenth of ten changed records is followed by unchanged
    // ones.
    if (chunk.empty()) continue;
    // Shared with the success callback, which may run after this method has returned. If the
    // upload fails nothing is cached, so the records still count as changed and go up again in a
    // later pass.
    auto data = std::make_shared<const RemoteUserSerializedData>(std::move(chunk));
    state.remote->SaveSerializedData(
        *data,
        [data] {
          // The handlers are looked up when the answer arrives, because a scene change may have
          // replaced them by then. Each one picks out its own key.
          for (const auto& handler : S().handlers) handler->CacheLastSuccessfulUpload(*data);
        },
        nullptr);
  }
}

void SaveManager::OnBeforeSceneLoad() {
  // Has to come before the block below, which would make ProcessSave return at once. The block
  // then holds through the scene change until the next scene start pass.
  ProcessSave(false);
  S().blockSaves = true;
}

void SaveManager::OnApplicationPause(bool paused) {
  // Leaving the foreground may be the last chance to save, so records are also uploaded. On return
  // the remote records are fetched again, as another device may have changed them meanwhile.
  if (paused)
    ProcessSave(true);
  else
    GetAllRemoteData();
}

void SaveManager::OnApplicationQuit() { ProcessSave(true); }

// ---- remote data ----

void SaveManager::GetAllRemoteData() {
  auto& state = S();
  // Only one fetch at a time; a second request relies on the answer to the first.
  if (state.isGettingRemoteData) return;
  // Set before the sign-in check, so that uploads also stay closed when no fetch can be started.
  state.blockRemoteSaves = true;
  if (!AuthenticationController::IsAuthenticated() || !state.remote) return;
  state.isGettingRemoteData = true;
  state.remote->LoadAllSerializedData(
      [](const RemoteUserSerializedData& data) {
        // Cleared before the records are resolved: if storing them fails, a new fetch is
        // scheduled, and it would return at once with the flag still set.
        S().isGettingRemoteData = false;
        OpenUploadsOnceStored(ResolveRemoteData(data, RemoteDataAuthoritativeState::NonAuthoritative));
      },
      [] {
        S().isGettingRemoteData = false;
        RetryGetAllRemoteData();
      });
}

// Reached both when a fetch fails and when fetched records could not be stored locally.
void SaveManager::RetryGetAllRemoteData() {
  general::SetTimer::StartTimer(RetryGetRemoteDataSeconds, &SaveManager::GetAllRemoteData,
                                RetryGetRemoteDataTimerName, true);
}

// Uploading before the account's records are stored here would replace them with this
// device's older ones; until then uploads wait and the records are fetched again.
void SaveManager::OpenUploadsOnceStored(bool stored) {
  S().blockRemoteSaves = !stored;
  if (!stored) RetryGetAllRemoteData();
}

void SaveManager::OnRefreshedRemoteUserData(const RemoteUserSerializedData& data) {
  OpenUploadsOnceStored(ResolveRemoteData(data, RemoteDataAuthoritativeState::NonAuthoritative));
}

void SaveManager::OnMigratedToNewAccount(const RemoteUserSerializedData& data) {
  // Authoritative makes the new account's records replace the local ones instead of merging with
  // them, except where a handler recognises a return to this device's own account.
  OpenUploadsOnceStored(ResolveRemoteData(data, RemoteDataAuthoritativeState::Authoritative));
}

// Returns false only when storing fails, which keeps uploads closed and schedules another fetch. A
// record that does not read is skipped and does not count as a failure.
bool SaveManager::ResolveRemoteData(const RemoteUserSerializedData& data, RemoteDataAuthoritativeState state) {
  // There is nothing to store in this case, so the answer is true. Uploads are still held back for
  // a non-primary account by AllowSaveUploads.
  if (!AuthenticationController::PrimaryAccountIsActive() || !S().local) return true;
  bool gameStateChanged = false;
  try {
    LocalSaveBatch batch(*S().local);
    const auto& names = S().handlerNames;
    for (std::size_t i = 0; i < S().handlers.size(); ++i) {
      // One record that does not read must not keep the others from arriving.
      try {
        if (S().handlers[i]->OnReceivedSerializedDataFromRemote(data, state) ==
            ImportSaveDataComparisonResult::GameStateHasChanged)
          gameStateChanged = true;
      } catch (const serialization::SerializationError& error) {
        spdlog::error("Remote save record of {} cannot be read and is ignored: {}", names[i], error.what());
      }
    }
    // Reached even if some records were skipped as unreadable; any other exception leaves the loop
    // and nothing is committed.
    batch.Commit();
    ReportStoreWorks();
  } catch (const std::exception& error) {
    // The records stay as they were; the next fetch brings the remote ones again.
    ReportStoreFailure("Storing the records from the remote store failed; nothing of them was stored", error);
    return false;
  }
  // Only after the commit, so that whatever reloads the game finds the new records in the store.
  if (gameStateChanged) HandleGameStateChange();
  return true;
}

void SaveManager::HandleGameStateChange() {
  // The running managers still hold the old progress, and a save now would write it over the
  // records just stored. Saves resume with the next scene start pass, which applies the new ones.
  S().blockSaves = true;
  for (const auto& handler : S().gameStateHandlers) handler->OnGameStateChangeDetected();
}

online_services::ReadableAccountInfo SaveManager::CreateReadableAccountInfo(
    const RemoteUserSerializedData& remoteUserSerializedData) {
  online_services::ReadableAccountInfo info;
  // Each handler adds its part of the account's records. Nothing is stored or applied, so an
  // account can be looked at without switching to it.
  for (const auto& handler : S().handlers) handler->DeserializeAndAddToReadableAccountInfo(remoteUserSerializedData, info);
  return info;
}

// ---- deletion ----

std::vector<std::string> SaveManager::AllDataKeys() {
  std::vector<std::string> keys;
  for (const auto& handler : S().handlers) keys.push_back(handler->DataKey());
  return keys;
}

// The records and the copies of them set aside as unreadable; nothing else of the store (the
// sign-in's own key, the clock) belongs to the player's progress.
std::vector<std::string> SaveManager::LocalDataKeys() {
  std::vector<std::string> keys = AllDataKeys();
  if (!S().local) return keys;
  // A separate copy, because keys grows in the loop below and a range loop over it would be left
  // with invalid iterators.
  const std::vector<std::string> handlerKeys = keys;
  for (const auto& stored : S().local->AllKeys())
    for (const auto& key : handlerKeys)
      if (UnreadableSaveRecord::IsSetAsideCopyOf(stored, key)) {
        // Stop at the first match so that a stored key is listed once even if it fits several
        // handlers' keys.
        keys.push_back(stored);
        break;
      }
  return keys;
}

void SaveManager::DeleteLocalData() {
  if (S().local) S().local->DeleteAllData(LocalDataKeys());
}

void SaveManager::DeleteLocalAndRemoteSavedData(std::function<void()> onComplete, std::function<void()> onFail) {
  const auto keys = AllDataKeys();
  // Keeps a timer or pause save from writing the records again while the remote deletion is under
  // way.
  S().blockSaves = true;
  if (!S().remote) {
    // Without a remote store nothing is deleted, not even locally.
    if (onFail) onFail();
    return;
  }
  S().remote->DeleteAllData(
      keys,
      [onComplete = std::move(onComplete)] {
        // The local records go only after the remote ones are gone, so a failed remote deletion
        // leaves them intact. The local keys are gathered at this point to include copies set
        // aside in the meantime.
        if (S().local) S().local->DeleteAllData(LocalDataKeys());
        if (onComplete) onComplete();
        HandleGameStateChange();
      },
      [onFail = std::move(onFail)] {
        if (onFail) onFail();
      });
}

}  // namespace vorn::save

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::SaveManager, "SaveManager", [] { vorn::save::SaveManager::Initialize(); })
ENGINE_STATIC_RESET("SaveManager", [] { vorn::save::SaveManager::ResetStatics(); })

// The accounts screen reads a stored account through the handlers. Set when the program loads,
// so a screen built without the start-up steps (a tool, a test) reads the same way.
namespace {
// The comma expression stores the function pointer and then yields true; the constant exists only
// so that the assignment runs during static initialization.
[[maybe_unused]] const bool kAccountInfoReaderSet =
    (vorn::online_services::MultipleAccountsDisplay::readAccountInfo = &vorn::save::SaveManager::CreateReadableAccountInfo,
     true);
}
