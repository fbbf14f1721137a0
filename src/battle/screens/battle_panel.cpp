/*
 * Builds the field's battle panel and keeps it in step with the battle planner and the league
 * ladder. Build lays out the widgets and points the decline, request and gold rush clicks at the
 * planner. The planner's events come back through the handlers that OnStart connects, and these
 * switch parts of the panel on and off or refill them. OnStart then reads the planner and the
 * ladder once, so the panel does not depend on events raised before it listened. Both methods keep
 * their subscriptions in the same list on the panel.
 */
#include "battle/screens/battle_panel.h"

#include "battle/battle_planner.h"
#include "battle/league_manager.h"
#include "battle/screens/gold_battle_potential_output_text.h"
#include "battle/screens/loadout_display.h"
#include "battle/screens/opponent_preview.h"
#include "battle/tamer.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/audio/audio_manager.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

namespace {
constexpr double kHintSeconds = 10.0;
}

// The widgets hang under the canvas. The returned Parts only points at the ones a caller may want
// to connect to, such as the league badge, whose click gets no handler here.
BattlePanel::Parts BattlePanel::Build(engine::GameObject* canvas, glm::vec2 at, BattlePlanner& planner) {
  Parts parts;
  engine::GameObject* root = UiLook::MakeChild(canvas, "BattlePanel", false);
  UiLook::AddRect(root, {460.0f, 192.0f}, at);
  auto& panel = root->AddComponent<BattlePanel>();
  // OnStart gives up without a planner, so this is set before the root is switched on at the end.
  panel.planner = &planner;

  engine::GameObject* ready = UiLook::MakeChild(root, "BattleReady", false);
  UiLook::AddStretched(ready);
  panel.battleReadyUI = ready;
  // One band under the top bar: the player's strip on the left, then the opponent's name and
  // line-up; the zone, the boosts and the tokens keep the band below.
  panel.opponentName = &UiLook::AddLabel(ready, "Opponent", "", 28.0f, {380.0f, 64.0f}, {-20.0f, 124.0f},
                                         UiLook::kWhite, true);
  // Preview centres stand 116 units apart, at x = 224, 340 and 456. The cards are 108 wide, which
  // leaves 8 units between neighbours.
  for (int i = 0; i < 3; ++i)
    panel.opponentPreviews.emplace_back(&OpponentPreview::Build(ready, ("Preview" + std::to_string(i)).c_str(),
                                                                {108.0f, 108.0f}, {224.0f + 116.0f * i, 106.0f}));
  auto& decline = UiLook::AddButton(ready, "Decline", "", {150.0f, 20.0f}, "art/ui/button.svg", {56.0f, 56.0f});
  // The button shows an icon instead of words, so its text child is switched off. This relies on
  // AddButton naming that child "Label".
  decline.gameObject().FindChild("Label")->SetActive(false);
  UiLook::AddImage(&decline.gameObject(), "Icon", "art/icons/close.svg", {34.0f, 34.0f});
  panel.declineButton = &decline;
  // The click handlers capture this Ref and test it on each click, so a click with no planner
  // behind it does nothing.
  engine::Ref<BattlePlanner> plannerRef(&planner);
  panel.subscriptions_.push_back(decline.onClick.Connect([plannerRef] {
    if (plannerRef) plannerRef->DeclineBattle();
  }));

  auto& request = UiLook::AddButton(root, "RequestBattle", "Battle!", {0.0f, 0.0f}, "art/ui/button_green.svg",
                                    {260.0f, 100.0f});
  // Hidden until an offer is declined; ShowOffer hides it again when the next offer arrives.
  request.gameObject().SetActive(false);
  panel.subscriptions_.push_back(request.onClick.Connect([plannerRef] {
    if (plannerRef) plannerRef->OfferBattle();
  }));
  panel.battleRequestButton = &request;

  engine::GameObject* unavailable = UiLook::MakeChild(root, "BattleUnavailable", false);
  UiLook::AddStretched(unavailable);
  UiLook::AddLabel(unavailable, "Text", "Coming soon: new tamers!", 32.0f, {440.0f, 120.0f}, {}, UiLook::kWhite, true);
  panel.battleUnavailableUI = unavailable;

  // The hint hangs below the panel's centre and is put up by ShowHint whenever the planner raises
  // OnHint.
  engine::GameObject* hint = UiLook::MakeChild(root, "BattleHint", false);
  UiLook::AddRect(hint, {520.0f, 64.0f}, {0.0f, -128.0f});
  hint->AddComponent<engine::ui::Image>().sprite = "art/ui/toast.svg";
  UiLook::AddLabel(hint, "Text", "Drop a dragon here to battle!", 30.0f, {500.0f, 56.0f}, {}, UiLook::kWhite, true);
  panel.battleHint = hint;

  // The player's place, between the boosts and the zone.
  panel.leagueIcon = &UiLook::AddImage(root, "LeagueIcon", "art/icons/league_0.svg", {70.0f, 70.0f}, {-164.0f, 20.0f});
  panel.leagueLabel = &UiLook::AddLabel(&panel.leagueIcon->gameObject(), "Place", "", 28.0f, {90.0f, 36.0f},
                                        {0.0f, -54.0f}, UiLook::kWhite, true);
  // The badge is a plain image turned into a button, so the image itself has to receive the taps.
  panel.leagueIcon->raycastTarget = true;
  auto& league = panel.leagueIcon->gameObject().AddComponent<engine::ui::Button>();
  league.targetGraphic = panel.leagueIcon.get();
  parts.league = &league;

  // The daily gold rush waits in the field's right margin, above target practice.
  auto& daily = UiLook::AddButton(root, "GoldRush", "", {452.0f, -640.0f}, "art/ui/button.svg", {104.0f, 104.0f});
  daily.gameObject().FindChild("Label")->SetActive(false);
  UiLook::AddImage(&daily.gameObject(), "Chest", "art/chests/ChestSmall.svg", {78.0f, 70.0f}, {0.0f, 4.0f});
  UiLook::AddImage(&daily.gameObject(), "CaptionBack", "art/ui/toast.svg", {168.0f, 124.0f}, {0.0f, -118.0f})
      .color.a = 0.85f;
  UiLook::AddLabel(&daily.gameObject(), "Text", "Gold Rush", 28.0f, {164.0f, 36.0f}, {0.0f, -78.0f}, UiLook::kGold, true);
  // The estimate rewrites its text in OnEnable, so showing the button is enough to bring the
  // figure up to date. It needs outputLabel for that and leaves the text alone without one.
  auto& estimate = daily.gameObject().AddComponent<GoldBattlePotentialOutputText>();
  estimate.outputLabel = &UiLook::AddLabel(&daily.gameObject(), "Estimate", "", 28.0f, {168.0f, 72.0f},
                                           {0.0f, -134.0f}, UiLook::kWhite, false);
  // Stays hidden until OnStart or the availability event says the daily battle can be played.
  daily.gameObject().SetActive(false);
  panel.subscriptions_.push_back(daily.onClick.Connect([plannerRef] {
    if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("Click");
    if (plannerRef) plannerRef->QuickStartGoldRush();
  }));
  panel.dailyBattleButton = &daily;

  // The player's side, level with the opponent's name, clear of the boosts below it.
  panel.loadout = &LoadoutDisplay::Build(root, {-370.0f, 118.0f}, "You");
  parts.loadout = panel.loadout;

  // Comes after the panel's fields are filled in, so the panel goes live with its planner and
  // widgets in place.
  root->SetActive(true);
  parts.panel = &panel;
  parts.decline = &decline;
  parts.request = &request;
  parts.dailyBattle = &daily;
  return parts;
}

void BattlePanel::OnStart() {
  if (!planner) return;
  subscriptions_.push_back(planner->OnOfferChanged.Connect([this](const Tamer* tamer) { ShowOffer(tamer); }));
  // Declining swaps the opponent's details for the request button. The next OnOfferChanged swaps
  // them back through ShowOffer.
  subscriptions_.push_back(planner->OnDecline.Connect([this] {
    if (battleReadyUI) battleReadyUI->SetActive(false);
    if (battleRequestButton) battleRequestButton->gameObject().SetActive(true);
  }));
  subscriptions_.push_back(planner->OnHint.Connect([this] { StartRoutine(ShowHint()); }));
  subscriptions_.push_back(planner->OnDailyBattleAvailability.Connect([this](bool available) {
    if (dailyBattleButton) dailyBattleButton->gameObject().SetActive(available);
  }));
  if (auto* ladder = leagues::LeagueManager::Instance())
    subscriptions_.push_back(ladder->OnLeagueChanged.Connect([this] { ShowLeague(); }));
  // The planner may have made its offer before this panel listened.
  if (planner->started()) ShowOffer(planner->CurrentOffer());
  // The event reports availability from now on; the state at this moment has to be asked for.
  if (dailyBattleButton) dailyBattleButton->gameObject().SetActive(planner->DailyBattleAvailable());
  ShowLeague();
}

// A null tamer means there is nobody to offer: the "coming soon" text takes the place of the
// opponent's details. The request button goes away in both cases.
void BattlePanel::ShowOffer(const Tamer* tamer) {
  if (battleRequestButton) battleRequestButton->gameObject().SetActive(false);
  if (battleUnavailableUI) battleUnavailableUI->SetActive(!tamer);
  if (battleReadyUI) battleReadyUI->SetActive(tamer != nullptr);
  if (!tamer) return;
  if (opponentName) opponentName->text = "vs " + tamer->Name;
  // Cards beyond the line-up are hidden. With two dragons the third card goes dark, and with four
  // the fourth dragon has no card and is not shown.
  for (std::size_t i = 0; i < opponentPreviews.size(); ++i) {
    if (!opponentPreviews[i]) continue;
    const bool shown = i < tamer->Dragons.size();
    opponentPreviews[i]->gameObject().SetActive(shown);
    if (shown) opponentPreviews[i]->Setup(tamer->Dragons[i]);
  }
  // The place is read again with each opponent, so it does not rest on OnLeagueChanged alone.
  ShowLeague();
}

// Without a ladder or a current league the badge keeps what it showed before. The ranking counts
// from zero, so ranking 0 reads "#1".
void BattlePanel::ShowLeague() {
  const auto* ladder = leagues::LeagueManager::Instance();
  const auto* league = ladder ? ladder->GetCurrentLeague() : nullptr;
  if (!league) return;
  if (leagueIcon) leagueIcon->sprite = league->Icon;
  if (leagueLabel) leagueLabel->text = "#" + std::to_string(ladder->CurrentRanking() + 1);
}

engine::Routine BattlePanel::ShowHint() {
  if (!battleHint) co_return;
  battleHint->SetActive(true);
  co_await engine::WaitSeconds(kHintSeconds);
  // The hint is tested again because it may have gone away during the wait.
  if (battleHint) battleHint->SetActive(false);
}

}  // namespace brimvale
