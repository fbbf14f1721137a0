#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/iap_store_data.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/windows/ui_window.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

class LootBoxManager;
class PremiumPurchase;
class ReturnToGameHandler;
class UIPopup;

// The gem store: its items, what each purchase does, and the two values bought for good (the
// earnings bonus and the cap on counted time away), which its save record keeps.
class IAPStoreManager : public UIWindow {
 public:
  static constexpr double DefaultBoughtIdleTime = 21600.0;
  // Battle tokens a refill gives, whatever the item's amount.
  static constexpr int kTokenRefill = 3;

  struct Purchase {
    const PremiumPurchase& item;
    double goldAdded = 0.0;
  };
  // Raised after every purchase that went through.
  engine::Event<const Purchase&> onItemBought;

  std::vector<engine::Ref<PremiumPurchase>> premiumItems;

  engine::Ref<engine::ui::Text> totalEarningsMultiplierText;
  engine::Ref<engine::ui::Text> totalOfflineTimeText;
  engine::Ref<UIPopup> confirmBox;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Image> confirmPopupIcon;
  engine::Ref<engine::ui::Text> amountLabel;
  engine::Ref<engine::ui::Text> costText;
  engine::Ref<engine::ui::Button> purchaseButton;

  engine::Ref<ReturnToGameHandler> returnHandler;
  engine::Ref<LootBoxManager> chestManager;

  void Initialise(const IAPStoreData& data);
  // Takes the price and applies the item's effect; too few gems changes nothing.
  bool BuyItem(const std::string& id);
  void ShowUpgrade(const std::string& id);

  void AddEarningsMultiplier(float amount);
  void AddOfflineGeneration(double amount);
  void SetBoughtEarningsMultiplier(float multiplier);
  void SetBoughtIdleTime(double time);

  double BoughtIdleTime() const { return boughtIdleTime; }
  float BoughtEarningsMultiplier() const { return boughtEarningsMultiplier; }
  PremiumPurchase* Find(const std::string& id) const;

  // "Current Income Bonus : 10%" and "Offline Generation Time : 6 Hours".
  static std::string EarningsText(float multiplier);
  static std::string OfflineTimeText(double seconds, bool withUnit);

  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  void PressItem(const std::string& id);
  void ApplyEffect(PremiumPurchase& item, double& goldAdded);

  std::map<std::string, engine::Ref<PremiumPurchase>> upgradeDictionary;
  double boughtIdleTime = DefaultBoughtIdleTime;
  float boughtEarningsMultiplier = 0.0f;
  engine::Subscription purchaseClick;
};

}  // namespace brimvale
