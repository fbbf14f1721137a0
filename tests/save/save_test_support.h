/*
 * Gives save tests a tiny game to work on: two boards in a scene, handlers that copy the boards'
 * values to and from save data, and a fixture that wires both to the save manager. Setup registers
 * the handlers, writes their order to a config file and puts in the clock and the recording
 * client, all before the boot runs the initialisers and loads the field. Building the field points
 * the fixture at the new boards, so tests can change a board and then compare it with the local
 * store. Some counters are static and live longer than one test, so setup zeroes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application_event_broadcaster.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "engine/implementation_registry.h"
#include "engine/resources.h"
#include "online/authentication_controller.h"
#include "online/playfab_service.h"
#include "platform/launch_settings.h"
#include "platform/preferences_store.h"
#include "support/recording_playfab_client.h"
#include "save/save_clock.h"
#include "save/save_data.h"
#include "save/save_handler_brimvale.h"
#include "save/save_manager.h"
#include "support/test_world.h"

namespace save_tests {

using vorn::save::SaveData;

// ---- a small game of the tests' own ----

// The field scene's state that the handlers save: a purse and a row of slots.
class CounterBoard : public engine::Component {
 public:
  double gold = 0.0;
  int level = 0;
};

class SlotBoard : public engine::Component {
 public:
  static constexpr int Count = 12;
  std::array<double, Count> values{};
};

class SaveDataCounter : public SaveData<SaveDataCounter> {
 public:
  double gold = 0.0;
  int level = 0;

  // The base class's fields go through the same visitor first; without that call the record's
  // shared fields would be left out whenever this type is visited.
  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("gold", gold);
    v("level", level);
  }
};

// Gold is a counter merged three ways; the level takes the larger copy.
class SaveHandlerCounter : public vorn::save::SaveHandlerBrimvale<SaveDataCounter> {
 public:
  static constexpr const char* Key = "CounterSaveData";
  static inline int resolutions = 0;

  std::string DataKey() const override { return Key; }

  using SaveHandler::CompareDeclaredFields;
  using SaveHandler::GetMergedValue;

 protected:
  // A fresh save starts with 300 gold, which differs from the board's own 0.0, so a test can tell
  // applied defaults from an untouched board.
  std::optional<SaveDataCounter> DefaultData() override {
    SaveDataCounter defaults;
    defaults.gold = 300.0;
    return defaults;
  }
  void OnSceneLoaded() override { board_ = GetSceneComponent<CounterBoard>(); }
  // The board lookup from the scene load decides this. The apply and read methods below use the
  // board without a check of their own, so they rely on this answer being true.
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(board_); }
  void ApplyDataToGameState(const SaveDataCounter& data) override {
    board_->gold = data.gold;
    board_->level = data.level;
  }
  SaveDataCounter GetSaveDataFromGameState() override {
    SaveDataCounter data;
    data.gold = board_->gold;
    data.level = board_->level;
    return data;
  }
  SaveDataCounter ResolveDataDesynchronization(
      const vorn::save::SaveDataDesynchronizedInfo<SaveDataCounter>& info) override {
    // Counts each conflict this handler is asked to settle, so a test can tell a real merge from a
    // plain load.
    ++resolutions;
    SaveDataCounter merged = info.LocalSaveData;
    // Starting from the local copy keeps its other fields; only gold and level are replaced. Gold
    // needs the base as well as both copies, while the level needs no base: local 3 and remote 5
    // give 5.
    merged.gold = GetMergedValue(info.LocalSaveData.gold, info.RemoteSaveData.gold, info.BaseRemoteData.gold, false);
    merged.level = std::max(info.LocalSaveData.level, info.RemoteSaveData.level);
    return merged;
  }
  void AddToReadableAccountInfo(const SaveDataCounter& data,
                                vorn::online_services::ReadableAccountInfo& info) override {
    // Rounds to the nearest whole number before writing it as text: 299.6 becomes "300", where a
    // bare cast would cut it to 299.
    info.Set("Gold", std::to_string(static_cast<long long>(std::llround(data.gold))));
  }

  vorn::save::LegacySaveDataKeys LegacySaveDataKeys() const override { return {{"coins", "level"}}; }
  SaveDataCounter GetDataFromLegacyLoad(const vorn::save::LoadDataWrapper& loaded) override {
    SaveDataCounter data;
    // A missing old key falls back to 0 gold and level 1, not to the 300 gold of the defaults, so
    // the two starting points can be told apart.
    data.gold = loaded.LoadData<double>("coins", 0.0);
    data.level = loaded.LoadData<int>("level", 1);
    return data;
  }

 private:
  engine::Ref<CounterBoard> board_;
};

class SaveDataSlot : public SaveData<SaveDataSlot> {
 public:
  double value = 0.0;

  template <class V>
  void Fields(V& v) {
    SaveData::Fields(v);
    v("value", value);
  }
};

// One handler per slot of the board, keyed "Slot<N>SaveData".
class SaveHandlerSlot : public vorn::save::SaveHandler<SaveDataSlot> {
 public:
  // The index goes straight into the board's array, so it must lie from 0 to 11. It also makes the
  // key, which keeps each slot's record apart: index 3 stores under "Slot3SaveData".
  explicit SaveHandlerSlot(int index) : index_(index) {}
  std::string DataKey() const override { return KeyOf(index_); }
  static std::string KeyOf(int index) { return "Slot" + std::to_string(index) + "SaveData"; }

 protected:
  void OnSceneLoaded() override { board_ = GetSceneComponent<SlotBoard>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(board_); }
  void ApplyDataToGameState(const SaveDataSlot& data) override { board_->values[index_] = data.value; }
  SaveDataSlot GetSaveDataFromGameState() override {
    SaveDataSlot data;
    data.value = board_->values[index_];
    return data;
  }
  // Takes one side's record whole, without mixing values, unlike the counter's field by field
  // merge.
  SaveDataSlot ResolveDataDesynchronization(const vorn::save::SaveDataDesynchronizedInfo<SaveDataSlot>& info) override {
    return info.GetMostRecentSubmittedData();
  }

 private:
  int index_;
  engine::Ref<SlotBoard> board_;
};

// Counts the game's reactions to remote changes, next to the game's own.
class CountingGameStateHandler : public vorn::IRemoteSaveDataChangesGameStateHandler {
 public:
  static inline int calls = 0;
  void OnGameStateChangeDetected() override { ++calls; }
};

// A handler kind registered for one test's life.
class ScopedHandler {
 public:
  // The name is moved into the member first and the registry gets it from there, so the destructor
  // removes the same name that was added.
  ScopedHandler(std::string name, std::function<std::unique_ptr<vorn::save::ISaveHandler>()> create)
      : name_(std::move(name)) {
    engine::ImplementationRegistry<vorn::save::ISaveHandler>::Add(name_, std::move(create));
  }
  ~ScopedHandler() { engine::ImplementationRegistry<vorn::save::ISaveHandler>::Remove(name_); }
  // A copy would remove the same name a second time when it died, taking the registration away
  // from the object still holding it.
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  std::string name_;
};

// These names must match the ones setup registers, as the config file refers to handlers by name.
// The list holds the counter first, then "SaveHandlerSlot0" to "SaveHandlerSlot11", 13 names in
// all.
inline std::vector<std::string> TestHandlerOrder() {
  std::vector<std::string> names{"SaveHandlerCounter"};
  for (int i = 0; i < SlotBoard::Count; ++i) names.push_back("SaveHandlerSlot" + std::to_string(i));
  return names;
}

// ---- the fixture: the field scene (0) with both boards, an empty battle scene (1), the save
// manager started as at program load, the account on a recording backend ----
class SaveTest : public ::testing::Test {
 protected:
  using Manager = vorn::save::SaveManager;
  using Controller = vorn::online_services::AuthenticationController;

  void SetUp() override {
    SaveHandlerCounter::resolutions = 0;
    CountingGameStateHandler::calls = 0;
    handlers_.push_back(std::make_unique<ScopedHandler>(
        "SaveHandlerCounter", [] { return std::make_unique<SaveHandlerCounter>(); }));
    for (int i = 0; i < SlotBoard::Count; ++i)
      handlers_.push_back(std::make_unique<ScopedHandler>(
          "SaveHandlerSlot" + std::to_string(i), [i] { return std::make_unique<SaveHandlerSlot>(i); }));
    WriteOrder(TestHandlerOrder());
    // The lambda reads the fixture's time at every call, so a test moves the clock simply by
    // assigning a new value to that member.
    vorn::save::SaveClock::SetSource([this] { return now; });

    // Runs at every load of scene 0. The board pointers are replaced each time, so a pointer a
    // test copied before a scene change must not be used after it.
    world.RegisterScene(0, "Field", [this](engine::Scene&) {
      ++fieldBuilds;
      auto* boards = engine::CreateGameObject("Boards");
      counter = &boards->AddComponent<CounterBoard>();
      slots = &boards->AddComponent<SlotBoard>();
    });
    world.RegisterScene(1, "Battle", [](engine::Scene&) { engine::CreateGameObject("Arena"); });

    platform::LaunchSettings::Current().platform = "desktop";
    client = std::make_shared<RecordingPlayFabClient>();
    vorn::online_services::PlayFabService::SetClient(client);
  }

  // Takes back the assets root that writing the order set, so the next test does not look in this
  // test's data folder.
  void TearDown() override { engine::Resources::SetAssetsRoot({}); }

  // The program's start: initialisers in their order, then the first scene.
  void Boot() {
    vorn::SceneLoader::Initialize();
    brimvale::ApplicationEventBroadcaster::Initialize();
    Manager::Initialize();
    Controller::Initialize();
    world.LoadScene(0);
  }

  // Calling this again before the boot replaces the order. The names A and B give
  // {"saveHandlerTypesOrder":["A","B"]}; names are not escaped, so they must hold no quotes or
  // backslashes.
  void WriteOrder(const std::vector<std::string>& names) {
    const auto root = world.dataDir() / "assets";
    std::filesystem::create_directories(root / "config");
    std::string text = "{\"saveHandlerTypesOrder\":[";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ",\"" : "\"") + names[i] + "\"";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the assets root points at it.
    std::ofstream(root / "config" / "SaveOrderSettings.json") << text << "]}";
    engine::Resources::SetAssetsRoot(root);
  }

  // The callback writes to a local variable, so the answer has to arrive within the frames stepped
  // here, before this method returns.
  void SignIn() {
    bool done = false;
    Controller::AuthenticatePrimary([&] { done = true; }, nullptr, false);
    Settle();
    ASSERT_TRUE(done);
  }

  // Lets the backend's answers arrive.
  void Settle() { world.StepFrames(3); }

  static platform::PreferencesStore& Prefs() { return platform::PreferencesStore::Shared(); }
  static std::optional<std::string> Stored(const std::string& key) { return Prefs().Get(key); }
  // Reads the optional without a check, so the counter must already have been stored under its
  // key.
  static SaveDataCounter StoredCounter() {
    return vorn::serialization::Serializer::Deserialize<SaveDataCounter>(*Stored(SaveHandlerCounter::Key));
  }

  // Returns the first handler of the asked type, or null if there is none. For the slot type that
  // is whichever slot comes first in the manager's list, so other slots need a search by key.
  template <class H>
  static H* Handler() {
    for (const auto& handler : Manager::SaveHandlers())
      if (auto* h = dynamic_cast<H*>(handler.get())) return h;
    return nullptr;
  }

  // A record as another device would have uploaded it.
  static std::string RemoteCounter(double gold, int level, const std::string& deviceId, const std::string& playerId,
                                   double version, const std::optional<SaveDataCounter>& baseForThisDevice = {},
                                   const std::string& thisDevice = "") {
    // The history and version go in before the save hook, and the text is made last, so it holds
    // whatever the hook stamps on the record. A base is filed under this device's id; without a
    // base, that id is unused and the record gets no history.
    SaveDataCounter record;
    record.gold = gold;
    record.level = level;
    if (baseForThisDevice) {
      vorn::save::SaveDataHistory history;
      history.AddEntry(thisDevice, *baseForThisDevice);
      record.SetSaveDataHistory(history);
    }
    record.SetSaveVersion(version);
    record.OnBeforeSave(deviceId, playerId);
    return vorn::serialization::Serializer::Serialize(record);
  }

  platform::LocalDateTime now{2024, 5, 1, 12, 0, 0};
  // Members die in reverse order, so the handler registrations at the end are taken back while
  // this world still exists.
  testing_support::TestWorld world;
  std::shared_ptr<RecordingPlayFabClient> client;
  // Null until the field is first built, which happens in the boot and not in setup.
  CounterBoard* counter = nullptr;
  SlotBoard* slots = nullptr;
  int fieldBuilds = 0;

 private:
  std::vector<std::unique_ptr<ScopedHandler>> handlers_;
};

}  // namespace save_tests
