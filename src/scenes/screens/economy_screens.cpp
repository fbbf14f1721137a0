/*
 * Creates the economy managers and their windows for the field scene and collects references to
 * both in one EconomyScreens. The managers without a window to connect come first, then the shop
 * and trinket windows, and last the achievements and chests, whose windows are built before their
 * managers because the managers' setup uses them. The caller receives the references to link
 * buttons, bars and badges.
 */
#include "scenes/screens/economy_screens.h"

#include <string>

#include "economy/achievement_manager.h"
#include "economy/screens/achievement_screen.h"
#include "economy/screens/chest_model.h"
#include "economy/screens/chest_window_builder.h"
#include "economy/consumable_manager.h"
#include "economy/screens/loot_box_display.h"
#include "economy/loot_box_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket_manager.h"
#include "economy/screens/trinket_screen_builder.h"
#include "economy/upgrade_manager.h"
#include "economy/screens/upgrade_shop_builder.h"
#include "engine/engine.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "ui/windows/ui_window.h"

namespace brimvale::scenes {

EconomyScreens BuildEconomyScreens(engine::GameObject* windowsCanvas) {
  ChestModel::RegisterTemplates();
  EconomyScreens built;
  built.resources = &engine::SpawnConfigured<ResourceManager>("ResourceManager");
  // The setup callback loads the list of tracked statistics as part of spawning, so the manager
  // does not start without it.
  built.stats = &engine::SpawnConfigured<StatTracking>("StatTracking",
                                            [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  built.trinkets = &engine::SpawnConfigured<TrinketManager>("TrinketManager");
  built.upgrades = &engine::SpawnConfigured<UpgradeManager>("UpgradeManager");
  built.consumables = &engine::SpawnConfigured<ConsumableManager>("ConsumableManager");

  const UpgradeShopBuilder::Parts shop = UpgradeShopBuilder::Build(windowsCanvas);
  built.upgradeShop = shop.window;
  built.upgradeShopClose = shop.close;
  built.upgradeButtons = shop.buyButtons;

  TrinketEquipScreen& trinketScreen = TrinketScreenBuilder::Build(windowsCanvas);
  built.trinketEquipScreen = &trinketScreen;
  // The screen and its UIWindow are components of the same object; the bottom bar opens the
  // window, while the screen reference gives access to its contents.
  built.trinketScreen = trinketScreen.gameObject().GetComponent<UIWindow>();

  // The rows are made as the manager is created, so their list has to exist first.
  AchievementScreen& achievementScreen = AchievementScreen::Build(windowsCanvas);
  built.achievementScreen = achievementScreen.gameObject().GetComponent<UIWindow>();
  // The setup hands over the loaded achievements, the holder for their rows and the function that
  // builds a row. All three belong in this callback, since setting them after the spawn would be
  // too late for the rows.
  built.achievements = &engine::SpawnConfigured<AchievementManager>("AchievementManager", [&](AchievementManager& a) {
    a.achievements = AchievementManager::LoadAchievements();
    a.achievementDisplayHolder = achievementScreen.rowHolder;
    a.rowTemplate = AchievementScreen::BuildRow;
  });

  LootBoxDisplay& chestWindow = ChestWindowBuilder::Build(windowsCanvas);
  built.chestWindow = &chestWindow;
  // The window is linked to the manager during its setup, so the window has to be built before
  // this line.
  built.chests = &engine::SpawnConfigured<LootBoxManager>("LootBoxManager", [&](LootBoxManager& l) { chestWindow.ShowChestsOpenedBy(l); });
  return built;
}

}  // namespace brimvale::scenes
