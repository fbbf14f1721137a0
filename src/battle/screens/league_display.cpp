/*
 * Fills a league table from a division's tamers and the player's ranking, and builds the window
 * that holds it. The tamer rows form a pool that is grown or shrunk to the division's size and
 * refilled, while the player has one separate row in the same list, and sibling indices put them
 * all in order. Enabling the component subscribes to league changes and refreshes at once; both
 * routes pass through ShowCurrentLeague into UpdateDisplay, which ends by scrolling with SnapTo.
 */
#include "battle/screens/league_display.h"

#include <algorithm>
#include <string>

#include "battle/league_division_info.h"
#include "battle/league_manager.h"
#include "battle/screens/opponent_preview.h"
#include "economy/screens/economy_look.h"
#include "engine/engine.h"
#include "engine/game_object.h"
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

namespace {
constexpr float kRowWidth = 760.0f;
// Tall enough for a full table of nine tamers and the player without scrolling.
constexpr glm::vec2 kListSize{800.0f, 1040.0f};
// An empty place of the table still takes its row.
const Tamer kEmptyPlace{"-", {}, {}};
}  // namespace

void LeagueDisplay::UpdateDisplay(int playerRanking, const leagues::LeagueDivisionInfo& ldi) {
  const std::size_t count = ldi.Tamers.size();
  // Rows are interchangeable, because each one is refilled below, so it does not matter that the
  // surplus is taken from the front.
  while (tamerDisplays.size() > count) {
    if (tamerDisplays.front()) engine::Destroy(&tamerDisplays.front()->gameObject());
    tamerDisplays.erase(tamerDisplays.begin());
  }
  engine::GameObject* list = rankingsParent ? &rankingsParent->gameObject() : nullptr;
  // Testing the list here also ends the loop: without a parent no row is added, and the count
  // would never be reached.
  while (tamerDisplays.size() < count && list)
    tamerDisplays.emplace_back(&TamerDisplay::Build(list, "Tamer", {}, kRowWidth));

  // After both loops there are at most as many rows as tamers, so the index into the division's
  // tamers stays in range.
  for (std::size_t i = 0; i < tamerDisplays.size(); ++i) {
    if (!tamerDisplays[i]) continue;
    const Tamer* tamer = ldi.Tamers[i];
    // With playerRanking 3, rows 0 to 2 show places 1 to 3 and row 3 shows place 5, which leaves
    // place 4 for the player.
    tamerDisplays[i]->UpdateUI(PlaceOfRow(static_cast<int>(i), playerRanking), tamer ? *tamer : kEmptyPlace);
    tamerDisplays[i]->gameObject().SetSiblingIndex(static_cast<int>(i));
  }

  // Rankings count from 0, so 0 is the top place; the banner needs both that and no further
  // league.
  const bool comingSoon = playerRanking <= 0 && !ldi.HasNextLeague();
  if (list) list->SetActive(!comingSoon);
  if (comingSoonBanner) comingSoonBanner->SetActive(comingSoon);

  if (currentRankIcon) currentRankIcon->sprite = ldi.Icon;
  if (currentRankLabel) currentRankLabel->text = ldi.Name;
  if (playerDisplay) {
    playerDisplay->UpdateUI(playerRanking + 1, player);
    // This must follow the loop over the tamers: putting the player in at index 3 pushes the tamer
    // rows from 3 onwards down by one. A negative ranking is treated as the top.
    playerDisplay->gameObject().SetSiblingIndex(std::max(playerRanking, 0));
    if (auto* row = playerDisplay->gameObject().GetComponent<engine::ui::RectTransform>()) SnapTo(*row);
  }
}

void LeagueDisplay::SnapTo(engine::ui::RectTransform& target) {
  if (!rankingsParent) return;
  // The sibling order has just changed, so the layout is rebuilt now; the row position and list
  // height read below would otherwise be those of the previous order.
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rankingsParent);
  const glm::vec2 at = rankingsParent->anchoredPosition();
  // The list hangs from the top of its viewport, so a row lower down needs the list raised by
  // its depth less half the view; never above the first row.
  const float depth = -target.anchoredPosition().y;
  // Nor past the last row: a row near the bottom leaves the rest of the table in view rather
  // than an empty half of the list.
  const float view = referenceResolution.y;
  // A list 1500 high in a view of 1040 can rise by 460 at most, so a row at depth 1200 asks for
  // 680 and gets 460. The floor of 0 keeps the clamp's bounds in order when the list is shorter
  // than the view.
  const float lowest = std::max(0.0f, rankingsParent->rect().height - view);
  rankingsParent->SetAnchoredPosition({at.x, std::clamp(depth - view * 0.5f, 0.0f, lowest)});
}

void LeagueDisplay::OnEnable() {
  if (auto* ladder = leagues::LeagueManager::Instance())
    leagueChanged_ = ladder->OnLeagueChanged.Connect([this] { ShowCurrentLeague(); });
  // The subscription reports only later changes, so the present league has to be fetched here.
  ShowCurrentLeague();
}

void LeagueDisplay::OnDisable() { leagueChanged_ = {}; }

void LeagueDisplay::ShowCurrentLeague() {
  const auto* ladder = leagues::LeagueManager::Instance();
  const auto* league = ladder ? ladder->GetCurrentLeague() : nullptr;
  if (league) UpdateDisplay(ladder->CurrentRanking(), *league);
}

LeagueDisplay& LeagueDisplay::Build(engine::GameObject* canvas) {
  const auto built = EconomyLook::BuildWindow<UIWindow>(canvas, "LeagueScreen", "League");
  engine::GameObject* frame = built.frame;
  auto& display = built.root->AddComponent<LeagueDisplay>();
  display.player.Name = "You";
  // Centre on the list's own height: the rows scroll inside it, not the whole screen.
  display.referenceResolution = kListSize;

  display.currentRankIcon = &UiLook::AddImage(frame, "RankIcon", "art/icons/league_0.svg", {120.0f, 120.0f},
                                              {-300.0f, 470.0f});
  display.currentRankLabel = &UiLook::AddLabel(frame, "RankName", "", 48.0f, {560.0f, 80.0f}, {60.0f, 470.0f},
                                               UiLook::kFrameLine, true);

  const auto list = EconomyLook::AddScrollList(frame, "Rankings", kListSize, {0.0f, -120.0f});
  auto& column = list.content->AddComponent<engine::ui::VerticalLayoutGroup>();
  column.spacing = 6.0f;
  column.padding.top = 8.0f;
  column.padding.bottom = 8.0f;
  column.childAlignment = engine::ui::TextAnchor::UpperCenter;
  column.childForceExpandWidth = false;
  column.childForceExpandHeight = false;
  // The content's height follows its rows, and SnapTo reads that height to find how far the list
  // may scroll.
  list.content->AddComponent<engine::ui::ContentSizeFitter>().verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  display.rankingsParent = list.content->GetComponent<engine::ui::RectTransform>();
  // The player's row shares the tamers' parent, which the sibling ordering relies on, but stays
  // out of tamerDisplays so that resizing the pool never destroys it.
  display.playerDisplay = &TamerDisplay::Build(list.content, "Player", {}, kRowWidth);
  if (auto* back = display.playerDisplay->gameObject().GetComponent<engine::ui::Image>()) back->color = UiLook::kGold;

  engine::GameObject* banner = UiLook::MakeChild(frame, "ComingSoon", false);
  UiLook::AddRect(banner, {800.0f, 300.0f}, {0.0f, -130.0f});
  UiLook::AddLabel(banner, "Text", "Coming soon: new leagues!", 52.0f, {780.0f, 280.0f}, {}, UiLook::kFrameLine, true);
  display.comingSoonBanner = banner;
  return display;
}

}  // namespace brimvale
