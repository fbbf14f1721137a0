/*
 * Holds the currency amounts, limits them through AmountLimits and raises OnResourceUpdate after
 * changes to amounts or multipliers. Gold passed to AddResource is also summed on the side, and
 * each slow update moves that sum into the statistics. CurrentIncomePerSecond is a plain field, so
 * writing it raises no event.
 */
#include "economy/resource_manager.h"

#include "core/amount_limits.h"
#include "core/game_manager.h"
#include "economy/currency_format.h"
#include "core/scene_instance.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/run_on_load.h"

namespace brimvale {

ResourceManager* ResourceManager::Instance() { return SceneInstance<ResourceManager>::Get(); }

std::string ResourceManager::CurrencyToString(double value) { return CurrencyFormat::ToString(value); }

void ResourceManager::OnCreate() {
  if (!SceneInstance<ResourceManager>::Claim(this)) return;
  for (Resource type : EnumValues<Resource>()) resourceAmounts[type] = 0.0;
}

void ResourceManager::OnStart() {
  slowUpdate = GameManager::OnSlowUpdate.Connect([this] { SlowUpdate(); });
}

void ResourceManager::OnDestroy() { SceneInstance<ResourceManager>::Release(this); }

double ResourceManager::GetAmount(Resource type) const {
  // Looked up with find because operator[] would insert a missing entry, which a const method
  // cannot do.
  const auto found = resourceAmounts.find(type);
  return found == resourceAmounts.end() ? 0.0 : found->second;
}

void ResourceManager::SetResource(Resource type, double amount) {
  resourceAmounts[type] = AmountLimits::KeepHeld(amount);
  OnResourceUpdate.Invoke();
}

void ResourceManager::AddResource(Resource type, double amount, bool showParticles) {
  // Limited before use, so the balance and the gold statistic receive the same amount.
  amount = AmountLimits::Keep(amount);
  double& held = resourceAmounts[type];
  held = AmountLimits::KeepHeld(held + amount);
  // Only this method feeds the statistic; SetResource and RemoveResource leave it alone.
  if (type == Resource::Gold) goldGenerated = AmountLimits::Keep(goldGenerated + amount);
  if (amount > 0 && showParticles) {
    const auto index = static_cast<std::size_t>(type);
    // The list may be shorter than the enum or have empty slots.
    if (index < ResourceParticles.size() && ResourceParticles[index]) ResourceParticles[index]->Play();
  }
  OnResourceUpdate.Invoke();
}

bool ResourceManager::RemoveResource(Resource type, double amount) {
  double& held = resourceAmounts[type];
  // An amount equal to the balance passes and leaves zero; a refusal raises no event.
  if (amount > held) return false;
  held -= amount;
  OnResourceUpdate.Invoke();
  return true;
}

void ResourceManager::SetIncomeMultiplier(float amount) {
  incomeMultiplier = amount;
  OnResourceUpdate.Invoke();
}

void ResourceManager::SetPremiumIncomeMultiplier(float amount) {
  premiumIncomeMultiplier = amount;
  OnResourceUpdate.Invoke();
}

void ResourceManager::ModifyTemporaryGenerationMultiplier(float amount) {
  // Adds to the factor instead of replacing it: from 1, adding 1 doubles the income, and passing
  // -1 later takes it back.
  temporaryRateMultiplier += amount;
  OnResourceUpdate.Invoke();
}

float ResourceManager::EarningsBoost() {
  const auto* trinkets = TrinketManager::Instance();
  return trinkets ? trinkets->CheckStat(TrinketModifier::Earnings) : 0.0f;
}

float ResourceManager::IncomeMultiplier() const {
  // The trinket bonus is a fraction on top of one: factors 2, 1.5 and 2 with a bonus of 0.25 give
  // 7.5.
  return temporaryRateMultiplier * incomeMultiplier * premiumIncomeMultiplier * (1.0f + EarningsBoost());
}

double ResourceManager::GetOutputForSeconds(double time) const {
  return AmountLimits::KeepHeld(CurrentIncomePerSecond * time * premiumIncomeMultiplier * (1.0f + EarningsBoost()));
}

void ResourceManager::SlowUpdate() {
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat("GoldEarned", goldGenerated);
  // Zeroed so the next update does not count the same gold again.
  goldGenerated = 0.0;
}

}  // namespace brimvale

ENGINE_STATIC_RESET("ResourceManager", brimvale::SceneInstance<brimvale::ResourceManager>::Reset)
