/*
 * Plays the game by reading the live screen objects, choosing one move at a time and queueing it
 * as SDL events, which BeforeUpdate hands to the input module one per call. A new decision waits
 * until that queue is empty. Think sends the turn to a battle, to target practice or to the field,
 * where an open screen is answered before the field is played. A handler that returns true has
 * taken the turn, even if it pressed nothing, which keeps the later ones out. They share the
 * reading fields, which delay an answer until its screen has been in view.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <spdlog/spdlog.h>

#include "battle/battle_creature_behaviour.h"
#include "battle/battle_energy_manager.h"
#include "battle/battle_manager.h"
#include "battle/battle_planner.h"
#include "battle/battler_behaviour.h"
#include "battle/screens/gold_battle_result_display.h"
#include "battle/screens/league_battle_result_display.h"
#include "core/object_finder.h"
#include "economy/screens/consumable_dependent_selectable.h"
#include "engine/ui/canvas_group.h"
#include "core/progression/progression_data.h"
#include "field/screens/bonus_display.h"
#include "field/bonus_manager.h"
#include "field/bonus_object.h"
#include "economy/screens/return_to_game_handler.h"
#include "core/tutorial_link.h"
#include "economy/screens/achievement_display.h"
#include "economy/screens/achievement_screen.h"
#include "economy/screens/loot_box_display.h"
#include "economy/screens/trinket_display.h"
#include "economy/screens/trinket_equip_screen.h"
#include "economy/trinket.h"
#include "economy/screens/upgrade_shop.h"
#include "economy/upgrade_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input/synthetic_mouse.h"
#include "engine/input/input_module.h"
#include "engine/input/pointer_router.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "field/creature_behaviour.h"
#include "field/creature_spawner.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/screens/element_unlock_screen.h"
#include "field/node.h"
#include "field/node_manager.h"
#include "field/screens/sell_display.h"
#include "scenes/field_hud_widgets.h"
#include "ui/windows/ui_manager.h"
#include "ui/windows/ui_popup.h"
#include "ui/windows/ui_window.h"

namespace brimvale::app {

namespace {

// A drag is one press, these moves and one release: 8 events, one per BeforeUpdate. kThrowFrames
// in autoplay_minigame.cpp counts the same 8 to predict where a target will be, so change the two
// together.
constexpr int kDragSteps = 6;
constexpr double kBattleTryInterval = 30.0;
// A potion when the creature is down to this share of its HP.
constexpr float kPotionBelow = 0.3f;
constexpr double kTutorialBattleTryInterval = 20.0;

// The tutorial's steps before it leads to the battle: a new player follows it and does not fight
// with the first hatchling while it still explains the field and the shop.
constexpr const char* kStepsBeforeTheBattle[] = {"ElementSelection", "MergingDemo", "Unlock", "ShopOpen",
                                                 "UpgradePurchase"};

bool TutorialBeforeItsBattle() {
  for (const char* step : kStepsBeforeTheBattle)
    if (TutorialLink::IsCurrentStep(step)) return true;
  return false;
}

std::optional<ElementType> HatchingElement() {
  const CreatureSpawner* spawner = ObjectFinder::FindObjectOfType<CreatureSpawner>();
  return spawner ? spawner->CurrentSpawnType() : std::nullopt;
}

// The element the spawner hatches is the one whose upgrades pay; the others follow in their order.
std::vector<ElementType> UpgradeOrder(std::vector<ElementType> unlocked) {
  // With {A, B, C} unlocked and C hatching the order becomes {C, A, B}. With no spawner or no
  // current type the list stays as it was.
  if (const auto current = HatchingElement())
    std::stable_partition(unlocked.begin(), unlocked.end(), [&](ElementType e) { return e == *current; });
  return unlocked;
}
// Least game seconds between two visits, counted from the click that opens the screen. Without
// them a badge that stays lit after a visit would send the player straight back in.
constexpr double kShopVisitInterval = 20.0;
constexpr double kGoalsVisitInterval = 60.0;
constexpr double kTrinketsVisitInterval = 90.0;
constexpr double kBoostChance = 0.25;
constexpr int kMaxScrolls = 8;
constexpr double kChestPatience = 12.0;  // seconds an opening chest is watched before giving up

bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
template <class T>
bool Shown(const engine::Ref<T>& ref) {
  return ref && ref->gameObject().activeInHierarchy();
}
// Null, inactive and non-interactable widgets all give false, so callers pass raw pointers and may
// dereference them once this is true.
bool Pressable(const engine::ui::Selectable* widget) {
  return widget && widget->gameObject().activeInHierarchy() && widget->IsInteractable();
}

glm::vec2 ScreenOf(const glm::vec3& world) {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->WorldToScreenPoint(world) : glm::vec2(0.0f);
}

glm::vec2 CentreOf(const engine::Component& widget) {
  const auto* rect = widget.gameObject().GetComponent<engine::ui::RectTransform>();
  return rect ? rect->ScreenCenter() : glm::vec2(-1.0f);
}

// What a tap at the widget's centre would reach is the widget itself (not scrolled away, not
// under something else).
bool InReach(const engine::Component& widget) {
  static std::vector<engine::RaycastHit2D> scratch;
  // The topmost hit may be a child of the widget, such as its label, so the walk goes up through
  // the parents. A hit on nothing, or on an unrelated object, ends in false.
  for (const engine::GameObject* hit = engine::PointerRouter::HitTest(CentreOf(widget), scratch); hit;
       hit = hit->parent())
    if (hit == &widget.gameObject()) return true;
  return false;
}

// A creature the player could pick up now.
bool Grabbable(const CreatureBehaviour& c) {
  // The node test comes first because TryMerge follows GetNode() of its drop target without
  // checking it again.
  return c.GetNode() && !c.Dragged() && !c.moving() && !c.spawning && !c.BlockManualMerge;
}

}  // namespace

Autoplayer::Autoplayer(engine::Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {
  // The destructor takes this pointer back out through engine_, so the engine must outlive the
  // player.
  engine_.AddModule(this);
  spdlog::info("Autoplay on (seed {})", seed);
}

Autoplayer::~Autoplayer() { engine_.RemoveModule(this); }

bool Autoplayer::Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }

SDL_Event Autoplayer::Mouse(Uint32 type, glm::vec2 point) { return engine::MakeMouseEvent(type, point); }

// The counters and lastAction_ change when the events are queued, before the game has seen them:
// the press goes out on the next BeforeUpdate and the release on the one after.
void Autoplayer::ClickAt(glm::vec2 screen, const std::string& what) {
  Queue(Mouse(SDL_MOUSEBUTTONDOWN, screen));
  Queue(Mouse(SDL_MOUSEBUTTONUP, screen));
  ++counts_.clicks;
  lastAction_ = "click " + what;
}

void Autoplayer::Click(const engine::Component& widget, const std::string& what) {
  const auto* rect = widget.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return;
  ClickAt(rect->ScreenCenter(), what);
}

void Autoplayer::DragBetween(glm::vec2 from, glm::vec2 to, const std::string& what) {
  Queue(Mouse(SDL_MOUSEBUTTONDOWN, from));
  // From x = 0 to x = 60 the moves land on 10, 20, 30, 40, 50 and 60, so the pointer is already at
  // the drop point one event before the release. The cast keeps the share from being cut to 0 by
  // integer division.
  for (int i = 1; i <= kDragSteps; ++i)
    Queue(Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / kDragSteps)));
  Queue(Mouse(SDL_MOUSEBUTTONUP, to));
  ++counts_.drags;
  lastAction_ = "drag " + what;
}

void Autoplayer::PressBack(const std::string& what) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_ESCAPE;
  Queue(e);
  e.type = e.key.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  Queue(e);
  ++counts_.backPresses;
  lastAction_ = "back " + what;
}

double Autoplayer::ReadingFor() const { return reading_ ? engine::Time::time() - readingSince_ : 0.0; }

// The first call for an object starts its clock and returns false. With a think every 0.4 s and
// 1.0 s of reading, a screen first seen at 0 is still unread at 0.4 and 0.8 and passes at about
// 1.2. Asking about another object restarts the clock, so a think should ask about one object
// only.
bool Autoplayer::HasRead(const engine::GameObject& shown) {
  const double now = engine::Time::time();
  readThisThink_ = true;
  if (reading_ != &shown) {
    reading_ = &shown;
    readingSince_ = now;
  }
  return now - readingSince_ >= kReadingTime;
}

void Autoplayer::BeforeUpdate() {
  engine::InputModule* input = engine::InputModule::Current();
  if (!input) return;
  // One event per frame lets the game react to a press before its move or release arrives.
  // Returning here also keeps Think from choosing from a state that the gesture is still changing.
  if (!pending_.empty()) {
    input->Inject(pending_.front());
    pending_.pop_front();
    return;
  }
  const double now = engine::Time::time();
  if (now < nextThink_) return;
  // The interval runs from the decision, not from the end of its gesture. If the queued events
  // take longer than 0.4 s to drain, the next think comes on the first call after the queue is
  // empty.
  nextThink_ = now + kThinkInterval;
  Think();
}

void Autoplayer::Think() {
  if (BattleManager::Instance()) {
    PlayBattle();
    return;
  }
  if (PlayTargetPractice()) return;
  // AnswerScreens and PlayField dereference the result of Find() unchecked and rely on this test.
  if (!FieldHudWidgets::Find()) return;
  readThisThink_ = false;
  if (!AnswerScreens()) PlayField();
  if (!readThisThink_) reading_ = nullptr;  // what was being read has gone
}

// Returns true while a screen is up, also when it is still being read or has nothing to press, so
// that PlayField does not click on the field beneath it. Only the first screen found, in the order
// below, is answered in one think.
bool Autoplayer::AnswerScreens() {
  FieldHudWidgets& w = *FieldHudWidgets::Find();

  if (Shown(w.introduction.get())) {
    if (HasRead(*w.introduction)) {
      const auto& answer = Chance(0.5) ? w.introOptionOne : w.introOptionTwo;
      if (Pressable(answer.get())) Click(*answer, "introduction answer");
    }
    return true;
  }
  if (auto* screen = ObjectFinder::FindObjectOfType<ElementUnlockScreen>(); screen && screen->IsShown()) {
    if (!HasRead(*screen->screenObject)) return true;
    // Takes two thinks: one clicks a random card, and a later one, once the screen reports a
    // selection, confirms it.
    if (!screen->selected) {
      std::vector<engine::ui::Toggle*> choices;
      for (const auto& toggle : screen->toggles)
        if (Pressable(toggle.get())) choices.push_back(toggle.get());
      // An empty list must not reach the distribution, where size() - 1 would wrap around to a
      // huge upper bound.
      if (!choices.empty())
        Click(*choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random_)], "element card");
    } else if (Pressable(screen->confirmButton.get())) {
      Click(*screen->confirmButton, "element confirm");
    }
    return true;
  }
  if (auto* unlock = ObjectFinder::FindObjectOfType<CreatureUnlockUI>(); unlock && Shown(unlock->display)) {
    if (HasRead(unlock->display->gameObject()) && Pressable(unlock->continueButton.get()))
      Click(*unlock->continueButton, "creature unlock continue");
    return true;
  }
  if (auto* away = ObjectFinder::FindObjectOfType<ReturnToGameHandler>(); away && Shown(away->returnToGameScreen)) {
    if (HasRead(away->returnToGameScreen->gameObject()) && Pressable(away->claimButton.get()))
      Click(*away->claimButton, "return claim");
    return true;
  }
  if (Pressable(w.insufficientEnergyOk.get())) {
    Click(*w.insufficientEnergyOk, "out of tokens OK");
    return true;
  }
  if (auto* sell = ObjectFinder::FindObjectOfType<SellDisplay>(); sell && sell->gameObject().activeInHierarchy()) {
    // wantsToSell_ is set by TrySellToMakeRoom just before the click on the creature. A popup that
    // opened without that decision is closed unsold, and clearing the flag below limits each
    // decision to one sale.
    if (wantsToSell_ && Pressable(sell->sellButton.get())) {
      ++counts_.sales;
      Click(*sell->sellButton, "sell");
    } else if (Pressable(sell->closeButton.get())) {
      Click(*sell->closeButton, "sell close");
    }
    else PressBack("sell popup");
    wantsToSell_ = false;
    return true;
  }
  if (auto* claim = ObjectFinder::FindObjectOfType<BonusDisplay>(); claim && claim->gameObject().activeInHierarchy()) {
    if (HasRead(claim->gameObject()) && Pressable(claim->adButton.get())) Click(*claim->adButton, "bonus claim");
    return true;
  }
  if (AnswerChest() || AnswerGoals() || AnswerTrinkets()) return true;
  if (Shown(w.upgradeShop)) {
    auto* upgrades = UpgradeManager::Instance();
    // The shop shows one element's page at a time: the hatching element's page is opened first.
    const auto hatching = HatchingElement();
    const auto* shop = ObjectFinder::FindObjectOfType<UpgradeShop>();
    // The flag is set before the tab is clicked and cleared when PlayField opens the shop. If the
    // page stayed hidden after the click, the tab would otherwise be pressed on every think and no
    // upgrade would be reached.
    if (hatching && shop && !shopPageTurned_) {
      const auto e = static_cast<std::size_t>(*hatching);
      const bool hidden = e < w.upgradeButtons.size() && !w.upgradeButtons[e].empty() && w.upgradeButtons[e].front() &&
                          !w.upgradeButtons[e].front()->gameObject().activeInHierarchy();
      if (hidden && e < shop->toggles.size() && Pressable(shop->toggles[e].get())) {
        shopPageTurned_ = true;
        Click(*shop->toggles[e], "upgrade page " + std::string(EnumToString(*hatching)));
        return true;
      }
    }
    if (upgrades) {
      for (ElementType element : UpgradeOrder(upgrades->GetUnlockedElements())) {
        const auto e = static_cast<std::size_t>(element);
        if (e >= w.upgradeButtons.size()) continue;
        const auto& row = w.upgradeButtons[e];
        // Spawn level first: it is what the tutorial asks for and what grows the field most.
        for (const auto& button : row) {
          if (!Pressable(button.get())) continue;
          // One upgrade per think, and the shop stays open: the next think looks at the buttons
          // again with the new state. Buttons on hidden pages are inactive and so fail Pressable.
          ++counts_.upgradeClicks;
          Click(*button, "upgrade " + std::string(EnumToString(element)));
          return true;
        }
      }
    }
    // Reached only when no upgrade in the unlocked rows can be pressed, which is what ends a
    // visit.
    if (Pressable(w.upgradeShopClose.get())) Click(*w.upgradeShopClose, "shop close");
    else PressBack("shop");
    return true;
  }
  const UIManager* manager = UIManager::instance();
  // The fallback for windows without a handler of their own. It has to stay last: a window
  // answered above that also counts as active here would be closed before it was played.
  if (UIWindow::IsWindowActive() || (manager && manager->IsPopupShowing())) {
    PressBack("open window");
    return true;
  }
  // Reached only with no screen open, so the scroll budget lasts for a whole visit to a list and
  // starts afresh for the next one.
  scrolls_ = 0;
  return false;
}

// A chest: open it, watch the pieces fly, collect them.
bool Autoplayer::AnswerChest() {
  auto* chest = ObjectFinder::FindObjectOfType<LootBoxDisplay>();
  if (!chest || !chest->gameObject().activeInHierarchy()) return false;
  // Called on each think, which keeps the clock running. The open click does not restart it, so
  // kChestPatience counts from the first sight of the chest, with the reading time included.
  if (!HasRead(chest->gameObject())) return true;
  if (Pressable(chest->openButton.get()))
    Click(*chest->openButton, "chest open");
  else if (Pressable(chest->collectButton.get()))
    Click(*chest->collectButton, "chest collect");
  else if (ReadingFor() > kChestPatience)
    PressBack("stuck chest");
  return true;
}

bool Autoplayer::ScrollOn(const engine::Component& view) {
  if (scrolls_ >= kMaxScrolls) return false;
  ++scrolls_;
  const auto* rect = view.gameObject().GetComponent<engine::ui::RectTransform>();
  if (!rect) return false;
  const glm::vec2 centre = rect->ScreenCenter();
  // Screen y grows downwards, so this pulls from 120 below the centre to 120 above it, and the
  // list's lower rows come up.
  DragBetween(centre + glm::vec2(0.0f, 120.0f), centre - glm::vec2(0.0f, 120.0f), "scroll");
  return true;
}

// The goals screen: claim every step on offer, scrolling down the list for those out of sight.
bool Autoplayer::AnswerGoals() {
  auto* goals = ObjectFinder::FindObjectOfType<AchievementScreen>();
  if (!goals || !goals->gameObject().activeInHierarchy()) return false;
  if (!HasRead(goals->gameObject())) return true;
  // Tells a claim that is merely out of sight, which is worth scrolling for, from a list with
  // nothing left to claim, which is left at once.
  bool offered = false;
  for (auto* row : goals->gameObject().GetComponentsInChildren<AchievementDisplay>(false)) {
    if (!Pressable(row->claimButton.get())) continue;
    offered = true;
    if (InReach(*row->claimButton)) {
      Click(*row->claimButton, "goal claim");
      return true;
    }
  }
  // ScrollOn gives up after kMaxScrolls drags, so a claim that cannot be brought into reach does
  // not hold the player here forever.
  if (offered && goals->scroll && ScrollOn(*goals->scroll)) return true;
  PressBack("goals");
  return true;
}

// The trinkets: level up what can be, and fill the free slots with the strongest unequipped.
bool Autoplayer::AnswerTrinkets() {
  auto* screen = ObjectFinder::FindObjectOfType<TrinketEquipScreen>();
  if (!screen || !screen->gameObject().activeInHierarchy()) return false;
  if (!HasRead(screen->gameObject())) return true;
  // The second half of equipping: the assign button was pressed and the screen now waits for a
  // slot. Only empty slots are chosen, so no equipped trinket is replaced; with none in reach the
  // player backs out.
  if (screen->Equipping()) {
    for (const auto& slot : screen->slotDisplays)
      if (slot && !slot->DisplayedTrinket() && Pressable(slot->selectButton.get()) && InReach(*slot->selectButton)) {
        Click(*slot->selectButton, "trinket slot");
        return true;
      }
    PressBack("trinket equip");
    return true;
  }
  bool freeSlot = false;
  for (const auto& slot : screen->slotDisplays)
    if (slot && slot->gameObject().activeInHierarchy() && !slot->DisplayedTrinket()) freeSlot = true;
  // Cards are tried in the order Displays() gives, and the first that can be acted on takes the
  // turn. A card needs two thinks: one click on it to open its menu, then one on level up or,
  // failing that, on assign.
  for (const auto& card : screen->Displays()) {
    if (!card || !card->gameObject().activeInHierarchy() || !card->DisplayedTrinket()) continue;
    const Trinket& t = *card->DisplayedTrinket();
    const bool wanted = t.LevelUpAvailable() || (freeSlot && !t.Equipped());
    if (!wanted) continue;
    if (Shown(card->menu.get())) {
      if (t.LevelUpAvailable() && Pressable(card->levelUpButton.get())) {
        Click(*card->levelUpButton, "trinket level up");
        return true;
      }
      if (freeSlot && Pressable(card->assignButton.get())) {
        Click(*card->assignButton, "trinket equip");
        return true;
      }
      // The menu is open but offers nothing to press. Clicking the card again would gain nothing,
      // so the search moves on.
      continue;
    }
    if (Pressable(card->selectButton.get()) && InReach(*card->selectButton)) {
      Click(*card->selectButton, "trinket card");
      return true;
    }
  }
  PressBack("trinkets");
  return true;
}

bool Autoplayer::PlayField() {
  FieldHudWidgets& w = *FieldHudWidgets::Find();
  const double now = engine::Time::time();

  if (auto* bonuses = BonusManager::Instance()) {
    BonusObject* egg = bonuses->currentBonusObject.get();
    // An egg in place takes the turn even while it is still being read, so shops, merges and
    // battles wait until it has been clicked.
    if (egg && egg->CurrentNode && !egg->spawning && !egg->despawning) {
      if (HasRead(egg->gameObject())) {
        ++counts_.eggClicks;
        ClickAt(ScreenOf(egg->transform().position()), "egg");
      }
      return true;
    }
  }
  // On these tutorial steps the shop is opened without its badge and without waiting for
  // nextShopVisit_.
  const bool shopStep = TutorialLink::IsCurrentStep("ShopOpen") || TutorialLink::IsCurrentStep("UpgradePurchase");
  if (Pressable(w.shopButton.get()) &&
      (shopStep || (w.shopBadge && w.shopBadge->activeSelf() && now >= nextShopVisit_))) {
    nextShopVisit_ = now + kShopVisitInterval;
    shopPageTurned_ = false;
    Click(*w.shopButton, "shop");
    return true;
  }
  if (Pressable(w.achievementsButton.get()) && w.achievementsBadge && w.achievementsBadge->activeSelf() && now >= nextGoalsVisit_) {
    nextGoalsVisit_ = now + kGoalsVisitInterval;
    Click(*w.achievementsButton, "goals");
    return true;
  }
  if (Pressable(w.trinketsButton.get()) && w.trinketsBadge && w.trinketsBadge->activeSelf() && now >= nextTrinketsVisit_) {
    nextTrinketsVisit_ = now + kTrinketsVisitInterval;
    Click(*w.trinketsButton, "trinkets");
    return true;
  }
  if (TryTargetPractice()) return true;
  // Each pressable boost has its own roll: with two of them, one gets clicked in 0.25 + 0.75 *
  // 0.25 = 0.4375 of the thinks that come this far. A failed roll lets the turn go on to merging.
  for (const auto& boost : w.boostButtons) {
    if (Pressable(boost.get()) && Chance(kBoostChance)) {
      Click(*boost, "boost");
      return true;
    }
  }
  if (TryMerge()) return true;
  if (Pressable(w.dailyBattleButton.get()) && NodeManager::Instance() && NodeManager::Instance()->GetHighestLevelCreature()) {
    Click(*w.dailyBattleButton, "gold rush");
    return true;
  }
  const auto* energy = BattleEnergyManager::Instance();
  const auto* planner = BattlePlanner::Instance();
  if (Pressable(w.requestBattleButton.get())) {
    Click(*w.requestBattleButton, "battle request");
    return true;
  }
  if (now >= nextBattleTry_ && !TutorialBeforeItsBattle() && energy && energy->HasEnergyForBattle() && planner &&
      planner->BattleWaiting()) {
    const bool tutorialAsks = TutorialLink::IsCurrentStep("BattleOpen") || TutorialLink::IsCurrentStep("BattleSelection");
    // Set before the drop is tried, so a failed try waits as long as a successful one: at 100 s
    // the next comes at 130 s, or at 120 s while the tutorial asks for the battle. After a failure
    // the turn falls through to selling.
    nextBattleTry_ = now + (tutorialAsks ? kTutorialBattleTryInterval : kBattleTryInterval);
    if (TryBattleDrop()) return true;
  }
  // Last: a full field makes room only when nothing better is to be done.
  return TrySellToMakeRoom();
}

bool Autoplayer::TryMerge() {
  auto* nodes = NodeManager::Instance();
  const auto* progression = CreatureBehaviour::CreatureProgressionData();
  if (!nodes || !progression) return false;
  // The lowest equal pair first, as a tidy player would.
  std::map<std::pair<int, int>, std::vector<CreatureBehaviour*>> byKind;
  for (CreatureBehaviour* c : nodes->Creatures()) {
    if (!Grabbable(*c)) continue;
    // Levels count from 0: with 10 levels the last is 9, and creatures there are left out because
    // they have no level to merge into.
    if (c->CreatureLevel() >= progression->GetNumberOfLevels(c->CreatureElement) - 1) continue;
    // The map sorts by level first and element second, so the first group of two is the lowest
    // pair: two creatures of level 1 come before two of level 3, whatever their elements.
    byKind[{c->CreatureLevel(), static_cast<int>(c->CreatureElement)}].push_back(c);
  }
  for (auto& [kind, group] : byKind) {
    if (group.size() < 2) continue;
    CreatureBehaviour* from = group[0];
    CreatureBehaviour* to = group[1];
    ++counts_.mergeAttempts;
    DragBetween(ScreenOf(from->transform().position()), ScreenOf(to->GetNode()->transform().position()), "merge");
    return true;
  }
  return false;
}

// A full field without a pair: the weakest dragon goes, so the spawner can hatch again.
bool Autoplayer::TrySellToMakeRoom() {
  auto* nodes = NodeManager::Instance();
  const auto* progression = CreatureBehaviour::CreatureProgressionData();
  if (!nodes || !progression || !nodes->GetEmptyNodes().empty()) return false;
  CreatureBehaviour* weakest = nullptr;
  for (CreatureBehaviour* c : nodes->Creatures())
    if (Grabbable(*c) && (!weakest || c->CreatureLevel() < weakest->CreatureLevel())) weakest = c;
  // Gives up when even the weakest creature that can be picked up is at its element's last level,
  // so a fully grown one is not sold.
  if (!weakest || weakest->CreatureLevel() >= progression->GetNumberOfLevels(weakest->CreatureElement) - 1) return false;
  // Must be set before the popup shows: AnswerScreens handles it in a later think and, without the
  // flag, would close it unsold.
  wantsToSell_ = true;
  ClickAt(ScreenOf(weakest->transform().position()), "creature to sell");
  return true;
}

bool Autoplayer::TryBattleDrop() {
  auto* nodes = NodeManager::Instance();
  const FieldHudWidgets* w = FieldHudWidgets::Find();
  if (!nodes || !w || !w->battleZone) return false;
  // Only the highest-level creature is considered. If it cannot be picked up now, no other is sent
  // in its place.
  CreatureBehaviour* best = nodes->GetHighestLevelCreature();
  if (!best || !Grabbable(*best)) return false;
  ++counts_.battleDrops;
  DragBetween(ScreenOf(best->transform().position()), ScreenOf(w->battleZone->transform().position()), "battle");
  return true;
}

// In a battle: fire the special when charged, drink a potion when low, continue after a
// knock-out, and leave from the result screen once it has been read.
void Autoplayer::PlayBattle() {
  BattleManager* manager = BattleManager::Instance();
  // Think returns before its own reset when a battle is on, so the reading state is kept up here,
  // on each way out.
  readThisThink_ = false;
  engine::ui::Button* leave = nullptr;
  if (auto* league = ObjectFinder::FindObjectOfType<LeagueBattleResultDisplay>()) leave = league->continueButton.get();
  if (auto* gold = ObjectFinder::FindObjectOfType<GoldBattleResultDisplay>()) leave = gold->continueButton.get();
  if (manager->Outcome()) {
    // The gold rush counts its coins up first; the reveal fades the screen in.
    const auto* group = leave ? leave->gameObject().GetComponentInParent<engine::ui::CanvasGroup>() : nullptr;
    // The order of the tests matters: HasRead comes last, so the reading time starts only when the
    // button can be pressed and the screen has fully faded in, not while the reveal is still
    // running.
    if (leave && Pressable(leave) && (!group || group->alpha >= 1.0f) && HasRead(leave->gameObject()))
      Click(*leave, "battle result continue");
    if (!readThisThink_) reading_ = nullptr;
    return;
  }
  if (manager->continueScreen && manager->continueScreen->activeInHierarchy()) {
    if (engine::GameObject* panel = manager->continueScreen->FindChild("Panel"))
      if (engine::GameObject* next = panel->FindChild("Continue"))
        if (auto* button = next->GetComponent<engine::ui::Button>(); Pressable(button) && HasRead(*manager->continueScreen))
          Click(*button, "battle continue");
    if (!readThisThink_) reading_ = nullptr;
    return;
  }
  // The fight itself has nothing to read. Dropping the old object makes the next result or
  // continue screen start from a fresh clock.
  reading_ = nullptr;
  auto* player = dynamic_cast<PlayerBattlerBehaviour*>(manager->player.get());
  if (!player || !player->Creature() || !manager->BattleActive()) return;
  // The special goes before the potion, so a creature low on HP still attacks first when both are
  // ready.
  if (Pressable(player->specialAttackButton.get())) {
    Click(*player->specialAttackButton, "special attack");
    return;
  }
  const BattleCreatureBehaviour& mine = *player->Creature();
  // With a maxHP of 200 the limit is about 60: at 59 the potion is looked for, at 61 it is not.
  if (mine.hp < mine.maxHP * kPotionBelow)
    for (auto* item : ObjectFinder::FindAllObjectsOfType<ConsumableDependentSelectable>())
      if (item->dependency == Consumable::Potion)
        if (auto* button = dynamic_cast<engine::ui::Button*>(item->selectable.get()); Pressable(button)) {
          Click(*button, "potion");
          return;
        }
}

}  // namespace brimvale::app
