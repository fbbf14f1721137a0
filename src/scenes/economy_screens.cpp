/*
 * Puts together the economy side of the game: the managers that hold its state and the screens
 * drawn on the windows canvas. Every manager goes through SpawnManager, which wires a component on
 * an inactive object and only then activates it. Screens come before the managers that are given a
 * pointer into them, and the returned EconomyScreens gathers what the caller needs to link
 * further.
 */
#include "scenes/economy_screens.h"

#include <string>

#include "economy/achievement_manager.h"
#include "economy/achievement_screen.h"
#include "economy/chest_model.h"
#include "economy/chest_window_builder.h"
#include "economy/consumable_manager.h"
#include "economy/loot_box_display.h"
#include "economy/loot_box_manager.h"
#include "economy/resource_manager.h"
#include "economy/stat_tracking.h"
#include "economy/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "economy/trinket_screen_builder.h"
#include "economy/upgrade_manager.h"
#include "economy/upgrade_shop_builder.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/windows/ui_window.h"

namespace brimvale::scenes {

namespace {

// Created inactive and configured before any of its hooks run, as the scene places it.
template <class T, class Configure>
T& SpawnManager(const std::string& name, Configure configure) {
  engine::GameObject* object = engine::CreateGameObject(name, nullptr, false);
  T& manager = object->AddComponent<T>();
  configure(manager);
  object->SetActive(true);
  return manager;
}
template <class T>
T& SpawnManager(const std::string& name) {
  // Even with nothing to configure, the manager takes the same inactive, add, activate path, so
  // all managers start under the same conditions.
  return SpawnManager<T>(name, [](T&) {});
}

}  // namespace

EconomyScreens BuildEconomyScreens(engine::GameObject* windowsCanvas) {
  ChestModel::RegisterTemplates();
  EconomyScreens built;
  built.resources = &SpawnManager<ResourceManager>("ResourceManager");
  built.stats = &SpawnManager<StatTracking>("StatTracking",
                                            [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  built.trinkets = &SpawnManager<TrinketManager>("TrinketManager");
  built.upgrades = &SpawnManager<UpgradeManager>("UpgradeManager");
  built.consumables = &SpawnManager<ConsumableManager>("ConsumableManager");

  const UpgradeShopBuilder::Parts shop = UpgradeShopBuilder::Build(windowsCanvas);
  built.upgradeShop = shop.window;
  built.upgradeShopClose = shop.close;
  built.upgradeButtons = shop.buyButtons;

  TrinketEquipScreen& trinketScreen = TrinketScreenBuilder::Build(windowsCanvas);
  built.trinketEquipScreen = &trinketScreen;
  // Build returns the screen component, while callers open and close the UIWindow beside it on the
  // same object, so that one is looked up here.
  built.trinketScreen = trinketScreen.gameObject().GetComponent<UIWindow>();

  // The rows are made as the manager is created, so their list has to exist first.
  AchievementScreen& achievementScreen = AchievementScreen::Build(windowsCanvas);
  built.achievementScreen = achievementScreen.gameObject().GetComponent<UIWindow>();
  // Capturing locals by reference is fine because SpawnManager calls the lambda before it returns
  // and does not keep it.
  built.achievements = &SpawnManager<AchievementManager>("AchievementManager", [&](AchievementManager& a) {
    a.achievements = AchievementManager::LoadAchievements();
    a.achievementDisplayHolder = achievementScreen.rowHolder;
    a.rowTemplate = AchievementScreen::BuildRow;
  });

  LootBoxDisplay& chestWindow = ChestWindowBuilder::Build(windowsCanvas);
  built.chestWindow = &chestWindow;
  // The display is set before activation, which is why the chest window is built first.
  built.chests = &SpawnManager<LootBoxManager>("LootBoxManager", [&](LootBoxManager& l) { l.display = &chestWindow; });
  return built;
}

}  // namespace brimvale::scenes
