#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/bonus_manager_data.h"
#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace brimvale {

class Automerger;
class BonusObject;
class CreatureSpawner;
class LootBoxManager;
class Timer;

// The golden eggs that appear on the field now and then, the timed boosts they give, the two
// extra boosts the player switches on, and the free battle token.
class BonusManager : public engine::Component {
 public:
  // How long to wait before trying again while the field is full.
  static constexpr float kFullFieldRetry = 10.0f;
  static constexpr const char* kSuperBoost = "Super Boost";
  static constexpr const char* kFreeBoost = "Free Boost";

  static BonusManager* Instance();
  // Bonuses left before a gem bonus may come again; shared across scenes, not saved.
  static int countUntilNextGemBonus;
  // The free battle token was taken; the battle energy manager, above the field, refills one
  // energy on it.
  static engine::Event<> BattleTokenGranted;

  std::shared_ptr<const BonusManagerData> bonusManagerData;
  engine::Ref<CreatureSpawner> spawner;
  engine::Ref<Automerger> automerger;
  engine::Ref<LootBoxManager> chestManager;
  bool BonusesSpawning = true;
  std::vector<BonusType> unlockedBonuses;
  float nextSpawnTime = 0.0f;  // real seconds since start
  BonusType lastSpawned = BonusType::SpawnRate;
  engine::Ref<BonusObject> currentBonusObject;
  std::optional<BonusType> ActiveBonusType;
  engine::Ref<Timer> bonusTimer;
  // Pictures for the bonus countdown: [0] spawn rate, [2] spawn level, [3] spawn level claimed big.
  std::vector<std::string> bonusIcons;

  // The countdown of each extra boost; without one the boost still ends on time.
  std::map<OptionalBonusType, engine::Ref<Timer>> BoostTimerLookup;
  std::vector<std::string> extraBoostIcons;  // by OptionalBonusType
  int activeBoostCount = 0;
  std::optional<OptionalBonusType> extraBoost;
  // An extra boost started (true) or ended (false); activeBoostCount is already up to date.
  engine::Event<OptionalBonusType, bool> ExtraBoostRunning;
  // The egg; BonusObject::Build when unset.
  engine::TemplateFactory bonusTemplate;

  // An egg was tapped: the claim window shows what it gives.
  engine::Event<BonusType, const BonusData&> ClaimOffered;
  // The bonus was claimed: the claim window closes.
  engine::Event<> ClaimSettled;
  // The insufficient-energy window's button that gives one battle token at once.
  engine::Ref<engine::ui::Button> battleTokenButton;

  bool ActiveBonus() const { return activeBonus; }
  bool BonusReady() const { return bonusReady; }
  bool AdWatched() const { return adWatched; }
  Timer* BonusTimer() const { return bonusTimer.get(); }
  const BonusData* DataFor(BonusType type) const;

  void Initialise(std::shared_ptr<const BonusManagerData> data);
  void SpawnBonus();
  void ClaimBonus(BonusType toClaim, bool adWatched);
  void DespawnCurrentBonus();
  void UnlockBonus(int toUnlockIndex);
  void ActivateExtraBoost(OptionalBonusType toActivate);
  void SetBoost(int bonusId, float time, bool adWatched);
  void SetExtraBoost(OptionalBonusType boostId, float time);
  void GrantBattleToken();
  // The claim window was closed: a chest offer that was not taken goes away.
  void OnClaimWindowClosed(BonusType shown);
  // The random choice of the next type; moves the gem counter.
  BonusType ChooseBonusType();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static float Now();
  void StartBonusTimer(float duration, const std::string& icon, std::function<void()> end);
  void InstantEnding();
  void ShowBonusTimer(bool shown);

  bool activeBonus = false;
  bool bonusReady = false;
  bool adWatched = false;
  engine::Subscription bonusClick;
  std::vector<engine::Subscription> buttonClicks;
};

}  // namespace brimvale
