#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/data/game_data.h"
#include "engine/component.h"
#include "engine/implementation_registry.h"

namespace engine {
class Scene;
}

namespace brimvale {

// The order in which scene managers receive their data. The tamer lookup comes before the
// leagues, which resolve their tamer IDs through it.
enum class DataApplyStep {
  BonusManager = 1,
  LootBoxManager = 2,
  UpgradeManager = 3,
  TrinketManager = 4,
  IAPStoreManager = 5,
  TamerLookup = 6,
  LeagueManager = 7,
};

// What an applier gets: the data read at start-up and every component of the new scene.
struct DataApplyContext {
  const GameData& data;
  const std::vector<engine::Component*>& sceneComponents;
  // Shared ownership of `data`, for a manager that keeps the records.
  std::shared_ptr<const GameData> shared;
};

// Reads every game-data file once when the program loads and hands the records to the
// managers of each scene as it becomes active.
//
// The managers live in other parts of the game, so each registers its own applier:
//   BRIMVALE_DATA_APPLIER(DataApplyStep::UpgradeManager, "UpgradeManager", [](const DataApplyContext& c) {
//     if (auto* m = UpgradeManager::Instance()) m->Initialise(c.data.storedUpgradeManagerData);
//   })
// A manager absent from the scene is simply skipped by its applier. Process-wide consumers
// of data that is handed out once (the holidays) register with BRIMVALE_DATA_LOADED instead.
class DataImporter {
 public:
  using Applier = std::function<void(const DataApplyContext&)>;
  using LoadedHandler = std::function<void(const GameData&)>;

  // Run-on-load: reads and checks every file (throws on a missing or broken one), hands out
  // the special attacks, the progression and the once-only data, then listens for scenes.
  static void Initialise();
  // Reacts to a new active scene; a blank scene name applies nothing.
  static void OnActiveSceneChanged(engine::Scene& scene);
  static void OnSceneStart(engine::Scene& scene);
  static void ApplyDataToGame();

  // The first component whose kind is exactly T (not a kind derived from it), or null.
  template <class T>
  static T* GetSceneComponent(const std::vector<engine::Component*>& components) {
    for (engine::Component* component : components)
      if (component && typeid(*component) == typeid(T)) return static_cast<T*>(component);
    return nullptr;
  }

  static bool RegisterApplier(DataApplyStep step, std::string name, Applier applier);
  static bool RegisterApplier(int step, std::string name, Applier applier);
  static bool RemoveApplier(const std::string& name);
  static bool RegisterLoadedHandler(std::string name, LoadedHandler handler);
  static bool RemoveLoadedHandler(const std::string& name);

  static bool IsInitialised();
  // The records read at start-up; throws std::logic_error before Initialise.
  static const GameData& Data();
  static void Reset();
};

// Registers an applier for the life of a scope (tests).
class ScopedDataApplier {
 public:
  ScopedDataApplier(int step, std::string name, DataImporter::Applier applier) : name_(std::move(name)) {
    DataImporter::RegisterApplier(step, name_, std::move(applier));
  }
  ~ScopedDataApplier() { DataImporter::RemoveApplier(name_); }
  ScopedDataApplier(const ScopedDataApplier&) = delete;
  ScopedDataApplier& operator=(const ScopedDataApplier&) = delete;

 private:
  std::string name_;
};

}  // namespace brimvale

#define BRIMVALE_DATA_APPLIER(step, name, fn)                                                  \
  namespace {                                                                                  \
  [[maybe_unused]] const bool ENGINE_CONCAT(data_applier_, __LINE__) =                         \
      ::brimvale::DataImporter::RegisterApplier(step, name, fn);                               \
  }
#define BRIMVALE_DATA_LOADED(name, fn)                                                         \
  namespace {                                                                                  \
  [[maybe_unused]] const bool ENGINE_CONCAT(data_loaded_, __LINE__) =                          \
      ::brimvale::DataImporter::RegisterLoadedHandler(name, fn);                               \
  }
