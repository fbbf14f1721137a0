/*
 * Plays one start of the game on a simulated phone, with its calls to the backend counted so that
 * tests can wait for silence. The constructor prepares the world, launch settings, client and
 * scene watcher; Boot then starts the game. WaitForSignIn, Settle and Quit all advance frames
 * through PumpUntil and end with the same quiet check. Snapshots of each scene start gather in
 * sceneStarts_ through the watcher, which the engine calls before updates.
 */
#include "e2e/device_run.h"


#include "engine/engine.h"
#include "engine/engine_module.h"
#include "online/authentication_controller.h"
#include "online/playfab_service.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "platform/main_thread_pump.h"
#include "platform/playfab_client.h"
#include "platform/preferences_store.h"
#include "platform/tamper_resistant_clock.h"
#include "save/save_manager.h"

namespace testing_support {

using vorn::online_services::AuthenticationController;
using vorn::save::SaveManager;

// Takes the snapshot at the first frame after a scene start, before any object has updated.
class DeviceRun::SceneStartWatcher : public engine::EngineModule {
 public:
  explicit SceneStartWatcher(std::vector<GameSnapshot>& out) : out_(out) {}
  void SceneStarted() { pending_ = true; }
  // The scene change only sets a flag, and the snapshot waits for the next frame. Two scene starts
  // before one frame therefore give a single snapshot.
  void BeforeUpdate() override {
    if (!pending_) return;
    pending_ = false;
    out_.push_back(GameSnapshot::OfRunningGame());
  }

 private:
  std::vector<GameSnapshot>& out_;
  bool pending_ = false;
};

DeviceRun::DeviceRun(std::filesystem::path dataDir, Options options)
    : dataDir_(std::move(dataDir)), options_(std::move(options)) {
  world_ = std::make_unique<TestWorld>(options_.seed, dataDir_);
  platform::DataDirectory::Set(dataDir_);
  auto& launch = platform::LaunchSettings::Current();
  // The client below takes its settings from these launch values, so they must be filled in before
  // it is built.
  launch.backendUrl = options_.backendUrl;
  launch.platform = "android";
  launch.googleUser = options_.googleUser;
  launch.headless = true;
  client_ = std::make_shared<CountingPlayFabClient>(
      std::make_shared<platform::PlayFabClient>(platform::PlayFabClientSettings::FromLaunchSettings()));
  // The counting client has to be in place before Boot, or sign-in calls would escape the count
  // that Settle relies on.
  vorn::online_services::PlayFabService::SetClient(client_);
  if (options_.frozenClock) {
    platform::TamperResistantClock::Sources still;
    still.wallSeconds = [] { return 1'800'000'000.0; };
    still.monotonicSeconds = [] { return 1000.0; };
    still.bootId = [] { return std::string("still"); };
    platform::TamperResistantClock::SetShared(
        std::make_unique<platform::TamperResistantClock>(still, &platform::PreferencesStore::Shared()));
  }
  watcher_ = std::make_unique<SceneStartWatcher>(sceneStarts_);
  world_->engine().AddModule(watcher_.get());
  sceneChanged_ = engine::SceneManager::activeSceneChanged().Connect([this](engine::Scene&) { watcher_->SceneStarted(); });
}

DeviceRun::~DeviceRun() {
  // The subscription goes first because its callback uses watcher_. The module is then removed
  // while the engine still exists, and the world is destroyed before the members would be: in
  // their reverse order watcher_ would go before world_.
  sceneChanged_ = {};
  if (world_) world_->engine().RemoveModule(watcher_.get());
  world_.reset();
}

std::optional<nlohmann::json> DeviceRun::StoredRecord(const std::string& dataKey) const {
  const auto text = platform::PreferencesStore::Shared().Get(dataKey);
  if (!text) return std::nullopt;
  // A missing key gives nullopt, whereas stored text that is not valid JSON makes parse throw.
  return nlohmann::json::parse(*text);
}

std::vector<std::string> DeviceRun::StoredKeys(const std::vector<std::string>& candidates) const {
  std::vector<std::string> stored;
  for (const auto& key : candidates)
    if (platform::PreferencesStore::Shared().Has(key)) stored.push_back(key);
  return stored;
}

void DeviceRun::Boot() { world_->BootGame(); }

bool DeviceRun::WaitForSignIn(std::chrono::seconds limit) {
  const bool signedIn = PumpUntil(
      *world_,
      [] {
        return AuthenticationController::IsAuthenticated() && AuthenticationController::PrimaryAccountIsActive() &&
               !SaveManager::BlockRemoteSaves();
      },
      limit);
  // The limit applies to each wait separately, so with the default of 60 seconds this can take up
  // to 120. If sign-in fails, the second wait is skipped.
  return signedIn && Settle(limit);
}

bool DeviceRun::Settle(std::chrono::seconds limit) {
  // Quiet for half a second: long enough for a reload or a queued call to show itself.
  constexpr int kQuietFrames = 30;
  // Idle frames must follow one another: after 29 of them a single busy frame puts the count back
  // to 0, and another 30 are needed.
  int quiet = 0;
  return PumpUntil(
      *world_,
      [&] {
        const bool idle = client_->Pending() == 0 && !AuthenticationController::IsAuthenticating() &&
                          !SaveManager::BlockSaves() && !SaveManager::IsGettingRemoteData();
        quiet = idle ? quiet + 1 : 0;
        return quiet >= kQuietFrames;
      },
      limit);
}

bool DeviceRun::Quit() {
  // The world stays alive after the broadcast, so frames can still run and deliver the answers to
  // calls made while quitting.
  world_->engine().BroadcastApplicationQuit();
  return Settle();
}

std::string DeviceRun::Log() const {
  std::string out;
  for (const auto& line : world_->LogLines()) out += line + "\n";
  return out;
}

}  // namespace testing_support
