/*
 * Reads the game records once at load, keeps them shared and immutable, and pushes them out in two
 * ways. Loaded handlers run inside Initialise, while appliers run each time a scene with a
 * non-blank name becomes active. An activation passes from OnActiveSceneChanged to OnSceneStart,
 * which gathers the scene's components, and on to ApplyDataToGame, which calls the appliers in
 * step order. Registrations live apart from the resettable state, so Reset followed by Initialise
 * serves the same consumers again.
 */
#include "core/data/data_importer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/data/game_data_reader.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/startup_step.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/run_on_load.h"
#include "engine/scene.h"

namespace brimvale {

namespace {

struct RegisteredApplier {
  int step;
  std::string name;
  DataImporter::Applier apply;
};
struct RegisteredLoadedHandler {
  std::string name;
  DataImporter::LoadedHandler handle;
};

// Registrations are made by code at load time and outlive resets of the state below.
std::vector<RegisteredApplier>& Appliers() {
  // A function-local static is built on first use, so registrations from static initialisers in
  // other source files work whatever order those run in.
  static std::vector<RegisteredApplier> appliers;
  return appliers;
}
std::vector<RegisteredLoadedHandler>& LoadedHandlers() {
  static std::vector<RegisteredLoadedHandler> handlers;
  return handlers;
}

struct ImporterState {
  std::shared_ptr<const GameData> data;
  std::vector<engine::Ref<engine::Component>> sceneComponents;
  engine::Subscription activation;
};
ImporterState& State() {
  static ImporterState state;
  return state;
}

// An empty name counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Walks depth first, a parent's components before its children's; a dead object drops its whole
// subtree.
void Collect(const engine::GameObject& object, std::vector<engine::Ref<engine::Component>>& out) {
  if (!object.IsAlive()) return;
  for (const auto& component : object.components())
    if (component->IsAlive()) out.emplace_back(component.get());
  for (const auto& child : object.children()) Collect(*child, out);
}

}  // namespace

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::DataImporter, "DataImporter", [] { DataImporter::Initialise(); })
ENGINE_STATIC_RESET("DataImporter", [] { DataImporter::Reset(); })

void DataImporter::Initialise() {
  // A repeat call does nothing until Reset, so the handlers do not run twice on the same data.
  if (State().data) return;
  GameDataReader::Result read = GameDataReader::ReadAll();
  // This has to read the attack data before read.data is moved from below.
  DragonHelper::InitialiseSpecialAttackInfo(read.data.specialAttackData,
                                            GameDataReader::DisplayPath("SpecialAttackData"));
  ProgressionData::Install(std::move(read.progression));
  auto data = std::make_shared<const GameData>(std::move(read.data));
  // Stored before the handlers run, so they can already call Data().
  State().data = data;
  for (const auto& handler : LoadedHandlers()) handler.handle(*data);
  if (engine::Engine::Exists())
    State().activation = engine::SceneManager::activeSceneChanged().Connect(
        [](engine::Scene& scene) { OnActiveSceneChanged(scene); });
  spdlog::info("Game data read: {} tamers, {} leagues, {} creature kinds", data->storedTamerData.Tamers.size(),
               data->storedLeagueData.Leagues.size(), data->dragonData.Dragons.size());
}

void DataImporter::OnActiveSceneChanged(engine::Scene& scene) {
  if (IsBlank(scene.name())) return;
  OnSceneStart(scene);
}

void DataImporter::OnSceneStart(engine::Scene& scene) {
  auto& components = State().sceneComponents;
  components.clear();
  for (const auto& root : scene.rootObjects()) Collect(*root, components);
  ApplyDataToGame();
}

void DataImporter::ApplyDataToGame() {
  // This copy keeps the records alive for the whole pass, even if an applier calls Reset.
  const auto data = State().data;
  if (!data) return;
  std::vector<engine::Component*> live;
  for (const auto& ref : State().sceneComponents)
    if (ref) live.push_back(ref.get());
  const DataApplyContext context{*data, live, data};
  // A copy, so an applier may register or remove appliers without disturbing this pass.
  const auto appliers = Appliers();
  for (const auto& applier : appliers) applier.apply(context);
}

bool DataImporter::RegisterApplier(DataApplyStep step, std::string name, Applier applier) {
  return RegisterApplier(static_cast<int>(step), std::move(name), std::move(applier));
}

bool DataImporter::RegisterApplier(int step, std::string name, Applier applier) {
  auto& appliers = Appliers();
  // upper_bound places an equal step after the existing ones, so ties run in registration order:
  // adding step 3 to steps 1, 3, 6 inserts it just before the 6.
  const auto at = std::upper_bound(appliers.begin(), appliers.end(), step,
                                   [](int s, const RegisteredApplier& a) { return s < a.step; });
  appliers.insert(at, RegisteredApplier{step, std::move(name), std::move(applier)});
  return true;
}

bool DataImporter::RemoveApplier(const std::string& name) {
  // Removes every entry with this name, whatever its step; false means none matched.
  return std::erase_if(Appliers(), [&](const RegisteredApplier& a) { return a.name == name; }) > 0;
}

// A handler added after Initialise has run is not called for the data already read.
bool DataImporter::RegisterLoadedHandler(std::string name, LoadedHandler handler) {
  LoadedHandlers().push_back({std::move(name), std::move(handler)});
  return true;
}

bool DataImporter::RemoveLoadedHandler(const std::string& name) {
  return std::erase_if(LoadedHandlers(), [&](const RegisteredLoadedHandler& h) { return h.name == name; }) > 0;
}

bool DataImporter::IsInitialised() { return State().data != nullptr; }

const GameData& DataImporter::Data() {
  if (!State().data) throw std::logic_error("the game data has not been read yet");
  return *State().data;
}

void DataImporter::Reset() {
  auto& state = State();
  state.activation.Disconnect();
  state.sceneComponents.clear();
  // Drops only this reference; a manager that kept the shared pointer still holds valid records.
  state.data.reset();
}

}  // namespace brimvale
