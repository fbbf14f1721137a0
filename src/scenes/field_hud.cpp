#include "scenes/field_hud.h"

#include "core/progression/dragon_helper.h"
#include "core/timer.h"
#include "field/bonus_manager.h"
#include "economy/screens/resource_display.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "field/creature_spawner.h"
#include "field/element_interactable.h"
#include "field/screens/element_toggle_indicator.h"
#include "scenes/field_hud_income_display.h"
#include "scenes/field_hud_links.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {

constexpr float kTopBarY = 880.0f;
constexpr float kBottomBarY = -872.0f;

Text& AddAmountLabel(GameObject* parent, const std::string& name, float fontSize, glm::vec2 size, glm::vec2 position,
                     glm::vec4 colour) {
  auto& label = UiLook::AddLabel(parent, name, "0", fontSize, size, position, colour, true);
  label.alignment = TextAnchor::MiddleLeft;
  label.wordWrap = false;
  return label;
}

ResourceDisplay& ShowResource(Text& label, Resource resource) {
  auto& display = label.gameObject().AddComponent<ResourceDisplay>();
  display.toDisplay = resource;
  display.plainLabel = &label;
  display.countUpSeconds = 0.6f;
  return display;
}

}  // namespace

FieldHud::TopBar FieldHud::BuildTopBar(GameObject* canvas) {
  TopBar bar;
  GameObject* root = UiLook::MakeChild(canvas, "TopBar");
  UiLook::AddRect(root, {1080.0f, 170.0f}, {0.0f, kTopBarY});
  root->AddComponent<Image>().sprite = "art/ui/top_bar.svg";

  UiLook::AddImage(root, "GoldIcon", "art/icons/gold.svg", {92.0f, 92.0f}, {-470.0f, 14.0f});
  bar.gold = &AddAmountLabel(root, "Gold", 60.0f, {300.0f, 80.0f}, {-265.0f, 30.0f}, UiLook::kWhite);
  ShowResource(*bar.gold, Resource::Gold);
  bar.income = &AddAmountLabel(root, "Income", 36.0f, {300.0f, 50.0f}, {-265.0f, -28.0f}, UiLook::kGold);
  bar.income->gameObject().AddComponent<FieldHudIncomeDisplay>().label = bar.income;

  UiLook::AddImage(root, "GemIcon", "art/icons/gem.svg", {84.0f, 84.0f}, {250.0f, 10.0f});
  bar.gems = &AddAmountLabel(root, "Gems", 60.0f, {220.0f, 80.0f}, {410.0f, 10.0f}, UiLook::kWhite);
  ShowResource(*bar.gems, Resource::Gems);

  GameObject* slot = UiLook::MakeChild(root, "BonusSlot");
  UiLook::AddRect(slot, {200.0f, 150.0f}, {20.0f, 0.0f});
  bar.bonusSlot = slot;
  return bar;
}

FieldHud::SpawnerPanel FieldHud::BuildSpawnerPanel(GameObject* canvas, CreatureSpawner& spawner, glm::vec2 previewWorld) {
  SpawnerPanel built;
  const glm::vec2 centre = CanvasPointOf(previewWorld);
  GameObject* panel = UiLook::MakeChild(canvas, "SpawnerPanel");
  UiLook::AddRect(panel, {1040.0f, 262.0f}, centre);
  auto& back = panel->AddComponent<Image>();
  back.sprite = "art/ui/popup_frame.svg";
  back.color.a = 0.92f;

  // The preview model stands on a nest in the middle (drawn in the world, over this panel).
  auto& nest = UiLook::AddImage(panel, "Nest", "art/effects/aura.svg", {230.0f, 230.0f});
  nest.color = {1.0f, 0.85f, 0.45f, 0.55f};

  engine::GameObject* elements = UiLook::MakeChild(panel, "Elements");
  UiLook::AddRect(elements, {260.0f, 240.0f}, {-370.0f, 0.0f});
  auto& group = elements->AddComponent<engine::ui::ToggleGroup>();
  group.allowSwitchOff = true;  // the spawner decides which one is on
  FieldHudLinks& links = FieldHudLinks::On(*panel);
  spawner.tGroup = &group;
  built.elementButtons.resize(EnumValues<ElementType>().size());
  std::vector<engine::Ref<ElementInteractable>> holders;
  for (ElementType element : EnumValues<ElementType>()) {
    const int i = static_cast<int>(element);
    GameObject* holder = UiLook::MakeChild(elements, "Element" + std::string(EnumToString(element)));
    UiLook::AddRect(holder, {112.0f, 112.0f}, {i % 2 == 0 ? -62.0f : 62.0f, i < 2 ? 58.0f : -58.0f});
    GameObject* buttonObject = UiLook::MakeChild(holder, "Button");
    UiLook::AddRect(buttonObject, {112.0f, 112.0f});
    auto& ring = UiLook::AddImage(buttonObject, "Chosen", "art/effects/aura.svg", {124.0f, 124.0f});
    ring.color = UiLook::kGold;
    auto& icon = buttonObject->AddComponent<Image>();
    icon.sprite = DragonHelper::GetMedalIconForElement(element);
    auto& toggle = buttonObject->AddComponent<engine::ui::Toggle>();
    toggle.targetGraphic = &icon;
    toggle.graphic = &ring;
    toggle.SetGroup(&group);
    links.Keep(toggle.onValueChanged.Connect([&spawner, element](bool on) {
      if (on) spawner.SetElement(static_cast<int>(element));
      spawner.UpdateToggles();  // a tap on the chosen one keeps it chosen
    }));
    auto& interactable = holder->AddComponent<ElementInteractable>();
    interactable.element = element;
    interactable.ui = &toggle;
    engine::Ref<GameObject> shown(buttonObject);
    links.Keep(interactable.onStateChange.Connect([shown](bool unlocked) {
      if (shown) shown->SetActive(unlocked);
    }));
    buttonObject->SetActive(false);
    spawner.spawnToggles.push_back({element, &toggle});
    built.elementButtons[static_cast<std::size_t>(i)] = &toggle;
    holders.emplace_back(&interactable);
  }
  GameObject* marker = UiLook::MakeChild(elements, "NewestElement");
  UiLook::AddRect(marker, {112.0f, 112.0f}, {-62.0f, 58.0f});
  marker->AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  UiLook::AddImage(marker, "Star", "art/icons/star.svg", {48.0f, 48.0f}, {44.0f, 44.0f});
  auto& indicator = marker->AddComponent<ElementToggleIndicator>();
  indicator.toggles = holders;
  built.newestMarker = &indicator;

  UiLook::AddLabel(panel, "LevelCaption", "Hatch level", 34.0f, {220.0f, 46.0f}, {250.0f, 78.0f}, UiLook::kFrameLine);
  auto& level = UiLook::AddLabel(panel, "Level", "1", 76.0f, {140.0f, 90.0f}, {210.0f, 10.0f}, UiLook::kFrameLine, true);
  spawner.levelLabel = &level;
  auto& medal = UiLook::AddImage(panel, "ChosenElement", "", {96.0f, 96.0f}, {360.0f, 12.0f});
  medal.SetEnabled(false);  // nothing to show before the first element is chosen
  spawner.selectedImage = &medal;
  engine::Ref<Image> medalRef(&medal);
  links.Keep(spawner.onSpawnTypeChanged.Connect([medalRef] {
    if (medalRef) medalRef->SetEnabled(!medalRef->sprite.empty());
  }));
  spawner.progressBar = &UiLook::AddLoadingBar(panel, {290.0f, -82.0f}, 380.0f);
  return built;
}

FieldHud::BottomBar FieldHud::BuildBottomBar(GameObject* canvas, const std::vector<BarButton>& buttons) {
  BottomBar bar;
  GameObject* root = UiLook::MakeChild(canvas, "BottomBar");
  UiLook::AddRect(root, {1080.0f, 176.0f}, {0.0f, kBottomBarY});
  root->AddComponent<Image>().sprite = "art/ui/bottom_bar.svg";
  const float width = 1080.0f / static_cast<float>(buttons.empty() ? 1 : buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const BarButton& entry = buttons[i];
    GameObject* object = UiLook::MakeChild(root, entry.name);
    UiLook::AddRect(object, {width - 16.0f, 160.0f}, {-540.0f + width * (static_cast<float>(i) + 0.5f), 0.0f});
    auto& back = object->AddComponent<Image>();
    back.color = {1.0f, 1.0f, 1.0f, 0.0f};  // the whole cell takes the tap
    UiLook::AddImage(object, "Icon", entry.icon, {96.0f, 96.0f}, {0.0f, 22.0f});
    auto& label = UiLook::AddLabel(object, "Label", entry.label, 30.0f, {width - 16.0f, 44.0f}, {0.0f, -52.0f},
                                   UiLook::kWhite, true);
    label.wordWrap = false;
    auto& button = object->AddComponent<engine::ui::Button>();
    button.targetGraphic = &back;
    if (entry.onClick) FieldHudLinks::On(*root).Keep(button.onClick.Connect(entry.onClick));
    bar.buttons.emplace_back(&button);
    if (entry.badge) {
      auto& badge = UiLook::AddImage(object, "Badge", "art/ui/badge.svg", {44.0f, 44.0f}, {50.0f, 60.0f});
      bar.badges.emplace_back(&badge.gameObject());
    } else {
      bar.badges.emplace_back();
    }
  }
  return bar;
}

namespace {

Timer* FittedBoostTimer(GameObject* parent, OptionalBonusType type) {
  GameObject* button = parent->FindChild("Activate" + std::string(EnumToString(type)));
  const glm::vec2 at = button ? button->GetComponent<engine::ui::RectTransform>()->anchoredPosition() : glm::vec2(0.0f);
  GameObject* object = UiLook::MakeChild(parent, "BoostTimer" + std::string(EnumToString(type)), false);
  UiLook::AddRect(object, {124.0f, 124.0f}, at);
  object->AddComponent<Image>().sprite = "art/ui/badge.svg";
  auto& icon = UiLook::AddImage(object, "Icon", "", {80.0f, 80.0f});
  auto& fill = UiLook::AddImage(object, "Fill", "art/effects/particle.svg", {124.0f, 124.0f});
  fill.color = {0.1f, 0.08f, 0.12f, 0.55f};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  // Under the badge, on a dark pill, so it reads over the meadow.
  auto& pill = UiLook::AddImage(object, "TimeBack", "art/ui/toast.svg", {130.0f, 46.0f}, {0.0f, -82.0f});
  pill.color.a = 0.85f;
  auto& label = UiLook::AddLabel(object, "Remaining", "", 30.0f, {130.0f, 40.0f}, {0.0f, -82.0f}, UiLook::kWhite, true);
  auto& timer = object->AddComponent<Timer>();
  timer.timerIcon = &icon;
  timer.countdownImage = &fill;
  timer.invertCountdownGraphic = true;
  timer.remainingTimeText = &label;
  return &timer;
}

}  // namespace

void FieldHud::PlaceBoostBar(BonusManager& bonuses, GameObject* canvas, glm::vec2 battleZoneCanvas) {
  bonuses.BuildBoostBar(canvas);
  GameObject* bar = bonuses.extraBoostTimerParent.get();
  if (!bar) return;
  // Left of the battle zone: two buttons side by side, the ready star above them, each button's
  // caption under it and clear of the other's.
  auto* rect = bar->GetComponent<engine::ui::RectTransform>();
  rect->sizeDelta = {350.0f, 150.0f};
  rect->SetAnchoredPosition({-368.0f, battleZoneCanvas.y});
  for (OptionalBonusType type : EnumValues<OptionalBonusType>()) {
    GameObject* button = bar->FindChild("Activate" + std::string(EnumToString(type)));
    if (!button) continue;
    auto* r = button->GetComponent<engine::ui::RectTransform>();
    r->sizeDelta = {124.0f, 124.0f};
    r->SetAnchoredPosition({type == OptionalBonusType::GenerationMultiplier ? -87.0f : 87.0f, 0.0f});
    if (GameObject* icon = button->FindChild("Icon")) icon->GetComponent<engine::ui::RectTransform>()->sizeDelta = {80.0f, 80.0f};
  }
  if (GameObject* ready = bonuses.boostReadyNotification.get())
    ready->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({143.0f, 58.0f});
  bonuses.boostTimerFactory = FittedBoostTimer;
}

Timer& FieldHud::BuildBonusCountdown(GameObject* slot) {
  GameObject* object = UiLook::MakeChild(slot, "BonusTimer", false);
  UiLook::AddRect(object, {200.0f, 150.0f});
  auto& icon = UiLook::AddImage(object, "Icon", "", {84.0f, 84.0f}, {-50.0f, 0.0f});
  auto& fill = UiLook::AddImage(object, "Fill", "art/effects/particle.svg", {100.0f, 100.0f}, {-50.0f, 0.0f});
  fill.color = {0.1f, 0.08f, 0.12f, 0.4f};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  auto& label = UiLook::AddLabel(object, "Remaining", "", 36.0f, {120.0f, 50.0f}, {46.0f, 0.0f}, UiLook::kWhite, true);
  auto& timer = object->AddComponent<Timer>();
  timer.timerIcon = &icon;
  timer.countdownImage = &fill;
  timer.invertCountdownGraphic = true;
  timer.remainingTimeText = &label;
  object->SetActive(true);
  return timer;
}

UIWindow& FieldHud::BuildComingSoonWindow(GameObject* canvas, const std::string& name, const std::string& title,
                                          const std::string& text) {
  GameObject* root = UiLook::BuildWindow(canvas, name, title, false);
  GameObject* frame = root->FindChild("Frame");
  UiLook::AddImage(frame, "Picture", "art/icons/clock.svg", {220.0f, 220.0f}, {0.0f, 300.0f});
  UiLook::AddLabel(frame, "Text", text, 46.0f, {760.0f, 600.0f}, {0.0f, -120.0f}, UiLook::kFrameLine);
  auto& window = root->AddComponent<UIWindow>();
  HideOnClose(window, frame);
  return window;
}

void FieldHud::HideOnClose(UIWindow& window, GameObject* frame) {
  engine::Ref<UIWindow> shown(&window);
  auto* close = frame->FindChild("Close")->GetComponent<engine::ui::Button>();
  FieldHudLinks::On(window.gameObject()).Keep(close->onClick.Connect([shown] {
    if (shown) shown->Hide();
  }));
}

}  // namespace brimvale
