/*
 * Builds the trinket window in code and hands its parts to the screen component. Build lays out
 * the slots, the scrolling collection and the row of locked icons, and stores the parents and
 * templates that the screen later uses to make one card and one icon per trinket. BuildCard serves
 * slots and collection alike and fills the references of a TrinketDisplay. Trinket data is not
 * read here; texts and pictures that depend on it are set when the screen and its cards are set
 * up.
 */
#include "economy/screens/trinket_screen_builder.h"

#include "economy/screens/economy_look.h"
#include "economy/screens/trinket_display.h"
#include "economy/screens/trinket_equip_screen.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

constexpr glm::vec2 kCardSize{258.0f, 350.0f};
constexpr float kCardGap = 16.0f;
// Slot cards are 258 wide, so this step leaves 14 between them. It is separate from the grid's gap
// of 16.
constexpr float kSlotStep = 272.0f;
constexpr float kSlotsY = 286.0f;
constexpr glm::vec2 kLockedCell{56.0f, 56.0f};
constexpr glm::vec4 kMenuShade{0.169f, 0.137f, 0.251f, 0.95f};
constexpr glm::vec4 kLockedTint{0.36f, 0.33f, 0.38f, 0.6f};

// Gives both menu buttons the same size and font; only height, wording and sprite differ.
ui::Button& MenuButton(GameObject* menu, const char* name, const char* label, float y, const char* sprite) {
  auto& button = UiLook::AddButton(menu, name, label, {0.0f, y}, sprite, {224.0f, 80.0f});
  EconomyLook::ButtonLabel(button).fontSize = 32.0f;
  return button;
}

}  // namespace

TrinketDisplay* TrinketScreenBuilder::BuildCard(GameObject* parent, bool slot) {
  // Kept inactive until the end of the function, when the display has its references.
  GameObject* card = UiLook::MakeChild(parent, slot ? "SlotCard" : "TrinketCard", false);
  UiLook::AddRect(card, kCardSize);
  auto& back = card->AddComponent<ui::Image>();
  back.sprite = "art/ui/card.svg";
  auto& display = card->AddComponent<TrinketDisplay>();
  auto& select = card->AddComponent<ui::Button>();
  select.targetGraphic = &back;
  select.announcesPress = false;  // selecting has its own click
  display.selectButton = &select;

  auto& icon = UiLook::AddImage(card, "Icon", "", {108.0f, 108.0f}, {0.0f, 82.0f});
  icon.preserveAspect = true;
  display.trinketIcon = &icon;
  if (slot) {
    // Only slots get this marker. On a collection card the reference stays empty, which
    // TrinketDisplay allows for.
    display.emptyMarker = &UiLook::AddLabel(card, "Empty", "Empty", 38.0f, {200.0f, 60.0f}, {0.0f, 58.0f},
                                            EconomyLook::kSoftText, true)
                               .gameObject();
  }

  // As large as the card, so offsets inside it can be read as offsets on the card. Setup hides
  // this whole group when there is no trinket.
  GameObject* effect = UiLook::MakeChild(card, "Effect");
  UiLook::AddRect(effect, kCardSize);
  display.effectHolder = effect;
  // The level on a star in the picture's corner.
  UiLook::AddImage(effect, "LevelStar", "art/icons/star.svg", {76.0f, 76.0f}, {-92.0f, 138.0f});
  display.levelLabel = &UiLook::AddLabel(effect, "Level", "", 30.0f, {60.0f, 44.0f}, {-92.0f, 135.0f},
                                         UiLook::kFrameLine, true);
  display.percentageLabel =
      &UiLook::AddLabel(effect, "Percentage", "", 42.0f, {230.0f, 48.0f}, {0.0f, 2.0f}, UiLook::kFrameLine, true);
  // Room for three lines: some effects are long. 28 units is the least that reads on a phone.
  display.effectLabel =
      &UiLook::AddLabel(effect, "EffectText", "", 28.0f, {236.0f, 90.0f}, {0.0f, -78.0f}, EconomyLook::kSoftText);

  GameObject* bottom = UiLook::MakeChild(card, "BottomBar");
  UiLook::AddRect(bottom, {kCardSize.x - 24.0f, 34.0f}, {0.0f, -144.0f});
  display.bottomBar = bottom;
  // Bar and count share the strip without overlapping: the bar is 112 wide around -50 and ends at
  // 6, where the 108 wide label around 60 begins.
  display.xpBar = &UiLook::AddLoadingBar(bottom, {-50.0f, 0.0f}, 112.0f);
  display.xpLabel = &UiLook::AddLabel(bottom, "Pieces", "", 28.0f, {108.0f, 34.0f}, {60.0f, 0.0f}, UiLook::kFrameLine,
                                      true);

  // Starts hidden and is opened by a tap on the card. It is 16 smaller than the card both ways, so
  // a rim of 8 stays visible.
  GameObject* menu = UiLook::MakeChild(card, "Menu", false);
  UiLook::AddRect(menu, kCardSize - glm::vec2(16.0f));
  auto& shade = menu->AddComponent<ui::Image>();
  shade.color = kMenuShade;
  // The shade takes no taps itself, so a tap beside the two buttons still reaches the card.
  shade.raycastTarget = false;
  display.menu = menu;
  auto& levelUp = MenuButton(menu, "LevelUp", "Level Up", 48.0f, "art/ui/button_green.svg");
  levelUp.disabledTint = {0.6f, 0.6f, 0.6f, 1.0f};
  display.levelUpButton = &levelUp;
  display.levelUpButtonLabel = &EconomyLook::ButtonLabel(levelUp);
  // Only the wording is chosen here. What the button does depends on equippedDisplay, which the
  // screen sets on its slot cards, so the two must agree.
  display.assignButton = &MenuButton(menu, "Assign", slot ? "Remove" : "Equip", -52.0f, "art/ui/button.svg");

  card->SetActive(true);
  return &display;
}

ui::Image* TrinketScreenBuilder::BuildLockedIcon(GameObject* parent) {
  // The trinket's picture is filled in by the screen's OnStart, which also hides the icon once the
  // trinket has a level.
  auto& icon = UiLook::AddImage(parent, "LockedTrinket", "", kLockedCell);
  icon.color = kLockedTint;
  icon.preserveAspect = true;
  UiLook::AddImage(&icon.gameObject(), "Lock", "art/icons/lock.svg", {26.0f, 26.0f}, {18.0f, -18.0f});
  return &icon;
}

TrinketEquipScreen& TrinketScreenBuilder::Build(GameObject* canvas) {
  const auto built = EconomyLook::BuildWindow<UIWindow>(canvas, "TrinketScreen", "Trinkets");
  GameObject* root = built.root;
  GameObject* frame = built.frame;
  auto& screen = root->AddComponent<TrinketEquipScreen>();

  EconomyLook::AddHeading(frame, "EquippedHeading", "Equipped", {-190.0f, 502.0f}, 400.0f);
  // While a trinket waits for its slot, every slot glows and a hint says what to do.
  auto& hint = UiLook::AddImage(frame, "EquipHint", "art/ui/toast.svg", {420.0f, 72.0f}, {180.0f, 502.0f});
  UiLook::AddLabel(&hint.gameObject(), "Text", "Tap a slot to equip", 32.0f, {390.0f, 60.0f}, {}, UiLook::kWhite,
                   true);
  // The hint and the three glows go into one list, so the screen switches them on and off
  // together.
  screen.equipPrompts.emplace_back(&hint.gameObject());
  for (int slot = 0; slot < 3; ++slot) {
    // Slots 0, 1 and 2 land at x -272, 0 and 272, which keeps the middle one centred.
    const glm::vec2 at{(static_cast<float>(slot) - 1.0f) * kSlotStep, kSlotsY};
    auto& glow = UiLook::AddImage(frame, "SlotPrompt", "art/field/node_highlight.svg", kCardSize + glm::vec2(28.0f, 36.0f),
                                  at);
    screen.equipPrompts.emplace_back(&glow.gameObject());
    TrinketDisplay* card = BuildCard(frame, true);
    card->transform().localPosition = {at.x, at.y, 0.0f};
    screen.slotDisplays[static_cast<std::size_t>(slot)] = card;
  }

  EconomyLook::AddHeading(frame, "CollectionHeading", "Collection", {0.0f, 66.0f});
  const EconomyLook::ScrollList list = EconomyLook::AddScrollList(frame, "Collection", {810.0f, 560.0f},
                                                                  {0.0f, -252.0f});
  auto& grid = list.content->AddComponent<ui::GridLayoutGroup>();
  grid.cellSize = kCardSize;
  grid.spacing = {kCardGap, kCardGap};
  grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
  // Three columns take 3 x 258 + 2 x 16 = 806 of the list's 810 units, so a wider card or gap
  // needs a wider list.
  grid.constraintCount = 3;
  grid.childAlignment = ui::TextAnchor::UpperCenter;
  grid.padding.top = 6.0f;
  // The content grows with its rows, which is what gives the list something to scroll: two rows
  // need 6 + 2 x 350 + 16 = 722, more than the list's height of 560.
  list.content->AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  screen.trinketCollectionParent = list.content;

  auto& divider = UiLook::AddImage(frame, "Divider", "", {780.0f, 4.0f}, {0.0f, -537.0f});
  divider.color = {0.878f, 0.796f, 0.643f, 1.0f};  // #E0CBA4, the frame's inner line

  // The heading goes with the icons, so equip mode hides both.
  GameObject* missing = UiLook::MakeChild(frame, "Locked");
  UiLook::AddRect(missing, {780.0f, 58.0f}, {0.0f, -608.0f});
  auto& row = missing->AddComponent<ui::HorizontalLayoutGroup>();
  // An icon and its gap take 64 units, so 12 icons fill 760 of the row's 780 and a thirteenth
  // would run over.
  row.spacing = 8.0f;
  row.childAlignment = ui::TextAnchor::MiddleCenter;
  // Without this the row would share its spare width among the icons and spread them apart.
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  auto& heading = UiLook::AddLabel(missing, "LockedHeading", "Still locked", 30.0f, {300.0f, 40.0f}, {-240.0f, 52.0f},
                                   EconomyLook::kSoftText, true);
  heading.alignment = ui::TextAnchor::MiddleLeft;
  // The heading is a child of the row only to be hidden with it. Ignoring the layout keeps it at
  // its own place above the icons instead of taking a place among them.
  heading.gameObject().AddComponent<ui::LayoutElement>().ignoreLayout = true;
  screen.missingParent = missing;

  screen.cardTemplate = [](GameObject* parent) { return BuildCard(parent, false); };
  screen.lockedIconTemplate = BuildLockedIcon;
  // Activated after the slots, parents and templates are stored, because the screen's OnStart
  // reads them.
  root->SetActive(true);
  return screen;
}

}  // namespace brimvale
