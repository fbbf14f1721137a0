#pragma once

#include "core/idle_time_listener.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class UIPopup;

// Battle tokens. The whole state is the time until all tokens are back; the token count is
// derived from it. Lives across scene changes.
class BattleEnergyManager : public engine::Component, public IIdleTimeListener {
 public:
  using IntEvent = engine::Event<int>;

  static BattleEnergyManager* Instance();

  int maxEnergy = 5;
  int singleEnergyRegenTime = 900;
  int startBattleEnergyCost = 1;
  // Raised with the new token count whenever it changes.
  IntEvent energyTotalChangedEvent;
  // Shown when a creature is dropped on the battle zone without enough tokens.
  engine::Ref<UIPopup> insufficientEnergyScreen;

  int MaxEnergy() const { return maxEnergy; }
  float MaxRegenTime() const { return static_cast<float>(maxEnergy) * static_cast<float>(singleEnergyRegenTime); }
  float CurrentTimeToMaxEnergy() const { return currentTimeToMaxEnergy; }

  int GetCurrentEnergyTotal() const;
  bool HasEnergyForBattle() const { return GetCurrentEnergyTotal() >= startBattleEnergyCost; }
  // Positive spends, negative refills; clamped to [0, MaxRegenTime].
  void IncrementTimeToMaxEnergy(float increment);
  void IncrementEnergy(int amount);
  void UseEnergyForBattle();
  int GetTimeToNextEnergyGain() const;
  float GetFractionToNextEnergyGain() const;
  // For the save: no clamping, no event.
  void SetTimeToMaxEnergy(float time) { currentTimeToMaxEnergy = time; }
  void OnRecoverFromIdle(double seconds) override;
  void ShowInsufficientEnergyScreen();

  // maxEnergy, singleEnergyRegenTime and startBattleEnergyCost from assets/config/battle_energy.json.
  void LoadSettings();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  float currentTimeToMaxEnergy = 0.0f;
  engine::Subscription insufficientEnergy;
  engine::Subscription battleTokenGranted;
};

}  // namespace brimvale
