/*
 * Assembles the upgrade shop window in code and returns references to the parts that have to be
 * driven later. Build makes the frame, the gold purse, the page panel and the tab strip, then for
 * each element a page with one row per upgrade type and a tab that is handed this page. From then
 * on UpgradeShopTab switches the page, and UpgradeShop chooses the opening tab from the toggle
 * list filled here. Positions are offsets from the parent's centre, so a row is placed within its
 * page and not within the window.
 */
#include "economy/screens/upgrade_shop_builder.h"

#include <string>

#include "core/progression/dragon_helper.h"
#include "core/shared_types.h"
#include "economy/screens/economy_look.h"
#include "economy/screens/resource_display.h"
#include "economy/screens/upgrade_button.h"
#include "economy/screens/upgrade_shop.h"
#include "economy/screens/upgrade_shop_tab.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// At a height of 96 the tabs span 298 to 394, and the visible top line of the border runs from 299
// to 302. Move kTabsY and kPageTop together, or the line shows under the selected tab.
constexpr float kTabsY = 346.0f;  // the tabs' open foot covers the page's top line
constexpr float kTabWidth = 190.0f;
constexpr float kTabGap = 8.0f;
constexpr float kPageTop = 302.0f;
constexpr float kPageBottom = -630.0f;
constexpr glm::vec2 kRowSize{780.0f, 280.0f};
constexpr float kRowGap = 22.0f;
constexpr glm::vec4 kPageColour{1.0f, 0.953f, 0.863f, 1.0f};  // #FFF3DC, the selected tab's foot
// Dark enough that both the white and the red price read on it.
constexpr glm::vec4 kPriceButtonColour{0.34f, 0.30f, 0.46f, 1.0f};

const char* TitleOf(UpgradeType type) {
  switch (type) {
    case UpgradeType::SpawnLevel: return "Spawn Level";
    case UpgradeType::SpawnRate: return "Spawn Rate";
    case UpgradeType::DoubleSpawn: return "Double Spawn";
  }
  return "";
}

void AddUpgradeIcon(GameObject* row, UpgradeType type, glm::vec2 at) {
  switch (type) {
    case UpgradeType::SpawnLevel:
      UiLook::AddImage(row, "Icon", "art/icons/star.svg", {130.0f, 130.0f}, at);
      break;
    case UpgradeType::SpawnRate:
      UiLook::AddImage(row, "Icon", "art/icons/clock.svg", {130.0f, 130.0f}, at);
      break;
    case UpgradeType::DoubleSpawn:
      // The two eggs are 52 apart and 78 wide, so together they span 130, the width of the other
      // icons.
      UiLook::AddImage(row, "IconBack", "art/field/bonus_egg.svg", {78.0f, 98.0f}, at + glm::vec2(-26.0f, 8.0f))
          .preserveAspect = true;
      UiLook::AddImage(row, "Icon", "art/field/bonus_egg.svg", {78.0f, 98.0f}, at + glm::vec2(26.0f, -8.0f))
          .preserveAspect = true;
      break;
  }
}

// The parts are made first and then handed to UpgradeButton through its public references. The
// left column is centred on x -290; the texts and the buy button share a right edge at 320 (60 +
// 260 and 170 + 150), so a change of width needs a new centre as well.
UpgradeButton& BuildRow(GameObject* page, ElementType element, UpgradeType type, float y) {
  GameObject* row = EconomyLook::AddRowCard(page, "Row" + std::string(EnumToString(type)), kRowSize, {0.0f, y});
  AddUpgradeIcon(row, type, {-290.0f, 40.0f});
  auto& level = UiLook::AddLabel(row, "Level", "", 28.0f, {196.0f, 46.0f}, {-290.0f, -82.0f}, EconomyLook::kSoftText,
                                 true);
  auto& title = UiLook::AddLabel(row, "Title", TitleOf(type), 46.0f, {520.0f, 64.0f}, {60.0f, 96.0f},
                                 UiLook::kFrameLine, true);
  title.alignment = ui::TextAnchor::MiddleLeft;
  // Three lines of 30 fit: the effect in two and, for the spawn level, what it removes.
  auto& total = UiLook::AddLabel(row, "Total", "", 30.0f, {520.0f, 110.0f}, {60.0f, 10.0f}, UiLook::kFrameLine);
  total.alignment = ui::TextAnchor::MiddleLeft;

  auto& buy = UiLook::AddButton(row, "Buy", "", {170.0f, -86.0f}, "art/ui/button.svg", {300.0f, 105.0f});
  buy.gameObject().GetComponent<ui::Image>()->color = kPriceButtonColour;
  buy.disabledTint = {0.72f, 0.72f, 0.72f, 1.0f};  // stays dark, so the red price still reads
  auto& cost = EconomyLook::ButtonLabel(buy);
  cost.fontSize = 42.0f;

  // Centred on the icon and more than twice its size, so the flash shows all round it. It starts
  // inactive and stays out of sight until it is switched on.
  auto& burst = UiLook::AddImage(row, "Burst", "art/effects/aura.svg", {300.0f, 300.0f}, {-290.0f, 40.0f});
  burst.color = UiLook::kGold;
  burst.gameObject().SetActive(false);

  auto& button = row->AddComponent<UpgradeButton>();
  button.burst = &burst;
  button.element = element;
  button.upgrade = type;
  button.butt = &buy;
  button.costLabel = &cost;
  button.totalLabel = &total;
  button.levelLabel = &level;
  return button;
}

// The page has to exist before its tab, because the tab's component keeps a reference to it and
// switches it on and off.
GameObject* BuildTab(GameObject* tabs, ElementType element, float x, ui::ToggleGroup& group, GameObject* page) {
  GameObject* tab = UiLook::MakeChild(tabs, "Tab" + std::string(EnumToString(element)));
  UiLook::AddRect(tab, {kTabWidth, 96.0f}, {x, 0.0f});
  auto& back = tab->AddComponent<ui::Image>();
  back.sprite = "art/ui/tab.svg";
  auto& chosen = UiLook::AddImage(tab, "Selected", "art/ui/tab_selected.svg", {kTabWidth, 96.0f});
  UiLook::AddImage(tab, "Icon", DragonHelper::GetMedalIconForElement(element), {54.0f, 54.0f}, {-60.0f, 2.0f});
  // Sits over the medal's lower right corner and ends at x -23, so it barely reaches the name,
  // which starts at -28.
  auto& lock = UiLook::AddImage(tab, "Lock", "art/icons/lock.svg", {42.0f, 42.0f}, {-44.0f, -16.0f});
  UiLook::AddLabel(tab, "Name", std::string(EnumToString(element)), 31.0f, {116.0f, 60.0f}, {30.0f, 0.0f},
                   UiLook::kFrameLine, true);

  auto& toggle = tab->AddComponent<ui::Toggle>();
  toggle.targetGraphic = &back;
  toggle.graphic = &chosen;
  toggle.disabledTint = {0.8f, 0.8f, 0.8f, 1.0f};
  toggle.SetGroup(&group);
  auto& link = tab->AddComponent<UpgradeShopTab>();
  link.element = element;
  // Must be set before UpgradeShopTab::OnCreate runs: that is where the toggle's value event is
  // connected, and a missing toggle is skipped there.
  link.toggle = &toggle;
  link.page = page;
  link.lockIcon = &lock.gameObject();
  return tab;
}

}  // namespace

UpgradeShopBuilder::Parts UpgradeShopBuilder::Build(GameObject* canvas) {
  Parts parts;
  const auto built = EconomyLook::BuildWindow<UIWindow>(canvas, "UpgradeShop", "Upgrades");
  GameObject* frame = built.frame;
  parts.window = built.window;
  parts.shop = &built.root->AddComponent<UpgradeShop>();
  // The close button comes with the window frame and is found by its child name, so that name must
  // match the one BuildWindow gives it.
  parts.close = frame->FindChild("Close")->GetComponent<ui::Button>();

  // The gold held, so a price can be weighed at a glance.
  auto& purse = UiLook::AddImage(frame, "Purse", "art/ui/toast.svg", {380.0f, 86.0f}, {0.0f, 462.0f});
  UiLook::AddImage(&purse.gameObject(), "Coin", "art/icons/gold.svg", {64.0f, 64.0f}, {-140.0f, 0.0f});
  auto& amount = UiLook::AddLabel(&purse.gameObject(), "Amount", "", 46.0f, {250.0f, 70.0f}, {36.0f, 2.0f},
                                  UiLook::kGold, true);
  auto& gold = purse.gameObject().AddComponent<ResourceDisplay>();
  gold.toDisplay = Resource::Gold;
  gold.plainLabel = &amount;
  parts.gold = &gold;

  // From 302 down to -630 the page is 932 high and centred on -164.
  const float pageHeight = kPageTop - kPageBottom;
  const float pageY = (kPageTop + kPageBottom) * 0.5f;
  // Border and panel share a centre, and the border is 12 wider and 6 higher. What remains visible
  // is a line of 6 at the sides and 3 at the top and bottom.
  auto& border = UiLook::AddImage(frame, "PageBorder", "", {826.0f, pageHeight + 6.0f}, {0.0f, pageY - 3.0f});
  border.color = UiLook::kFrameLine;
  auto& panel = UiLook::AddImage(frame, "Pages", "", {814.0f, pageHeight}, {0.0f, pageY - 3.0f});
  panel.color = kPageColour;

  GameObject* tabs = UiLook::MakeChild(frame, "Tabs");
  UiLook::AddRect(tabs, {4.0f * kTabWidth + 3.0f * kTabGap, 96.0f}, {0.0f, kTabsY});
  auto& group = tabs->AddComponent<ui::ToggleGroup>();
  // One tab stays on, so a click on the open tab cannot leave the window without a page.
  group.allowSwitchOff = false;

  const auto elements = EnumValues<ElementType>();
  // Sized before the loop because the lists are indexed by the element's number, which therefore
  // has to run from 0 without gaps.
  parts.rows.assign(elements.size(), {});
  parts.buyButtons.assign(elements.size(), {});
  const float rowsHeight = 3.0f * kRowSize.y + 2.0f * kRowGap;
  int index = 0;
  for (ElementType element : elements) {
    GameObject* page = UiLook::MakeChild(&panel.gameObject(), "Page" + std::string(EnumToString(element)), false);
    UiLook::AddRect(page, {814.0f, pageHeight});
    // Three rows and two gaps take 884 of the page's 932, leaving 24 free above and below. The row
    // centres come out at 302, 0 and -302.
    float y = rowsHeight * 0.5f - kRowSize.y * 0.5f;
    for (UpgradeType type : EnumValues<UpgradeType>()) {
      UpgradeButton& row = BuildRow(page, element, type, y);
      parts.rows[static_cast<std::size_t>(element)].emplace_back(&row);
      parts.buyButtons[static_cast<std::size_t>(element)].emplace_back(row.butt.get());
      y -= kRowSize.y + kRowGap;
    }
    // 1.5 is the middle of the indices 0 to 3, which puts the tabs at -297, -99, 99 and 297.
    // Another element would need a new middle here and a wider strip above.
    const float x = (static_cast<float>(index) - 1.5f) * (kTabWidth + kTabGap);
    GameObject* tab = BuildTab(tabs, element, x, group, page);
    auto* toggle = tab->GetComponent<ui::Toggle>();
    parts.tabs.emplace_back(toggle);
    // The order matters: UpgradeShop::OnStart walks this list and opens the first tab that can be
    // used.
    parts.shop->toggles.emplace_back(toggle);
    ++index;
  }
  return parts;
}

}  // namespace brimvale
