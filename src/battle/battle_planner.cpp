/*
 * Connects the field to the battle scenes. OfferBattle takes the next opponent from the league
 * manager and announces it, and a creature dropped on the battle zone reaches StartBattle through
 * a static hook. Both start methods fill the shared BattleInfo before asking the game manager for
 * the scene, as the battle reads its sides from there. CheckDays, run at the start, on each slow
 * update and after a claim, decides whether the daily battle is open.
 */
#include "battle/battle_planner.h"

#include "battle/battle_energy_manager.h"
#include "battle/battle_info.h"
#include "battle/league_manager.h"
#include "core/game_manager.h"
#include "core/progression/progression_data.h"
#include "core/scene_instance.h"
#include "economy/resource_manager.h"
#include "core/tutorial_link.h"
#include "economy/upgrade_manager.h"
#include "engine/game_object.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "field/creature_behaviour.h"
#include "field/creature_behaviour_battle_link.h"
#include "field/node_manager.h"

namespace brimvale {

std::function<platform::LocalDateTime()> BattlePlanner::clock;

void BattlePlanner::ResetStatics() { clock = nullptr; }

namespace {
platform::LocalDateTime Now() {
  return BattlePlanner::clock ? BattlePlanner::clock() : platform::TamperResistantClock::Shared().Now();
}

// Days since 1 March of year 0 in the proleptic Gregorian calendar.
long DayNumber(const platform::LocalDateTime& d) {
  // The year is counted from March, which puts the leap day at its very end; January and February
  // therefore belong to the year before.
  const int y = d.year - (d.month <= 2 ? 1 : 0);
  // March becomes 0 and February 11.
  const int m = d.month <= 2 ? d.month + 9 : d.month - 3;
  // The term (153 * m + 2) / 5 gives the days before month m: 0 for March, 31 for April, 337 for
  // February. From 28 February to 1 March 2024 the result grows by 2, as the leap day lies
  // between.
  return 365L * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + d.day - 1;
}
}  // namespace

BattlePlanner* BattlePlanner::Instance() { return SceneInstance<BattlePlanner>::Get(); }

void BattlePlanner::OnCreate() {
  if (!SceneInstance<BattlePlanner>::Claim(this)) return;
  hintLastShownTime = 0.0;
  // The returned object tells the field that the battle started; null means it did not.
  CreatureBehaviourBattleLink::startBattle = [this](int id, ElementType element) -> engine::GameObject* {
    return StartBattle(id, element) ? playerTransform.get() : nullptr;
  };
}

void BattlePlanner::OnDestroy() {
  // The hook captures this object, so it must go while the instance slot still shows who owns it.
  // A duplicate leaves the owner's hook alone.
  if (Instance() == this) CreatureBehaviourBattleLink::startBattle = nullptr;
  SceneInstance<BattlePlanner>::Release(this);
}

void BattlePlanner::OnStart() {
  if (!leagueManager) leagueManager = leagues::LeagueManager::Instance();
  OfferBattle();
  CheckDays();
  slowUpdate_ = GameManager::OnSlowUpdate.Connect([this] {
    CheckDays();
    // The chain's step shows once the battle panel has been seen.
    if (TutorialLink::IsCurrentStep("BattleOpen")) OfferBattle();
  });
}

int BattlePlanner::CalendarDaysBetween(const platform::LocalDateTime& from, const platform::LocalDateTime& to) {
  // Hours play no part: 23:59 to 00:01 on the next date is 1 day, and a date before the last claim
  // gives a negative number, which keeps the daily battle closed.
  return static_cast<int>(DayNumber(to) - DayNumber(from));
}

void BattlePlanner::SetLastClaimed(const platform::LocalDateTime& claimed) {
  lastClaimed = claimed;
  CheckDays();
}

void BattlePlanner::CheckDays() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const bool twoElements = upgrades && upgrades->GetUnlockedElements().size() >= 2;
  const bool available = twoElements && CalendarDaysBetween(lastClaimed, Now()) >= 1;
  dailyBattleAvailable = available;
  // Raised on every check, even when the answer has not changed, so listeners must cope with
  // repeats.
  OnDailyBattleAvailability.Invoke(available);
}

void BattlePlanner::OfferBattle() {
  TutorialLink::CompleteIfCurrent("BattleOpen");
  // An offer already waiting is neither looked up nor announced again. At the end of the ladder
  // nothing waits, so a later call asks the league manager afresh.
  if (battleWaiting) return;
  const Tamer* next = leagueManager ? leagueManager->GetNextBattle() : nullptr;
  hasOpponent = next != nullptr;
  offer_ = next;
  battleWaiting = hasOpponent;
  OnOfferChanged.Invoke(next);
}

void BattlePlanner::OnUpdate() {
  if (!hasOpponent) return;
  const double now = engine::Time::time();
  // After a hint at 70 seconds with a delay of 60, the next one comes on the first frame past 130.
  if (now > hintLastShownTime + hintDelay) {
    hintLastShownTime = now;
    OnHint.Invoke();
  }
}

bool BattlePlanner::StartBattle(int playerID, ElementType playerType) {
  const Tamer* opponent = leagueManager ? leagueManager->GetNextBattle() : nullptr;
  const ProgressionData* progression = ProgressionData::Instance();
  // A second start while the first is covering the screen would charge energy for nothing.
  if (!opponent || !progression || GameManager::SceneChangeUnderWay()) return false;
  // Nothing is changed until all the checks have passed, so a refused start costs no energy and
  // leaves the shared info as it was.
  BattleInfo& info = BattleInfo::Shared();
  info.playerCreature = {progression->GetLevelFromID(playerID, playerType), playerType};
  const ResourceManager* resources = ResourceManager::Instance();
  info.currentGoldPerSec = resources ? resources->CurrentIncomePerSecond : 0.0;
  // Copied by value, so the battle does not depend on the league manager's pointer after the scene
  // changes.
  info.opponentInfo = *opponent;
  // Without this, the previous battle's outcome could be taken for this one's.
  info.result.reset();
  TutorialLink::CompleteIfCurrent("BattleSelection");
  if (auto* energy = BattleEnergyManager::Instance()) energy->UseEnergyForBattle();
  ChangeScene(kLeagueBattleScene);
  return true;
}

void BattlePlanner::QuickStartGoldRush() {
  const NodeManager* nodes = NodeManager::Instance();
  const CreatureBehaviour* best = nodes ? nodes->GetHighestLevelCreature() : nullptr;
  // With no creature on the field there is nobody to send: the button waits.
  if (!best || !dailyBattleAvailable) return;
  // The day is claimed only if the scene change was accepted. Recording it runs CheckDays, which
  // closes the daily battle at once.
  if (StartGoldRushBattle(best->CreatureID, best->CreatureElement)) SetLastClaimed(Now());
}

// Neither tests nor records the day, which QuickStartGoldRush does around this call. It spends no
// energy, and the income it stores includes the multiplier, unlike the one for a league battle.
bool BattlePlanner::StartGoldRushBattle(int playerID, ElementType playerType) {
  const ProgressionData* progression = ProgressionData::Instance();
  if (!progression || GameManager::SceneChangeUnderWay()) return false;
  BattleInfo& info = BattleInfo::Shared();
  info.playerCreature = {progression->GetLevelFromID(playerID, playerType), playerType};
  const ResourceManager* resources = ResourceManager::Instance();
  info.currentGoldPerSec = resources ? resources->CurrentIncomePerSecond * resources->IncomeMultiplier() : 0.0;
  info.result.reset();
  return ChangeScene(kGoldRushScene);
}

// Clearing the flag lets the next OfferBattle look up and announce an opponent again.
void BattlePlanner::DeclineBattle() {
  battleWaiting = false;
  OnDecline.Invoke();
}

bool BattlePlanner::ChangeScene(int buildIndex) {
  auto* manager = GameManager::Instance();
  return manager && manager->ChangeScene(buildIndex);
}

}  // namespace brimvale

ENGINE_STATIC_RESET("BattlePlanner", brimvale::BattlePlanner::ResetStatics)
