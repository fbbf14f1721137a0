/*
 * Times SaveManager::ProcessSave over fifteen registered save handlers whose record sizes come
 * from a shape table. SaveFixture builds a small game in a temporary directory: it registers the
 * handlers, writes their order as JSON, starts the engine and the save services with a recording
 * client, and merges in one record per handler under a second device id. Run then raises the one
 * gold value that feeds the records, times a save pass, and steps the engine with the clock
 * stopped. The registry and services are reached through static calls, so one fixture must be gone
 * before the next is built.
 */
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/recording_playfab_client.h"
#include "core/application_event_broadcaster.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "engine/implementation_registry.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "online/authentication_controller.h"
#include "online/playfab_service.h"
#include "platform/data_directory.h"
#include "platform/launch_settings.h"
#include "save/save_handler.h"
#include "save/save_manager.h"

// One save pass of fifteen records into SQLite, each carrying the copies of two devices.
// Arg 0: local only; arg 1: with the upload of every record.
// Realistic mix: a few large records (the field, statistics, achievements), some lists, and
// many records of a few numbers, as the game's records are. Heavy: every record as large as
// the largest.
namespace {

constexpr int kRecords = 15;

// Element counts for one record's containers. A zero leaves that container empty, so a record of
// {0, 0, 0} still carries its gold value and the base class's fields.
struct RecordShape {
  int creatures;
  int stats;
  int achievements;
};
// The field, statistics, achievements, upgrades, trinket progress, equipped trinkets,
// consumables, then records of a number or two.
constexpr std::array<RecordShape, kRecords> kRealistic{{{20, 0, 0}, {0, 30, 0}, {0, 0, 24}, {0, 12, 0}, {12, 0, 0},
                                                        {4, 0, 0}, {0, 4, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0},
                                                        {0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}, {0, 0, 1}}};
constexpr RecordShape kHeavy{20, 30, 24};

struct CreatureEntry {
  int _node = 0;
  int _creatureId = 0;
  std::string _element;
  // Hands the members over by mutable reference, so a visitor can fill them as well as read them.
  template <class V>
  void Fields(V& v) {
    v("_node", _node);
    v("_creatureId", _creatureId);
    v("_element", _element);
  }
};

class SaveDataBench : public vorn::save::SaveData<SaveDataBench> {
 public:
  double gold = 0.0;
  std::vector<CreatureEntry> creatures;
  std::map<std::string, double> stats;
  std::map<std::string, std::vector<bool>> achievements;
  template <class V>
  void Fields(V& v) {
    // The base class's own fields go through the same visitor; without this call it would not see
    // them.
    SaveData::Fields(v);
    v("gold", gold);
    v("creatures", creatures);
    v("stats", stats);
    v("achievements", achievements);
  }
};

class BenchGame : public engine::Component {
 public:
  double gold = 1000.0;
};

class SaveHandlerBench : public vorn::save::SaveHandler<SaveDataBench> {
 public:
  SaveHandlerBench(int index, RecordShape shape) : index_(index), shape_(shape) {}
  std::string DataKey() const override { return "Bench" + std::to_string(index_) + "SaveData"; }

 protected:
  // Until this finds the component, game_ is empty and CanCurrentlyReadGameState answers false,
  // which guards the dereference in GetSaveDataFromGameState.
  void OnSceneLoaded() override { game_ = GetSceneComponent<BenchGame>(); }
  bool CanCurrentlyReadGameState() override { return static_cast<bool>(game_); }
  void ApplyDataToGameState(const SaveDataBench&) override {}
  SaveDataBench GetSaveDataFromGameState() override {
    SaveDataBench data;
    // The factor gives each handler a different amount: with gold at 1000, index 2 yields
    // 3000.125.
    data.gold = game_->gold * (index_ + 1) + 0.125;
    // Ids and elements follow from the index alone, so they repeat from pass to pass: entry 7 gets
    // id 3002 and "Fire".
    for (int i = 0; i < shape_.creatures; ++i)
      data.creatures.push_back({i, 1000 * (i % 4) + i % 5, i % 2 ? "Fire" : "Water"});
    for (int i = 0; i < shape_.stats; ++i) data.stats["Statistic" + std::to_string(i)] = game_->gold * 3.7 + i;
    for (int i = 0; i < shape_.achievements; ++i)
      data.achievements["Achievement" + std::to_string(i)] = {true, i % 2 == 0, false, false};
    return data;
  }
  SaveDataBench ResolveDataDesynchronization(const vorn::save::SaveDataDesynchronizedInfo<SaveDataBench>& i) override {
    return i.GetMostRecentSubmittedData();
  }

 private:
  int index_;
  RecordShape shape_;
  engine::Ref<BenchGame> game_;
};

class SaveFixture {
 public:
  explicit SaveFixture(bool heavy) {
    spdlog::set_level(spdlog::level::warn);
    dir_ = std::filesystem::temp_directory_path() / ("brimvale-save-bench-" + std::to_string(::getpid()));
    // A directory left behind under the same process id would otherwise bring old saves into the
    // run.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "assets" / "config");
    std::string order = "{\"saveHandlerTypesOrder\":[";
    for (int i = 0; i < kRecords; ++i) {
      const std::string name = "SaveHandlerBench" + std::to_string(i);
      order += (i ? ",\"" : "\"") + name + "\"";
      const RecordShape shape = heavy ? kHeavy : kRealistic[i];
      // The factory outlives this loop turn, so it captures the index and the shape by value.
      engine::ImplementationRegistry<vorn::save::ISaveHandler>::Add(
          name, [i, shape] { return std::make_unique<SaveHandlerBench>(i, shape); });
    }
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before the services start below.
    std::ofstream(dir_ / "assets" / "config" / "SaveOrderSettings.json") << order << "]}";

    engine::RunOnLoad::ResetStatics();
    platform::DataDirectory::Set(dir_);
    engine::Resources::SetAssetsRoot(dir_ / "assets");
    platform::LaunchSettings::Current().platform = "desktop";
    client = std::make_shared<save_tests::RecordingPlayFabClient>();
    vorn::online_services::PlayFabService::SetClient(client);
    engine_ = std::make_unique<engine::Engine>(1);
    // The builder captures this and fills in game when the scene is built, so the fixture must
    // stay at one address while the engine lives. The component belongs to the scene; game is only
    // a plain pointer to it.
    engine_->RegisterScene({0, "Field", [this](engine::Scene&) {
                              game = &engine::CreateGameObject("Game")->AddComponent<BenchGame>();
                            }});
    vorn::SceneLoader::Initialize();
    brimvale::ApplicationEventBroadcaster::Initialize();
    vorn::save::SaveManager::Initialize();
    vorn::online_services::AuthenticationController::Initialize();
    engine_->LoadSceneNow(0);
    vorn::online_services::AuthenticationController::AuthenticatePrimary(nullptr, nullptr, false);
    Settle();

    // Another device of the same player saved every record first, so each history holds two devices.
    vorn::online_services::RemoteUserSerializedData::Entries other;
    // Each local record is saved, read back as text and turned into the other device's version:
    // the first one's gold goes from 1000.125 to 950.125. Only the device id differs in ownership,
    // as the player id is the current one.
    for (const auto& handler : vorn::save::SaveManager::SaveHandlers()) {
      handler->SaveGameState();
      std::string text;
      handler->TryGetSerializedDataFromSave(text);
      auto record = vorn::serialization::Serializer::Deserialize<SaveDataBench>(text);
      record.gold -= 50;
      record.SetSaveVersion(7);
      record.OnBeforeSave(std::string("OTHER-DEVICE"), vorn::online_services::AuthenticationController::PlayerId());
      other[handler->DataKey()] = vorn::serialization::Serializer::Serialize(record);
    }
    vorn::save::SaveManager::ResolveRemoteData(vorn::online_services::RemoteUserSerializedData(other),
                                               vorn::save::RemoteDataAuthoritativeState::NonAuthoritative);
    Settle();
  }
  ~SaveFixture() {
    // The engine goes first, while the statics, the registered factories and the directory it was
    // set up with still exist.
    engine_.reset();
    engine::RunOnLoad::ResetStatics();
    for (int i = 0; i < kRecords; ++i)
      engine::ImplementationRegistry<vorn::save::ISaveHandler>::Remove("SaveHandlerBench" + std::to_string(i));
    std::filesystem::remove_all(dir_);
  }

  // Runs three frames of a sixtieth of a second, 50 ms of game time, so that work left for later
  // frames can finish.
  void Settle() {
    for (int i = 0; i < 3; ++i) engine_->Step(1.0 / 60.0);
  }

  std::shared_ptr<save_tests::RecordingPlayFabClient> client;
  BenchGame* game = nullptr;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

void Run(benchmark::State& state, bool heavy) {
  const bool remote = state.range(0) != 0;
  SaveFixture fixture(heavy);
  // Measured once, before the timed loop, so stored_kB describes the records as the fixture left
  // them.
  std::size_t bytes = 0;
  for (const auto& handler : vorn::save::SaveManager::SaveHandlers()) {
    std::string text;
    handler->TryGetSerializedDataFromSave(text);
    bytes += text.size();
  }
  for (auto _ : state) {
    fixture.game->gold += 1.0;  // every record changed, so every record goes up
    vorn::save::SaveManager::ProcessSave(remote);
    // The frames that follow a save are kept off the clock; the figure covers the ProcessSave call
    // and not what it leaves to later steps.
    state.PauseTiming();
    fixture.Settle();
    state.ResumeTiming();
  }
  state.counters["stored_kB"] = static_cast<double>(bytes) / 1024.0;
  // A total of what the client has recorded since the fixture was built, not a number per
  // iteration, so it grows with the iteration count.
  state.counters["requests"] = static_cast<double>(fixture.client->updates.size());
}
void BM_ProcessSave(benchmark::State& state) { Run(state, false); }
void BM_ProcessSaveHeavy(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_ProcessSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessSaveHeavy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
