/*
 * Counts down one number, the seconds until every token is back, and derives the token count from
 * it. Frame time, idle time, granted tokens and battle costs all pass through
 * IncrementTimeToMaxEnergy, which clamps the number and reports a changed count. One instance
 * outlives scene changes and answers the field's energy question through a static hook.
 * LoadSettings replaces the limits, so the same remaining time can then mean a different count.
 */
#include "battle/battle_energy_manager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/scene_instance.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "field/bonus_manager.h"
#include "field/creature_behaviour_battle_link.h"
#include "ui/windows/ui_popup.h"

namespace brimvale {

using Instances = SceneInstance<BattleEnergyManager>;

BattleEnergyManager* BattleEnergyManager::Instance() { return Instances::Get(); }

void BattleEnergyManager::OnCreate() {
  // A duplicate leaves before it sets the hook or subscribes, so a granted token is not counted
  // twice.
  if (Instances::Get() && Instances::Get() != this) {
    engine::Destroy(&gameObject());  // the one kept from an earlier scene stays
    return;
  }
  Instances::Claim(this);
  engine::DontDestroyOnLoad(&gameObject());
  CreatureBehaviourBattleLink::hasEnergyForBattle = [] {
    auto* energy = Instance();
    return energy && energy->HasEnergyForBattle();
  };
  insufficientEnergy =
      CreatureBehaviourBattleLink::OnInsufficientEnergy.Connect([this] { ShowInsufficientEnergyScreen(); });
  battleTokenGranted = BonusManager::BattleTokenGranted.Connect([this] { IncrementEnergy(1); });
}

void BattleEnergyManager::OnDestroy() {
  // A duplicate being destroyed must stop here, or it would clear the hook that the surviving
  // instance still serves.
  if (Instances::Get() != this) return;
  Instances::Release(this);
  CreatureBehaviourBattleLink::hasEnergyForBattle = nullptr;
}

void BattleEnergyManager::OnUpdate() { IncrementTimeToMaxEnergy(-engine::Time::deltaTime()); }

// Rounds the missing tokens up, since a partly regenerated token cannot be spent. With 5 tokens of
// 900 seconds each, 1000 seconds left gives ceil(1.11) = 2 missing, so 3 are held.
int BattleEnergyManager::GetCurrentEnergyTotal() const {
  if (currentTimeToMaxEnergy <= 0.0f) return maxEnergy;
  return maxEnergy - static_cast<int>(std::ceil(currentTimeToMaxEnergy / static_cast<float>(singleEnergyRegenTime)));
}

void BattleEnergyManager::IncrementTimeToMaxEnergy(float increment) {
  const int before = GetCurrentEnergyTotal();
  currentTimeToMaxEnergy = std::clamp(currentTimeToMaxEnergy + increment, 0.0f, MaxRegenTime());
  const int after = GetCurrentEnergyTotal();
  // The event follows the whole count, not the seconds: with the defaults, going from 1000 to 950
  // is silent, while 901 to 900 reports 4.
  if (after != before) energyTotalChangedEvent.Invoke(after);
}

void BattleEnergyManager::IncrementEnergy(int amount) {
  IncrementTimeToMaxEnergy(-static_cast<float>(amount) * static_cast<float>(singleEnergyRegenTime));
}

// Adds to the remaining time, so progress towards the next token survives: at 100 seconds left (4
// tokens) a cost of 1 gives 1000 (3 tokens), still 100 from the next. Whether the cost can be met
// is not tested here.
void BattleEnergyManager::UseEnergyForBattle() {
  IncrementTimeToMaxEnergy(static_cast<float>(startBattleEnergyCost) * static_cast<float>(singleEnergyRegenTime));
}

int BattleEnergyManager::GetTimeToNextEnergyGain() const {
  const int energy = GetCurrentEnergyTotal();
  if (energy >= maxEnergy) return 0;
  // Subtracts the time that will still be left once the next token arrives. At 1000 seconds and 3
  // tokens that is 4500 - 900 * 4 = 900, so 100 remain.
  const float remaining =
      currentTimeToMaxEnergy - (MaxRegenTime() - static_cast<float>(singleEnergyRegenTime) * static_cast<float>(energy + 1));
  return static_cast<int>(std::nearbyint(remaining));  // halves to even
}

float BattleEnergyManager::GetFractionToNextEnergyGain() const {
  const int next = GetTimeToNextEnergyGain();
  // Zero means a full store or a remainder that rounded down to nothing; both count as complete.
  if (next == 0) return 1.0f;
  return static_cast<float>(singleEnergyRegenTime - next) / static_cast<float>(singleEnergyRegenTime);
}

void BattleEnergyManager::OnRecoverFromIdle(double seconds) {
  IncrementTimeToMaxEnergy(-static_cast<float>(seconds));
}

void BattleEnergyManager::ShowInsufficientEnergyScreen() {
  if (insufficientEnergyScreen) insufficientEnergyScreen->Show();
}

void BattleEnergyManager::LoadSettings() {
  auto text = engine::Resources::LoadConfig("battle_energy");
  if (!text) {
    spdlog::warn("{} missing; battle energy keeps its defaults",
                 engine::Resources::ConfigPath("battle_energy").string());
    return;
  }
  try {
    auto json = nlohmann::json::parse(*text);
    const int max = json.at("maxEnergy").get<int>();
    const int regen = json.at("singleEnergyRegenTime").get<int>();
    const int cost = json.at("startBattleEnergyCost").get<int>();
    // All three values are read and checked before the first is stored, so a missing key or a zero
    // leaves the defaults whole instead of mixing them with the file. The regeneration time must
    // not be zero because the token count divides by it.
    if (max <= 0 || regen <= 0 || cost <= 0) throw std::invalid_argument("every value must be a positive whole number");
    maxEnergy = max;
    singleEnergyRegenTime = regen;
    startBattleEnergyCost = cost;
  } catch (const std::exception& e) {
    spdlog::error("{}: {}; battle energy keeps its defaults", engine::Resources::ConfigPath("battle_energy").string(),
                  e.what());
  }
}

}  // namespace brimvale

ENGINE_STATIC_RESET("BattleEnergyManager", [] { brimvale::SceneInstance<brimvale::BattleEnergyManager>::Reset(); })
