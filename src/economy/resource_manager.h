#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class ParticleSystem;
}

namespace brimvale {

// The two currencies, the field's income per second and the multipliers applied to it.
class ResourceManager : public engine::Component {
 public:
  using ResourceUpdated = engine::Event<>;

  static ResourceManager* Instance();
  static std::string CurrencyToString(double value);

  ResourceUpdated OnResourceUpdate;
  // Indexed by Resource; played when that currency is gained with effects asked for.
  std::vector<engine::Ref<engine::ParticleSystem>> ResourceParticles;
  // The sum of the base incomes of the creatures on the field, kept by the creatures.
  double CurrentIncomePerSecond = 0.0;

  double GetAmount(Resource type) const;
  void SetResource(Resource type, double amount);
  void AddResource(Resource type, double amount, bool showParticles = false);
  // Refuses, and changes nothing, when the amount is more than the player has.
  bool RemoveResource(Resource type, double amount);

  void SetIncomeMultiplier(float amount);
  void SetPremiumIncomeMultiplier(float amount);
  void ModifyTemporaryGenerationMultiplier(float amount);

  // Applied to live generation on the field and to minigame and gold-rush rewards.
  float IncomeMultiplier() const;
  // Income over a stretch of time away: without the temporary and plain multipliers.
  double GetOutputForSeconds(double time) const;
  double GoldGeneratedSinceTick() const { return goldGenerated; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SlowUpdate();
  static float EarningsBoost();

  std::map<Resource, double> resourceAmounts;
  float incomeMultiplier = 1.0f;
  float premiumIncomeMultiplier = 1.0f;
  float temporaryRateMultiplier = 1.0f;
  double goldGenerated = 0.0;
  engine::Subscription slowUpdate;
};

}  // namespace brimvale
