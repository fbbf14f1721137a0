#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/upgrade_manager_data.h"
#include "core/shared_types.h"
#include "economy/upgrade.h"
#include "engine/component.h"
#include "engine/event.h"

namespace brimvale {

// The gold-priced upgrades of every element and the list of unlocked elements.
class UpgradeManager : public engine::Component {
 public:
  using Upgrade = brimvale::Upgrade;
  static constexpr int kElementCount = 4;

  static UpgradeManager* Instance();

  engine::Event<> onUpgrade;
  engine::Event<> onElementUnlock;
  // Raised when enough battles are won for the next element; the unlock screen shows itself.
  engine::Event<> onUnlockScreenRequested;

  void Initialise(std::shared_ptr<const UpgradeManagerData> data);
  void UpdateData();

  Upgrade& GetUpgrade(ElementType et, UpgradeType ut);
  double GetUpgradeValue(ElementType et, UpgradeType ut) { return GetUpgrade(et, ut).CurrentValue(); }
  double GetUpgradeCost(ElementType et, UpgradeType ut) { return GetUpgrade(et, ut).Cost(); }
  bool BuyUpgrade(ElementType et, UpgradeType ut);
  void SetUpgradeLevel(ElementType elementType, UpgradeType upgradeType, int level);

  const std::vector<ElementType>& GetUnlockedElements() const { return UnlockedTypes; }
  bool IsElementUnlocked(ElementType e) const;
  void UnlockElement(ElementType type, bool loadingFromSave);
  void ResetUnlockedElements();

  std::string GetUpgradeString(ElementType et, UpgradeType ut);
  // Something affordable for an unlocked element (the highest level is not considered).
  bool GetUpgradeAvailable();

  // The toast shown while more wins are needed, e.g. "Win 4 more battles to unlock a new element!".
  static std::string MoreWinsNeededText(int unlockedCount, double battlesWon);
  // Whether the wins so far unlock another element.
  static bool ElementUnlockEarned(int unlockedCount, double battlesWon);

  std::vector<ElementType> UnlockedTypes;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  const UpgradeData* DataFor(UpgradeType type) const;
  int MaxLevelFor(ElementType element, UpgradeType type) const;

 public:
  // The highest level of an upgrade with the given data: for SpawnLevel the element's highest
  // creature level, otherwise the data's MaxLevel (0 without data).
  static int MaxLevelFor(ElementType element, UpgradeType type, const UpgradeManagerData* data);

 private:
  void BuildLookup();

  std::shared_ptr<const UpgradeManagerData> storedData;
  std::map<ElementType, std::map<UpgradeType, Upgrade>> UpgradeLookup;
};

}  // namespace brimvale
