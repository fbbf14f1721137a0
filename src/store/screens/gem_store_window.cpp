/*
 * Builds the gem store window and its confirmation popup in code and wires them to the store
 * manager. Each setting becomes a card whose item component, price button and texts are handed to
 * the manager, which later sets up the buttons and reacts to presses. The window sits on one
 * canvas and the popup on another, so the manager holds a Ref to the popup. The same pieces are
 * returned in Parts for callers that need to reach them.
 */
#include "store/screens/gem_store_window.h"

#include <string>

#include "economy/screens/economy_look.h"
#include "economy/screens/resource_dependent_button.h"
#include "economy/screens/resource_display.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "store/screens/iap_store_manager.h"
#include "store/screens/premium_purchase.h"
#include "store/screens/purchase_flourish.h"
#include "ui/windows/confirm_popup.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Two cards and their gap take 800 across; each row starts 226 below the one before, the card's
// height plus the vertical gap.
constexpr glm::vec2 kCardSize{390.0f, 212.0f};
constexpr float kCardGapX = 20.0f;
constexpr float kCardGapY = 14.0f;
constexpr float kCardsTop = 318.0f;
constexpr glm::vec2 kIconSize{110.0f, 110.0f};
// Greyed plainly while the player cannot pay, so what can be bought stands out in green.
constexpr glm::vec4 kCannotPayTint{0.55f, 0.55f, 0.58f, 1.0f};

// Makes one card and returns its item component, giving the button back through buyButton. The
// item starts with the values from the settings and points at the card's own label, price button
// and picture, which the manager reads when it opens the confirmation.
PremiumPurchase& BuildCard(GameObject* frame, const GemStoreItemSetting& setting, glm::vec2 at,
                           engine::Ref<ui::Button>& buyButton) {
  GameObject* card = EconomyLook::AddRowCard(frame, "Item" + setting.id, kCardSize, at);
  auto& icon = UiLook::AddImage(card, "Picture", setting.image, kIconSize, {-120.0f, 34.0f});
  icon.preserveAspect = true;
  auto& label = UiLook::AddLabel(card, "Label", setting.label, 34.0f, {240.0f, 120.0f}, {66.0f, 34.0f},
                                 UiLook::kFrameLine, true);
  label.alignment = ui::TextAnchor::MiddleLeft;

  auto& buy = UiLook::AddButton(card, "Buy", "", {0.0f, -62.0f}, "art/ui/button_green.svg", {300.0f, 80.0f});
  buy.disabledTint = kCannotPayTint;
  auto& price = EconomyLook::ButtonLabel(buy);
  price.fontSize = 40.0f;
  // The price button is tied to gems and to the label on the button, so the price is drawn there
  // and not in a text beside it.
  auto& priced = buy.gameObject().AddComponent<ResourceDependentButton>();
  priced.resourceType = Resource::Gems;
  priced.priceText = &price;
  buyButton = &buy;

  auto& item = card->AddComponent<PremiumPurchase>();
  item.id = setting.id;
  item.type = setting.type;
  item.cost = setting.price;
  item.displayAmount = setting.displayAmount;
  item.ShowPreview = setting.showPreview;
  item.label = &label;
  item.button = &priced;
  item.spriteToDisplay = &icon;
  return item;
}

// The held gems at the top of the window; the label starts blank and is left to the display
// component to fill.
void BuildPurse(GameObject* frame, GemStoreWindow::Parts&) {
  auto& purse = UiLook::AddImage(frame, "Purse", "art/ui/toast.svg", {380.0f, 86.0f}, {0.0f, 462.0f});
  UiLook::AddImage(&purse.gameObject(), "Gem", "art/icons/gem.svg", {64.0f, 64.0f}, {-140.0f, 0.0f});
  auto& amount = UiLook::AddLabel(&purse.gameObject(), "Amount", "", 46.0f, {250.0f, 70.0f}, {36.0f, 2.0f},
                                  UiLook::kWhite, true);
  auto& gems = purse.gameObject().AddComponent<ResourceDisplay>();
  gems.toDisplay = Resource::Gems;
  gems.plainLabel = &amount;
}

// Takes the general confirmation popup, makes room in it for a picture and an amount, and gives
// the manager a Ref to each part. The icon, amount and description have no content of their own
// here: the manager fills them each time an item is shown.
void BuildConfirmation(GameObject* popupsCanvas, IAPStoreManager& store, GemStoreWindow::Parts& parts) {
  const ConfirmPopup::Parts confirm =
      ConfirmPopup::Build(popupsCanvas, "GemStoreConfirm", "Buy with gems?", "", "Buy", "art/ui/button_green.svg",
                          {800.0f, 720.0f});
  GameObject* panel = confirm.panel.get();
  store.confirmBox = confirm.popup;
  store.confirmPopupIcon = &UiLook::AddImage(panel, "Icon", "", kIconSize, {0.0f, 150.0f});
  store.descriptionLabel = confirm.body;
  // Moves and resizes the popup's own body text so that it fits between the icon at 150 and the
  // amount at -90.
  confirm.body->rectTransform()->SetAnchoredPosition({0.0f, 10.0f});
  confirm.body->rectTransform()->sizeDelta = {680.0f, 150.0f};
  confirm.body->fontSize = 38.0f;
  store.amountLabel = &UiLook::AddLabel(panel, "Amount", "", 44.0f, {600.0f, 60.0f}, {0.0f, -90.0f},
                                        UiLook::kFrameLine, true);
  // The manager swaps this button's click handler for each item it shows, so a lasting handler
  // connected here would be dropped.
  store.purchaseButton = confirm.confirm;
  confirm.confirm->disabledTint = kCannotPayTint;
  // The price sits on the buy button itself.
  auto& cost = EconomyLook::ButtonLabel(*confirm.confirm);
  cost.fontSize = 42.0f;
  store.costText = &cost;
  parts.confirm = confirm.popup;
  parts.confirmBuy = confirm.confirm;
}

}  // namespace

GemStoreWindow::Parts GemStoreWindow::Build(GameObject* windowsCanvas, GameObject* popupsCanvas,
                                            const std::vector<GemStoreItemSetting>& settings) {
  Parts parts;
  const auto built = EconomyLook::BuildWindow<IAPStoreManager>(windowsCanvas, "GemStore", "Gems");
  GameObject* frame = built.frame;
  IAPStoreManager& store = *built.window;
  parts.store = &store;
  parts.close = frame->FindChild("Close")->GetComponent<ui::Button>();
  BuildPurse(frame, parts);

  // Both totals are written at once from the manager's current values, so the lines are not blank
  // before the first purchase or data load.
  store.totalEarningsMultiplierText =
      &UiLook::AddLabel(frame, "IncomeBonus", IAPStoreManager::EarningsText(store.BoughtEarningsMultiplier()), 34.0f,
                        {780.0f, 50.0f}, {0.0f, 392.0f}, EconomyLook::kSoftText, true);
  store.totalOfflineTimeText =
      &UiLook::AddLabel(frame, "OfflineTime", IAPStoreManager::OfflineTimeText(store.BoughtIdleTime(), true), 34.0f,
                        {780.0f, 50.0f}, {0.0f, 350.0f}, EconomyLook::kSoftText, true);

  // Even indexes go left, odd ones right, and i / 2 is the row. Item 0 is centred at (-205, 212),
  // item 1 at (205, 212) and item 2 at (-205, -14). The rows simply continue downwards, with no
  // scrolling or limit here, so a longer list needs a taller frame.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const float column = i % 2 == 0 ? -1.0f : 1.0f;
    const float row = static_cast<float>(i / 2);
    const glm::vec2 at{column * (kCardSize.x + kCardGapX) * 0.5f,
                       kCardsTop - kCardSize.y * 0.5f - row * (kCardSize.y + kCardGapY)};
    engine::Ref<ui::Button> buy;
    PremiumPurchase& item = BuildCard(frame, settings[i], at, buy);
    // The three lists grow together, so one index names the same item in each of them.
    store.premiumItems.emplace_back(&item);
    parts.items.emplace_back(&item);
    parts.buyButtons.push_back(buy);
  }

  // Added after the cards so that it lies over them. Neither the image nor the group takes
  // raycasts, so the cards beneath can still be tapped while it shows.
  auto& backing = UiLook::AddImage(frame, "PurchaseFlourish", "art/ui/toast.svg", {640.0f, 120.0f}, {0.0f, 30.0f});
  backing.raycastTarget = false;
  auto& group = backing.gameObject().AddComponent<ui::CanvasGroup>();
  group.blocksRaycasts = false;
  auto& flourishText = UiLook::AddLabel(&backing.gameObject(), "Text", "", 52.0f, {600.0f, 100.0f}, {},
                                        UiLook::kGold, true);
  backing.gameObject().SetActive(false);
  // The component goes on the window's root because the line itself is switched off, and a
  // component there would be inactive with it. It is given its line and label before it starts
  // listening to the store.
  auto& flourish = built.root->AddComponent<PurchaseFlourish>();
  flourish.line = &group;
  flourish.label = &flourishText;
  flourish.ListenTo(store);
  parts.flourish = &flourish;

  BuildConfirmation(popupsCanvas, store, parts);
  return parts;
}

}  // namespace brimvale
