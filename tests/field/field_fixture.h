/*
 * Builds a playable merge field in a test world and gives tests short ways to act on it. The
 * constructor loads a shortened progression, registers the creature models, then creates the
 * camera, pool, economy managers, toasts, node grid and battle zone in that order. Tests place or
 * drag creatures, step the world so the components run, and read the results through the pointers
 * kept here. AddSpawner and SetTrinkets extend the setup for a single test.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/data/progression_manager_data.h"
#include "core/data/trinket_manager_data.h"
#include "core/data/upgrade_manager_data.h"
#include "core/object_pool.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/physics_module.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/automerger.h"
#include "field/creature_behaviour.h"
#include "field/creature_model_templates.h"
#include "field/creature_spawner.h"
#include "field/field_effects.h"
#include "field/node.h"
#include "field/node_battle_zone.h"
#include "field/node_grid_settings.h"
#include "field/node_highlight.h"
#include "field/node_manager.h"
#include "support/input_driver.h"
#include "support/test_world.h"
#include "ui/windows/message.h"
#include "ui/windows/message_handler.h"

namespace field_testing {

using brimvale::CreatureBehaviour;
using brimvale::ElementType;
using brimvale::Node;
using brimvale::NodeManager;
using brimvale::Resource;
using brimvale::TrinketModifier;
using brimvale::UpgradeType;

// A merge field of the test's own, as the field scene has it: camera, pool, the economy
// managers the field talks to, toasts, the node grid of assets/config/field.json and the
// battle zone. The spawner and the automerger are added by the tests that need them.
class FieldFixture : public ::testing::Test {
 protected:
  FieldFixture() : physics(world.engine()) {
    engine::Screen::SetSize(540, 960);
    LoadProgression();
    // Templates are held statically, so anything left from an earlier fixture is dropped before
    // the creature models are registered; the destructor clears them again.
    engine::Resources::ClearTemplates();
    brimvale::CreatureModelTemplates::RegisterAll();
    settings = brimvale::NodeGridSettings::Load();

    engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0.0f, 0.0f, 10.0f};
    camera = &cameraObject->AddComponent<engine::Camera>();

    pool = &Spawn<vorn::general::ObjectPool>("ObjectPool",
                                             [](auto& p) { p.objectsToPool = brimvale::FieldEffects::PoolEntries(); });
    resources = &Spawn<brimvale::ResourceManager>("Resources");
    stats = &Spawn<brimvale::StatTracking>("Stats",
                                           [](auto& s) { s.TrackedStats = brimvale::StatTracking::LoadTrackedStats(); });
    trinkets = &Spawn<brimvale::TrinketManager>("Trinkets");
    upgradeData = std::make_shared<brimvale::UpgradeManagerData>();
    // The index carries the meaning: 0 is spawn level, 1 spawn rate, 2 double spawn, and tests
    // write to these positions directly. StartValue is not set here and is left for tests to
    // choose.
    upgradeData->Upgrades.resize(3);
    upgradeData->Upgrades[0].AmountPerLevel = 1.0f;  // spawn level
    upgradeData->Upgrades[0].CostScaling = 10.0f;
    upgradeData->Upgrades[0].CostBase = 1.0f;
    upgradeData->Upgrades[0].CostBase2 = 1.0f;
    upgradeData->Upgrades[1].MaxLevel = 30;
    upgradeData->Upgrades[1].AmountPerLevel = 0.25f;  // spawn rate
    upgradeData->Upgrades[2].MaxLevel = 25;
    upgradeData->Upgrades[2].AmountPerLevel = 0.05f;  // double spawn
    // The manager is given the same shared object the fixture keeps, so a test can change
    // upgradeData later and the running field follows.
    upgrades = &Spawn<brimvale::UpgradeManager>("Upgrades", [this](auto& u) { u.Initialise(upgradeData); });
    BuildToasts();
    nodes = &Spawn<NodeManager>("NodeManager", [this](NodeManager& n) { n.ApplySettings(settings); });
    battleZone = brimvale::NodeBattleZone::Build(nullptr, settings.battleZone);
  }

  // The body runs before the members are destroyed, so the world still exists while the templates
  // are cleared.
  ~FieldFixture() override { engine::Resources::ClearTemplates(); }

  template <class T, class... Configure>
  T& Spawn(const std::string& name, Configure... configure) {
    return engine::SpawnConfigured<T>(name, configure...);
  }

  // The shipped progression cut to its first three power levels: the field's rules are shown on
  // a ladder of 13 levels, whatever length the shipped game gives its elements.
  static constexpr std::size_t kPowerLevels = 3;
  static void LoadProgression() {
    // The asset is parsed, shortened as JSON and written back to text because LoadAsset takes
    // text. Prefixes and progressions are cut to the same limit, so the two lists stay in step.
    auto asset = nlohmann::json::parse(*engine::Resources::LoadTextAsset("CreatureProgression"));
    auto& prefixes = asset["powerLevelPrefixes"];
    // A shorter list is left alone; without the size check, begin() + 3 could lie past its end.
    if (prefixes.size() > kPowerLevels) prefixes.erase(prefixes.begin() + kPowerLevels, prefixes.end());
    for (auto& element : asset["powerLevelProgressions"]) {
      auto& levels = element["Progression"];
      if (levels.size() > kPowerLevels) levels.erase(levels.begin() + kPowerLevels, levels.end());
    }
    auto& progression = brimvale::ProgressionData::LoadAsset(asset.dump());
    // Works on the progression just loaded, so it has to follow LoadAsset.
    progression.InitialiseDragons(vorn::serialization::Serializer::Deserialize<brimvale::ProgressionManagerData>(
        *engine::Resources::LoadTextAsset("DragonData"), "DragonData"));
  }
  static brimvale::ProgressionData& Progression() { return *brimvale::ProgressionData::Instance(); }
  static int Id(int level, ElementType element) { return Progression().GetIDFromLevel(level, element); }
  static int HighestLevel(ElementType element) { return Progression().GetNumberOfLevels(element) - 1; }

  void BuildToasts() {
    messages = &Spawn<brimvale::MessageHandler>("Messages", [this](brimvale::MessageHandler& m) {
      m.SetMessagesEnabled(true);
      m.messageTemplate = [this](engine::GameObject* parent) {
        // Created inactive so that Display is set before the toast can become active. The handler
        // gets its toasts through this factory, which notes them in `toasts` on the way.
        engine::GameObject* object = engine::CreateGameObject("Toast", parent, false);
        auto& message = object->AddComponent<brimvale::Message>();
        message.Display = &object->AddComponent<engine::ui::Text>();
        toasts.emplace_back(&message);
        return object;
      };
    });
  }
  // The texts of the toasts on screen now.
  std::vector<std::string> ShownToasts() const {
    // The Ref is tested first, since a toast may have been destroyed by now. Texts come in the
    // order the toasts were created, not the order they were shown.
    std::vector<std::string> shown;
    for (const auto& toast : toasts)
      if (toast && toast->gameObject().activeInHierarchy() && toast->Display) shown.push_back(toast->Display->text);
    return shown;
  }

  // A creature of this level on this node, grown in (it cannot be grabbed while it is tiny).
  CreatureBehaviour& Place(int nodeID, int level, ElementType element) {
    // Placing a creature costs 0.4 s of world time, in which the rest of the field runs on as
    // well: ten placements take 4 s, enough to matter to a running spawner or timer.
    CreatureBehaviour* creature = nodes->SpawnCreature(Id(level, element), nodeID, element);
    EXPECT_NE(creature, nullptr) << "node " << nodeID << " is taken";
    world.Step(kGrowSeconds);
    return *creature;
  }
  static constexpr double kGrowSeconds = 0.4;
  static void ExpectAt(const engine::GameObject& object, const Node& node) {
    EXPECT_LT(glm::length(object.transform().position() - node.transform().position()), 1e-4f)
        << object.name() << " is not on " << node.gameObject().name();
  }
  Node& NodeAt(int nodeID) { return *nodes->GetNode(nodeID); }
  glm::vec2 ScreenOf(const engine::GameObject& object) const {
    return testing_support::InputDriver::ScreenPointOf(object.transform().position());
  }
  // Drags from a creature to a screen point and lets the moves settle.
  void DragTo(const CreatureBehaviour& creature, glm::vec2 screenTarget, double settleSeconds = 1.5) {
    // The start point is read at the call, so the drag begins where the creature is now, even if
    // that is not its node.
    world.Drag(ScreenOf(creature.gameObject()), screenTarget, 12);
    world.Step(settleSeconds);
  }
  void DragTo(const CreatureBehaviour& creature, const Node& node, double settleSeconds = 1.5) {
    DragTo(creature, ScreenOf(node.gameObject()), settleSeconds);
  }
  void DragTo(const CreatureBehaviour& creature, const engine::GameObject& area, double settleSeconds = 1.5) {
    DragTo(creature, ScreenOf(area), settleSeconds);
  }

  // Equips a trinket whose current boost is `value` (one modifier per slot, at most three).
  void SetTrinkets(const std::vector<std::pair<TrinketModifier, float>>& boosts) {
    brimvale::TrinketManagerData data;
    for (const auto& [modifier, value] : boosts)
      data.Trinkets.push_back({"test", static_cast<int>(modifier), value, ""});
    // Fills the list that the loop below reads, so it comes first. Entry i of `boosts` becomes
    // Trinkets()[i] and goes into slot i: {{SpawnSpeed, 0.5}} puts one trinket in slot 0.
    trinkets->Initialise(data);
    for (std::size_t i = 0; i < boosts.size(); ++i) {
      trinkets->Trinkets()[i]->SetProgress(1, 0);
      trinkets->EquipTrinket(static_cast<int>(i), static_cast<int>(i));
    }
  }

  double SumOfCreatureIncomes() const {
    double sum = 0.0;
    for (const CreatureBehaviour* c : nodes->Creatures()) sum += c->CreatureIncome();
    return sum;
  }

  // Sets the delay and a preview object at the configured place, but no bar or label; a test that
  // reads those adds them itself. With no element unlocked the spawner stays idle.
  brimvale::CreatureSpawner& AddSpawner() {
    return Spawn<brimvale::CreatureSpawner>("Spawner", [this](brimvale::CreatureSpawner& s) {
      s.baseSpawnDelay = settings.baseSpawnDelay;
      engine::GameObject* preview = engine::CreateGameObject("Preview");
      preview->transform().localPosition = {settings.spawnerPosition.x, settings.spawnerPosition.y, 0.0f};
      s.previewTransform = preview;
    });
  }

  // Must stay the first member: physics takes its engine while being constructed, and members are
  // destroyed in reverse order, so the world outlives what follows it.
  testing_support::TestWorld world;
  engine::PhysicsModule physics;
  brimvale::NodeGridSettings settings;
  // The raw pointers below refer to objects created in the world; the fixture never deletes them.
  engine::Camera* camera = nullptr;
  vorn::general::ObjectPool* pool = nullptr;
  brimvale::ResourceManager* resources = nullptr;
  brimvale::StatTracking* stats = nullptr;
  brimvale::TrinketManager* trinkets = nullptr;
  std::shared_ptr<brimvale::UpgradeManagerData> upgradeData;
  brimvale::UpgradeManager* upgrades = nullptr;
  brimvale::MessageHandler* messages = nullptr;
  std::vector<engine::Ref<brimvale::Message>> toasts;
  NodeManager* nodes = nullptr;
  engine::GameObject* battleZone = nullptr;
};

}  // namespace field_testing
