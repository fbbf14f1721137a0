/*
 * Builds the field screen's bars and panels from code and returns references to the parts that
 * other code has to fill or link. Displays are bound to their labels as they are made, while taps
 * and spawner events go through connections kept in FieldHudLinks. The spawner panel works in two
 * steps: BuildSpawnerPanel creates the parts and connects the taps, then ShowSpawnerOn hands those
 * parts to the spawner. Positions are offsets from the centre of the parent.
 */
#include "scenes/field_hud.h"

#include "core/progression/dragon_helper.h"
#include "core/timer.h"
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

// Centres of the two bars on a canvas running from -960 to 960. The bottom bar is 176 high, so
// -872 puts its lower edge exactly at -960; the top bar is 170 high and reaches 965, slightly past
// the upper edge.
constexpr float kTopBarY = 880.0f;
constexpr float kBottomBarY = -872.0f;

// A label for a number that grows: aligned left so that its first digit stays beside the icon, and
// never wrapped so that a long amount stays on one line. The gold label, 300 wide at -265, begins
// at -415, just right of the icon's edge at -424.
Text& AddAmountLabel(GameObject* parent, const std::string& name, float fontSize, glm::vec2 size, glm::vec2 position,
                     glm::vec4 colour) {
  auto& label = UiLook::AddLabel(parent, name, "0", fontSize, size, position, colour, true);
  label.alignment = TextAnchor::MiddleLeft;
  label.wordWrap = false;
  return label;
}

// Puts the display on the label's own object, so the two share one lifetime and the label needs no
// further updates from this class.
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
  // Income is not shown through ResourceDisplay like gold and gems; it has a display component of
  // its own on the label.
  bar.income->gameObject().AddComponent<FieldHudIncomeDisplay>().label = bar.income;

  UiLook::AddImage(root, "GemIcon", "art/icons/gem.svg", {84.0f, 84.0f}, {250.0f, 10.0f});
  bar.gems = &AddAmountLabel(root, "Gems", 60.0f, {220.0f, 80.0f}, {410.0f, 10.0f}, UiLook::kWhite);
  ShowResource(*bar.gems, Resource::Gems);

  // Left empty here: BuildBonusCountdown fills it with an object of the same 200 by 150 size. It
  // spans -80 to 120, between the gold label and the gem icon.
  GameObject* slot = UiLook::MakeChild(root, "BonusSlot");
  UiLook::AddRect(slot, {200.0f, 150.0f}, {20.0f, 0.0f});
  bar.bonusSlot = slot;
  return bar;
}

FieldHud::SpawnerPanel FieldHud::BuildSpawnerPanel(GameObject* canvas, CreatureSpawner& spawner, glm::vec2 previewWorld) {
  SpawnerPanel built;
  // The panel is placed from the world position of the preview so that both stay lined up. A
  // preview at (0, -2.5), for example, gives a centre of (0, -480).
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
  built.elementGroup = &group;
  // Sized up front because the loop writes each toggle at its element's own index. ElementType
  // values therefore have to run from 0 without gaps.
  built.elementButtons.resize(EnumValues<ElementType>().size());
  std::vector<engine::Ref<ElementInteractable>> holders;
  for (ElementType element : EnumValues<ElementType>()) {
    const int i = static_cast<int>(element);
    // The holder stays active while only its Button child is shown or hidden. ElementInteractable
    // sits on the holder, so hiding the button does not switch off the component that reports the
    // unlock.
    GameObject* holder = UiLook::MakeChild(elements, "Element" + std::string(EnumToString(element)));
    // A grid of two by two: index 0 goes to (-62, 58), 1 to (62, 58), 2 to (-62, -58) and 3 to
    // (62, -58). It has room for four elements; an index of 4 would get the same place as 2.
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
    // Switching off chooses nothing, but UpdateToggles still runs so that the buttons follow the
    // spawner's choice. The handler holds the spawner by plain reference, so the spawner must
    // outlive this connection.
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
    // Starts hidden; onStateChange with true is what brings it up. The handler is connected before
    // this point, so it is in place for the first report.
    buttonObject->SetActive(false);
    built.elementButtons[static_cast<std::size_t>(i)] = &toggle;
    holders.emplace_back(&interactable);
  }
  // Made after the loop because the indicator needs the full list of holders. It starts over the
  // cell of index 0, with the star towards that cell's upper right corner.
  GameObject* marker = UiLook::MakeChild(elements, "NewestElement");
  UiLook::AddRect(marker, {112.0f, 112.0f}, {-62.0f, 58.0f});
  marker->AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  UiLook::AddImage(marker, "Star", "art/icons/star.svg", {48.0f, 48.0f}, {44.0f, 44.0f});
  auto& indicator = marker->AddComponent<ElementToggleIndicator>();
  indicator.toggles = holders;
  built.newestMarker = &indicator;

  UiLook::AddLabel(panel, "LevelCaption", "Hatch level", 34.0f, {220.0f, 46.0f}, {250.0f, 78.0f}, UiLook::kFrameLine);
  auto& level = UiLook::AddLabel(panel, "Level", "1", 76.0f, {140.0f, 90.0f}, {210.0f, 10.0f}, UiLook::kFrameLine, true);
  built.levelLabel = &level;
  auto& medal = UiLook::AddImage(panel, "ChosenElement", "", {96.0f, 96.0f}, {360.0f, 12.0f});
  medal.SetEnabled(false);  // nothing to show before the first element is chosen
  built.chosenElement = &medal;
  engine::Ref<Image> medalRef(&medal);
  // The sprite is read when the event fires, so it has to be set on the image before
  // onSpawnTypeChanged is raised. An empty sprite hides the medal again.
  links.Keep(spawner.onSpawnTypeChanged.Connect([medalRef] {
    if (medalRef) medalRef->SetEnabled(!medalRef->sprite.empty());
  }));
  built.progressBar = &UiLook::AddLoadingBar(panel, {290.0f, -82.0f}, 380.0f);
  return built;
}

// Call it once per spawner: the toggles are appended without clearing the list, so a second call
// would enter each element twice. The panel must come from BuildSpawnerPanel, since elementButtons
// is indexed by element without a size check.
void FieldHud::ShowSpawnerOn(const SpawnerPanel& panel, CreatureSpawner& spawner) {
  spawner.tGroup = panel.elementGroup;
  for (ElementType element : EnumValues<ElementType>())
    spawner.spawnToggles.push_back({element, panel.elementButtons[static_cast<std::size_t>(element)]});
  spawner.levelLabel = panel.levelLabel;
  spawner.selectedImage = panel.chosenElement;
  spawner.progressBar = panel.progressBar;
}

namespace {

// Carries one cell's parts from BuildBarCell to BuildBottomBar, which sorts them into the named
// fields of BottomBar.
struct BarCell {
  engine::Ref<engine::ui::Button> button;
  engine::Ref<GameObject> badge;  // null where the cell has none
};

// One of `count` equal cells across the bar: icon over label, the whole cell taking the tap.
BarCell BuildBarCell(GameObject* bar, int index, int count, const std::string& name, const std::string& label,
                     const std::string& icon, const std::function<void()>& onClick, bool badge) {
  const float width = 1080.0f / static_cast<float>(count);
  GameObject* object = UiLook::MakeChild(bar, name);
  // With five cells the width is 216, so index 0 is centred at -432, index 2 at 0 and index 4 at
  // 432. Taking 16 off the width leaves a gap between neighbouring tap areas.
  UiLook::AddRect(object, {width - 16.0f, 160.0f}, {-540.0f + width * (static_cast<float>(index) + 0.5f), 0.0f});
  auto& back = object->AddComponent<Image>();
  // Fully transparent: it is there to give the button a graphic as large as the cell, not to be
  // seen.
  back.color = {1.0f, 1.0f, 1.0f, 0.0f};
  UiLook::AddImage(object, "Icon", icon, {96.0f, 96.0f}, {0.0f, 22.0f});
  auto& text = UiLook::AddLabel(object, "Label", label, 30.0f, {width - 16.0f, 44.0f}, {0.0f, -52.0f}, UiLook::kWhite, true);
  text.wordWrap = false;
  auto& button = object->AddComponent<engine::ui::Button>();
  button.targetGraphic = &back;
  // Calling an empty std::function would throw, so an action left unset gives a button that is
  // drawn but does nothing.
  if (onClick) FieldHudLinks::On(*bar).Keep(button.onClick.Connect(onClick));
  BarCell cell{&button, {}};
  if (badge) cell.badge = &UiLook::AddImage(object, "Badge", "art/ui/badge.svg", {44.0f, 44.0f}, {50.0f, 60.0f}).gameObject();
  return cell;
}

}  // namespace

FieldHud::BottomBar FieldHud::BuildBottomBar(GameObject* canvas, const BottomBarActions& open) {
  GameObject* root = UiLook::MakeChild(canvas, "BottomBar");
  UiLook::AddRect(root, {1080.0f, 176.0f}, {0.0f, kBottomBarY});
  root->AddComponent<Image>().sprite = "art/ui/bottom_bar.svg";
  // Has to match the indexes 0 to 4 passed below, as it sets both the width and the place of each
  // cell.
  constexpr int kCells = 5;
  BottomBar bar;
  const BarCell shop = BuildBarCell(root, 0, kCells, "Shop", "Shop", "art/icons/shop.svg", open.shop, true);
  const BarCell trinkets =
      BuildBarCell(root, 1, kCells, "TrinketsButton", "Trinkets", "art/icons/trinket.svg", open.trinkets, true);
  const BarCell achievements =
      BuildBarCell(root, 2, kCells, "AchievementsButton", "Goals", "art/icons/trophy.svg", open.achievements, true);
  bar.shop = shop.button;
  bar.shopBadge = shop.badge;
  bar.trinkets = trinkets.button;
  bar.trinketsBadge = trinkets.badge;
  bar.achievements = achievements.button;
  bar.achievementsBadge = achievements.badge;
  // The last two cells ask for no badge, so only their button is taken over.
  bar.gemStore = BuildBarCell(root, 3, kCells, "GemStoreButton", "Gems", "art/icons/store.svg", open.gemStore, false).button;
  bar.options = BuildBarCell(root, 4, kCells, "OptionsButton", "Options", "art/icons/gear.svg", open.options, false).button;
  return bar;
}

Timer& FieldHud::BuildBonusCountdown(GameObject* slot) {
  // Stays inactive until the Timer has its icon, fill and label, so that it does not begin running
  // with parts missing.
  GameObject* object = UiLook::MakeChild(slot, "BonusTimer", false);
  UiLook::AddRect(object, {200.0f, 150.0f});
  auto& icon = UiLook::AddImage(object, "Icon", "", {84.0f, 84.0f}, {-50.0f, 0.0f});
  auto& fill = UiLook::AddImage(object, "Fill", "art/effects/particle.svg", {100.0f, 100.0f}, {-50.0f, 0.0f});
  // A dark, mostly see-through disc laid over the icon. Filled with Radial360 lets it be drawn as
  // a sector, so the countdown can sweep round the icon.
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
  // Relies on BuildWindow naming its inner panel "Frame"; the picture, the text and the close
  // button are all reached through it.
  GameObject* frame = root->FindChild("Frame");
  UiLook::AddImage(frame, "Picture", "art/icons/clock.svg", {220.0f, 220.0f}, {0.0f, 300.0f});
  UiLook::AddLabel(frame, "Text", text, 46.0f, {760.0f, 600.0f}, {0.0f, -120.0f}, UiLook::kFrameLine);
  auto& window = root->AddComponent<UIWindow>();
  HideOnClose(window, frame);
  return window;
}

// The frame must already contain a child named "Close" with a Button on it, as the lookup is used
// unchecked. Call it once per window, since each call connects another handler. The handler tests
// its Ref first, so a tap does nothing once the window is gone.
void FieldHud::HideOnClose(UIWindow& window, GameObject* frame) {
  engine::Ref<UIWindow> shown(&window);
  auto* close = frame->FindChild("Close")->GetComponent<engine::ui::Button>();
  FieldHudLinks::On(window.gameObject()).Keep(close->onClick.Connect([shown] {
    if (shown) shown->Hide();
  }));
}

}  // namespace brimvale
