#pragma once

#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace brimvale {
class AchievementManager;
class ConsumableManager;
class LootBoxDisplay;
class LootBoxManager;
class ResourceManager;
class StatTracking;
class TrinketEquipScreen;
class TrinketManager;
class UIWindow;
class UpgradeManager;
}  // namespace brimvale

namespace brimvale::scenes {

// The field scene's economy: its managers and the windows that show them.
struct EconomyScreens {
  engine::Ref<ResourceManager> resources;
  engine::Ref<StatTracking> stats;
  engine::Ref<TrinketManager> trinkets;
  engine::Ref<UpgradeManager> upgrades;
  engine::Ref<ConsumableManager> consumables;
  engine::Ref<AchievementManager> achievements;
  engine::Ref<LootBoxManager> chests;

  // What the bottom bar opens.
  engine::Ref<UIWindow> upgradeShop;
  engine::Ref<UIWindow> trinketScreen;
  engine::Ref<UIWindow> achievementScreen;
  engine::Ref<LootBoxDisplay> chestWindow;

  engine::Ref<engine::ui::Button> upgradeShopClose;
  // The shop's buy buttons by ElementType, then UpgradeType.
  std::vector<std::vector<engine::Ref<engine::ui::Button>>> upgradeButtons;
  engine::Ref<TrinketEquipScreen> trinketEquipScreen;
};

// Creates the economy managers, each before the ones that listen to it (the statistics before
// the achievements, the trinkets before the chests), and their windows under `windowsCanvas`,
// all hidden. Registers the chest models it needs. Call while building the field scene: the
// managers receive their data and saves when the scene activates.
//
// The achievements' claim-ready badge lives on the bar that opens them; give it to
// `achievements->claimReadyIndicator` and call ForceAchievementUpdate() once the bar exists.
EconomyScreens BuildEconomyScreens(engine::GameObject* windowsCanvas);

}  // namespace brimvale::scenes
