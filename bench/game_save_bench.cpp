// One save pass over every record of the booted field, as the game writes it: the real save
// handlers reading the real managers into SQLite, each record carrying the copies of two
// devices (saved here, and holding another device's entry). Arg 0: local only; arg 1: with the
// upload of the records that changed. Target: a median of at most 3 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "support/recording_playfab_client.h"
#include "core/object_finder.h"
#include "core/progression/progression_data.h"
#include "engine/engine.h"
#include "field/screens/introduction_behaviour.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "online/playfab_service.h"
#include "platform/preferences_store.h"
#include "save/save_manager.h"
#include "headless_field_scene.h"

namespace {

using namespace brimvale;
using vorn::save::SaveManager;

constexpr const char* kOtherDevice = "OTHER-DEVICE";

// A base of its own, so the client exists before the game boots onto it.
struct RecordingBackend {
  std::shared_ptr<save_tests::RecordingPlayFabClient> client = std::make_shared<save_tests::RecordingPlayFabClient>();
};

struct BootedField : RecordingBackend, HeadlessFieldScene {
  BootedField()
      : HeadlessFieldScene("brimvale-game-save-bench",
                           [this] { vorn::online_services::PlayFabService::SetClient(client); }) {
    Step(10.0);  // past the splash and the sign-in

    // A player some way in: past the introduction, with a full field.
    if (auto* intro = ObjectFinder::FindObjectOfType<IntroductionBehaviour>()) intro->SetComplete(true);
    auto* nodes = NodeManager::Instance();
    const auto* progression = ProgressionData::Instance();
    for (int id = 0; id < 20; ++id)
      if (auto* node = nodes->GetNode(id); node && !node->GetCurrentCreature())
        nodes->SpawnCreature(progression->GetIDFromLevel(id % 6, ElementType::Fire), id, ElementType::Fire);
    Step(5.0);
    SaveManager::ProcessSave(false);
    GiveEveryRecordASecondDevice();
  }
  // The same player's other device saved the same records earlier: merging its copies makes
  // every record this device writes from now on carry both devices' entries.
  void GiveEveryRecordASecondDevice() {
    vorn::online_services::RemoteUserSerializedData::Entries other;
    for (const auto& handler : SaveManager::SaveHandlers()) {
      std::string text;
      if (!handler->TryGetSerializedDataFromSave(text)) continue;
      auto record = nlohmann::ordered_json::parse(text);
      auto own = record;
      own["saveDataHistory"]["serializableHistory"] = nlohmann::ordered_json::object();
      own["lastSaveDeviceId"] = kOtherDevice;
      record["saveDataHistory"]["serializableHistory"][kOtherDevice] = own.dump();
      record["lastSaveDeviceId"] = kOtherDevice;
      record["version"] = 1.0;
      other[handler->DataKey()] = record.dump();
    }
    SaveManager::ResolveRemoteData(vorn::online_services::RemoteUserSerializedData(other),
                                   vorn::save::RemoteDataAuthoritativeState::NonAuthoritative);
    SaveManager::ProcessSave(false);
    Step(0.1);
  }


  // Records stored, and how many of them carry both devices' entries.
  std::pair<int, int> CountRecords() const {
    auto& store = platform::PreferencesStore::Shared();
    int records = 0;
    int twoDevices = 0;
    for (const auto& handler : SaveManager::SaveHandlers()) {
      const auto text = store.Get(handler->DataKey());
      if (!text) continue;
      ++records;
      const auto history = nlohmann::json::parse(*text)["saveDataHistory"]["serializableHistory"];
      if (history.size() == 2 && history.contains(kOtherDevice)) ++twoDevices;
    }
    return {records, twoDevices};
  }
};

void BM_GameProcessSave(benchmark::State& state) {
  const bool remote = state.range(0) != 0;
  BootedField field;
  const auto [records, twoDevices] = field.CountRecords();
  if (records == 0 || twoDevices != records) {
    state.SkipWithError("not every stored record carries two devices' entries");
    return;
  }
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    SaveManager::ProcessSave(remote);
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.PauseTiming();
    field.engine->Step(1.0 / 60.0);  // the game moves on, and the answers to uploads arrive
    state.ResumeTiming();
  }
  std::nth_element(millis.begin(), millis.begin() + static_cast<long>(millis.size() / 2), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["records"] = records;
  state.counters["uploads"] = static_cast<double>(field.client->updates.size());
}
BENCHMARK(BM_GameProcessSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
