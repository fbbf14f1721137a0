/*
 * Loads the shipped game data, starts a scene with the three economy managers and checks that each
 * received its share, then opens every shipped chest to show that the chest and trinket data fit
 * together. The data has to be initialised before the scene is loaded, because the managers take
 * it when the scene activates.
 */
#include <gtest/gtest.h>

#include "core/data/data_importer.h"
#include "economy/loot_box_manager.h"
#include "economy/trinket_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/test_world.h"

namespace {

using namespace brimvale;

// The economy managers of a named scene receive the shipped game data when it activates.
TEST(ShippedData, ReachesTheEconomyManagersOfANamedScene) {
  testing_support::TestWorld world;
  DataImporter::Initialise();
  TrinketManager* trinkets = nullptr;
  UpgradeManager* upgrades = nullptr;
  LootBoxManager* chests = nullptr;
  // Runs during LoadScene, so the three pointers stay null until then.
  world.RegisterScene(0, "Field", [&](engine::Scene&) {
    trinkets = &engine::CreateGameObject("Trinkets")->AddComponent<TrinketManager>();
    upgrades = &engine::CreateGameObject("Upgrades")->AddComponent<UpgradeManager>();
    chests = &engine::CreateGameObject("Chests")->AddComponent<LootBoxManager>();
  });
  world.LoadScene(0);
  const GameData& data = DataImporter::Data();
  // Without this, two empty lists would pass the size comparison below.
  ASSERT_FALSE(data.storedTrinketManagerData.Trinkets.empty());
  EXPECT_EQ(trinkets->Trinkets().size(), data.storedTrinketManagerData.Trinkets.size());
  EXPECT_EQ(chests->lootboxes.size(), data.storedChestData.Chests.size());
  const Upgrade& rate = upgrades->GetUpgrade(ElementType::Fire, UpgradeType::SpawnRate);
  // Compares addresses: the upgrade points into the imported data, and entry 1 is the spawn rate.
  EXPECT_EQ(rate.Data, &data.storedUpgradeManagerData.Upgrades[1]);
  EXPECT_GT(upgrades->GetUpgrade(ElementType::Fire, UpgradeType::SpawnLevel).MaxLevel, 0);

  // Every shipped chest opens within its ranges over the shipped trinkets.
  for (std::size_t id = 0; id < chests->lootboxes.size(); ++id) {
    const auto& box = chests->lootboxes[id].record;
    // A larger maximum would be cut down to the number of trinkets when opening, so the chest
    // could never give what its data promises.
    EXPECT_LE(box.MaxTypes, static_cast<int>(trinkets->Trinkets().size())) << box.ChestName;
    EXPECT_GE(box.MinTypes, 1) << box.ChestName;
    int sum = 0;
    for (const auto& line : chests->OpenBox(static_cast<int>(id))) sum += line.amount;
    EXPECT_EQ(sum, box.TotalCount) << box.ChestName;
  }
}

}  // namespace
