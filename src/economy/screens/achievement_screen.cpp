/*
 * Builds the achievements window and its rows in code. Build creates the frame and an empty
 * scrolling column and keeps both the scroll and its content holder on the screen. BuildRow makes
 * one card, wires its widgets into an AchievementDisplay and ties that to an achievement. Whenever
 * the screen is enabled, the list is laid out and moved back to its start.
 */
#include "economy/screens/achievement_screen.h"

#include "economy/screens/achievement_display.h"
#include "economy/screens/economy_look.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"
#include "ui/windows/ui_window.h"

namespace brimvale {

using engine::GameObject;
namespace ui = engine::ui;

namespace {
constexpr glm::vec2 kRowSize{780.0f, 214.0f};
constexpr float kTextLeft = -250.0f;  // left edge of the name, bar and progress
constexpr float kTextWidth = 480.0f;
}  // namespace

void AchievementScreen::OnEnable() {
  // The layout comes first because the scroll position is a fraction of the content's height,
  // which has to be current. Both pointers are tested, as Build assigns scroll only after the
  // component has been added.
  if (scroll && scroll->content) ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->content);
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
}

AchievementDisplay* AchievementScreen::BuildRow(GameObject* parent, Achievement& shown) {
  GameObject* row = EconomyLook::AddRowCard(parent, "AchievementRow", kRowSize);
  auto& display = row->AddComponent<AchievementDisplay>();
  UiLook::AddImage(row, "Trophy", "art/icons/trophy.svg", {112.0f, 112.0f}, {-320.0f, 8.0f});

  // Elements are placed by their centre, so the column from -250 to 230 is centred at -10.
  const float textX = kTextLeft + kTextWidth * 0.5f;
  auto& name = UiLook::AddLabel(row, "Name", "", 40.0f, {kTextWidth, 60.0f}, {textX, 62.0f}, UiLook::kFrameLine, true);
  name.alignment = ui::TextAnchor::MiddleLeft;
  display.nameLabel = &name;
  display.progressBar = &UiLook::AddLoadingBar(row, {textX, -4.0f}, kTextWidth);
  auto& progress = UiLook::AddLabel(row, "Progress", "", 32.0f, {kTextWidth, 46.0f}, {textX, -60.0f},
                                    EconomyLook::kSoftText, true);
  progress.alignment = ui::TextAnchor::MiddleLeft;
  display.progressLabel = &progress;

  // The reward hides with its gem once every step is claimed.
  auto& gem = UiLook::AddImage(row, "Reward", "art/icons/gem.svg", {60.0f, 60.0f}, {258.0f, 56.0f});
  display.rewardImage = &gem.gameObject();
  // A child of the gem, so its position counts from the gem and not from the row.
  auto& reward = UiLook::AddLabel(&gem.gameObject(), "Amount", "", 42.0f, {100.0f, 56.0f}, {84.0f, 0.0f},
                                  EconomyLook::kGem, true);
  reward.alignment = ui::TextAnchor::MiddleLeft;
  display.rewardLabel = &reward;

  auto& claim = UiLook::AddButton(row, "ClaimButton", kClaimText, {288.0f, -40.0f}, "art/ui/button_green.svg",
                                  {178.0f, 84.0f});
  // Seen while the step cannot be claimed, when AchievementDisplay turns interactable off.
  claim.disabledTint = {0.7f, 0.7f, 0.7f, 0.55f};
  EconomyLook::ButtonLabel(claim).fontSize = 38.0f;
  display.claimButton = &claim;
  display.claimIndicator = EconomyLook::AddBadge(&claim.gameObject(), {82.0f, 36.0f}, 44.0f);
  // Follow only installs the callbacks; name, progress and reward stay blank until the achievement
  // calls one of them. It comes last so that every widget is already in place by then.
  display.Follow(shown);
  return &display;
}

AchievementScreen& AchievementScreen::Build(GameObject* canvas) {
  const auto built = EconomyLook::BuildWindow<UIWindow>(canvas, "AchievementsScreen", "Achievements");
  GameObject* frame = built.frame;
  auto& screen = built.root->AddComponent<AchievementScreen>();

  const EconomyLook::ScrollList list = EconomyLook::AddScrollList(frame, "List", {800.0f, 1150.0f}, {0.0f, -62.0f});
  auto& column = list.content->AddComponent<ui::VerticalLayoutGroup>();
  // With rows 214 high, five need 5 x 214 + 4 x 18 + 16 = 1158 units, just more than the list's
  // 1150, so scrolling starts at the fifth row.
  column.spacing = 18.0f;
  column.padding.top = 8.0f;
  column.padding.bottom = 8.0f;
  column.childAlignment = ui::TextAnchor::UpperCenter;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  // Lets the content grow with its rows; with a fixed height the scroll range would not follow
  // their number.
  list.content->AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  screen.scroll = list.scroll;
  // Rows are added later, with this object as the parent given to BuildRow.
  screen.rowHolder = list.content;
  return screen;
}

}  // namespace brimvale
