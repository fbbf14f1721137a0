/*
 * Puts bonus eggs on the field one at a time, pays out what a claimed egg gives, and runs the
 * extra boosts beside them. OnUpdate spawns an egg once nextSpawnTime has passed; a tap raises
 * ClaimOffered, and ClaimBonus later applies the reward. Timed boosts keep activeBonus set until
 * their countdown ends, while gems, gold and chests finish at once, and both ways set a new
 * nextSpawnTime. Rewards and waits come from bonusManagerData, so it has to be set before a bonus
 * can be offered or claimed.
 */
#include "field/bonus_manager.h"

#include <spdlog/spdlog.h>

#include "core/data/data_importer.h"
#include "core/timer.h"
#include "field/bonus_object.h"
#include "economy/loot_box_manager.h"
#include "economy/resource_manager.h"
#include "core/scene_instance.h"
#include "ui/audio/sound_cue.h"
#include "core/stat_tracking.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "field/automerger.h"
#include "field/creature_spawner.h"
#include "field/node_manager.h"

namespace brimvale {

using Instances = SceneInstance<BonusManager>;

int BonusManager::countUntilNextGemBonus = 0;
engine::Event<> BonusManager::BattleTokenGranted;

BonusManager* BonusManager::Instance() { return Instances::Get(); }

float BonusManager::Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

void BonusManager::OnCreate() {
  // When the claim fails, the rest is skipped and this component stays as it was built.
  if (!Instances::Claim(this)) return;
  ShowBonusTimer(false);
  unlockedBonuses.clear();
  // OnUpdate spawns nothing while this list is empty, so one entry goes in from the start.
  UnlockBonus(static_cast<int>(BonusType::SpawnRate));
  nextSpawnTime = Now() + (bonusManagerData ? bonusManagerData->ShortWaitTime : 0.0f);
}

void BonusManager::OnStart() {
  if (battleTokenButton) buttonClicks.push_back(battleTokenButton->onClick.Connect([this] { GrantBattleToken(); }));
}

void BonusManager::OnDestroy() { Instances::Release(this); }

void BonusManager::Initialise(std::shared_ptr<const BonusManagerData> data) {
  bonusManagerData = std::move(data);
  // The first wait is set again, since OnCreate may have run without data and then used a wait of
  // zero.
  nextSpawnTime = Now() + (bonusManagerData ? bonusManagerData->ShortWaitTime : 0.0f);
}

const BonusData* BonusManager::DataFor(BonusType type) const {
  // A negative enum value turns into a huge index here, so the one bounds check covers both ends.
  const auto index = static_cast<std::size_t>(type);
  if (!bonusManagerData || index >= bonusManagerData->Bonuses.size()) return nullptr;
  return &bonusManagerData->Bonuses[index];
}

void BonusManager::OnUpdate() {
  // activeBonus stands for an egg on the field as well as for a running timed boost, so no new egg
  // appears until that boost has ended.
  if (!activeBonus && Now() > nextSpawnTime && !unlockedBonuses.empty() && BonusesSpawning) SpawnBonus();
}

void BonusManager::UnlockBonus(int toUnlockIndex) { unlockedBonuses.push_back(static_cast<BonusType>(toUnlockIndex)); }

// Rolls until the type differs from the last one and, while the gem counter is above zero, is not
// gems. With a MinGemEggGap of 3, a gem pick sets the counter to 3, the next three picks bring it
// to 0, and the fourth may be gems again.
BonusType BonusManager::ChooseBonusType() {
  BonusType type;
  do {
    type = static_cast<BonusType>(engine::Random::Range(0, 5));
  } while (type == lastSpawned || (type == BonusType::Gems && countUntilNextGemBonus > 0));
  if (type == BonusType::Gems)
    countUntilNextGemBonus = bonusManagerData ? bonusManagerData->MinGemEggGap : 0;
  else
    countUntilNextGemBonus -= 1;
  return type;
}

void BonusManager::SpawnBonus() {
  const BonusType type = ChooseBonusType();
  auto* nodes = NodeManager::Instance();
  if (!nodes || !nodes->NodeAvailable()) {
    // Added to the old due time, not to Now(): an egg due at 100 is tried again after 110.
    nextSpawnTime += kFullFieldRetry;
    return;
  }
  activeBonus = true;
  bonusReady = true;

  const bool super = type == BonusType::Chest || engine::Random::Value() >= 0.5f;
  engine::GameObject* object = bonusTemplate ? bonusTemplate(nullptr) : BonusObject::Build(nullptr);
  auto* bonus = object ? object->GetComponent<BonusObject>() : nullptr;
  if (!bonus) {
    spdlog::error("The bonus template makes no BonusObject");
    if (object) engine::Destroy(object);
    return;
  }
  // The egg must be active before it goes to a node, because BonusObject::SetNode starts the
  // appear animation only on an active one.
  object->SetActive(true);
  bonus->UpdateLabel(super ? kSuperBoost : kFreeBoost);
  // The type is fixed at spawn, but its data is looked up at the tap, so data replaced in between
  // is what gets offered.
  bonusClick = bonus->OnClick.Connect([this, type] {
    if (const BonusData* data = DataFor(type)) ClaimOffered.Invoke(type, *data);
  });
  currentBonusObject = bonus;
  nodes->AddBonusToNode(*bonus);
  // Stored only once the egg is placed, so a try on a full field does not bar its type from the
  // next pick.
  lastSpawned = type;
}

void BonusManager::ShowBonusTimer(bool shown) {
  if (bonusTimer) bonusTimer->gameObject().SetActive(shown);
}

void BonusManager::StartBonusTimer(float duration, const std::string& icon, std::function<void()> end) {
  if (!bonusTimer) {
    // No countdown in this scene: the boost still ends on time.
    StartRoutine([](float seconds, std::function<void()> done) -> engine::Routine {
      co_await engine::WaitSeconds(seconds);
      done();
    }(duration, std::move(end)));
    return;
  }
  // A boost still running ends properly before the next one takes its countdown.
  bonusTimer->ForceStop();
  // Shown after the forced stop, because the ending of a timed boost hides the countdown.
  ShowBonusTimer(true);
  bonusTimer->StartTimer(duration, icon, std::move(end));
}

// Finishes a bonus that has no countdown: the egg goes, and the next one is due after the long
// wait.
void BonusManager::InstantEnding() {
  if (currentBonusObject) currentBonusObject->DisableBonus();
  currentBonusObject.reset();
  activeBonus = false;
  nextSpawnTime = Now() + (bonusManagerData ? bonusManagerData->LongWaitTime : 0.0f);
}

void BonusManager::ClaimBonus(BonusType toClaim, bool claimedBig) {
  const BonusData* data = DataFor(toClaim);
  // Without data the method returns before it has changed any state.
  if (!data) {
    spdlog::error("No bonus data for {}", EnumToString(toClaim));
    return;
  }
  ActiveBonusType.reset();
  activeBonus = true;
  // Cleared before ClaimSettled is raised, or OnClaimWindowClosed would take a claimed chest for a
  // waiting one and replace its long wait with the short one.
  bonusReady = false;
  lastSpawned = toClaim;
  // DataFor found an entry, so bonusManagerData is set and needs no further check.
  const float shortWait = bonusManagerData->ShortWaitTime;
  const float longWait = bonusManagerData->LongWaitTime;
  const float reward = claimedBig ? data->AdReward : data->BaseReward;
  const float duration = claimedBig ? data->AdTime : data->BaseTime;
  auto icon = [this](std::size_t i) { return i < bonusIcons.size() ? bonusIcons[i] : std::string(); };

  switch (toClaim) {
    case BonusType::SpawnRate: {
      // Whole steps only: a reward of 2.5 adds 2. The ending subtracts this same captured amount,
      // so other changes made to the multiplier in the meantime are kept.
      const int amount = static_cast<int>(reward);
      if (claimedBig) adWatched = true;
      ActiveBonusType = BonusType::SpawnRate;
      if (spawner) spawner->SetRateMultiplier(spawner->RateMultiplier() + static_cast<float>(amount));
      // The ending works on the spawner that was boosted, even if the member refers to another one
      // by then.
      engine::Ref<CreatureSpawner> boosted = spawner;
      StartBonusTimer(duration, icon(0), [this, boosted, amount, shortWait] {
        activeBonus = false;
        if (boosted) boosted->SetRateMultiplier(boosted->RateMultiplier() - static_cast<float>(amount));
        ActiveBonusType.reset();
        adWatched = false;
        nextSpawnTime = Now() + shortWait;
        ShowBonusTimer(false);
      });
      // The egg leaves at the claim, while activeBonus stays set until the countdown ends.
      if (currentBonusObject) currentBonusObject->DisableBonus();
      currentBonusObject.reset();
      break;
    }
    case BonusType::SpawnLevel: {
      const int amount = static_cast<int>(reward);
      if (claimedBig) adWatched = true;
      ActiveBonusType = BonusType::SpawnLevel;
      if (spawner) spawner->SetLevelBoost(spawner->LevelBoost() + amount);
      engine::Ref<CreatureSpawner> boosted = spawner;
      // A big claim is followed by the short wait and a plain one by the long wait, whereas
      // SpawnRate uses the short wait for both.
      const float wait = claimedBig ? shortWait : longWait;
      StartBonusTimer(duration, icon(claimedBig ? 3 : 2), [this, boosted, amount, wait] {
        activeBonus = false;
        if (boosted) boosted->SetLevelBoost(boosted->LevelBoost() - amount);
        ActiveBonusType.reset();
        adWatched = false;
        nextSpawnTime = Now() + wait;
        ShowBonusTimer(false);
      });
      if (currentBonusObject) currentBonusObject->DisableBonus();
      currentBonusObject.reset();
      break;
    }
    case BonusType::Gems:
      if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gems, reward, true);
      SoundCue::Play("CashBonus", transform().position(), 1.0f);
      InstantEnding();
      break;
    case BonusType::Gold:
      // The reward is a length of time here: 60 pays what GetOutputForSeconds gives for 60
      // seconds.
      if (auto* resources = ResourceManager::Instance())
        resources->AddResource(Resource::Gold, resources->GetOutputForSeconds(reward), true);
      SoundCue::Play("CashBonus", transform().position(), 1.0f);
      InstantEnding();
      break;
    case BonusType::Chest:
      // The box number is taken from BaseReward for both kinds of claim.
      if (chestManager)
        chestManager->OpenBox(static_cast<int>(data->BaseReward));
      else
        spdlog::error("No chest manager to open the bonus chest");
      InstantEnding();
      break;
  }
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat("GoldenEggsCracked", 1);
  ClaimSettled.Invoke();
}

// Takes the egg away without a reward. Unlike InstantEnding, it also withdraws the offer and uses
// the short wait.
void BonusManager::DespawnCurrentBonus() {
  if (currentBonusObject) currentBonusObject->DisableBonus();
  currentBonusObject.reset();
  bonusReady = false;
  activeBonus = false;
  nextSpawnTime = Now() + (bonusManagerData ? bonusManagerData->ShortWaitTime : 0.0f);
}

void BonusManager::OnClaimWindowClosed(BonusType shown) {
  // Only an offer still waiting: a claimed chest also closes the window on its way out.
  if (shown == BonusType::Chest && bonusReady) DespawnCurrentBonus();
}

// Starts the effect, collects the steps that undo it in a list, and hands that list to the
// countdown as a single ending. The steps run in the order they were added.
void BonusManager::ActivateExtraBoost(OptionalBonusType type) {
  auto timerIt = BoostTimerLookup.find(type);
  Timer* timer = timerIt == BoostTimerLookup.end() ? nullptr : timerIt->second.get();
  if (timer && timer->running) {
    // A second start would drop the first one's ending and leave its effect on for good.
    spdlog::warn("Extra boost {} is already running", EnumToString(type));
    return;
  }
  extraBoost = type;
  std::vector<std::function<void()>> ending;
  if (type == OptionalBonusType::Automerge) {
    if (automerger) automerger->StartAutoMerge();
    activeBoostCount += 1;
    engine::Ref<Automerger> merger = automerger;
    ending.emplace_back([this, merger] {
      if (merger) merger->StopAutomerge();
      activeBoostCount -= 1;
    });
  } else {
    if (auto* resources = ResourceManager::Instance()) resources->ModifyTemporaryGenerationMultiplier(1.0f);
    activeBoostCount += 1;
    ending.emplace_back([this] {
      if (auto* resources = ResourceManager::Instance()) resources->ModifyTemporaryGenerationMultiplier(-1.0f);
      activeBoostCount -= 1;
    });
  }
  const auto index = static_cast<std::size_t>(type);
  ExtraBoostRunning.Invoke(type, true);
  engine::Ref<Timer> countdown = timer;
  // Added last, so activeBoostCount is already lowered when listeners hear that the boost has
  // ended.
  ending.emplace_back([this, countdown, type] {
    if (countdown) {
      countdown->SetEnabled(false);
      countdown->gameObject().SetActive(false);
    }
    ExtraBoostRunning.Invoke(type, false);
  });
  auto end = [ending = std::move(ending)] {
    for (const auto& action : ending) action();
  };
  const float length = bonusManagerData && index < bonusManagerData->ExtraBoosts.size()
                           ? bonusManagerData->ExtraBoosts[index].BoostTime
                           : 0.0f;
  if (timer) {
    timer->gameObject().SetActive(true);
    timer->StartTimer(length, index < extraBoostIcons.size() ? extraBoostIcons[index] : std::string(), end);
  } else {
    // The lambda captures nothing and takes both values as parameters. Parameters are kept in the
    // coroutine frame, whereas captures would be gone with the temporary lambda once the routine
    // resumes after its wait.
    StartRoutine([](float seconds, std::function<void()> done) -> engine::Routine {
      co_await engine::WaitSeconds(seconds);
      done();
    }(length, end));
  }
  if (auto* stats = StatTracking::Instance()) stats->ModifyStat("BoostsActivated", 1);
}

void BonusManager::SetBoost(int bonusId, float time, bool claimedBig) {
  // A negative id or a time of zero or less means there is nothing to restore.
  if (bonusId < 0 || time <= 0.0f) return;
  // Only a timed boost can still be running; anything else would pay out a second time.
  if (bonusId != static_cast<int>(BonusType::SpawnRate) && bonusId != static_cast<int>(BonusType::SpawnLevel)) {
    spdlog::warn("Saved bonus {} is not a timed boost; not restored", bonusId);
    return;
  }
  ClaimBonus(static_cast<BonusType>(bonusId), claimedBig);
  // Comes after ClaimBonus, which starts the countdown from the beginning; the saved time can only
  // be put on a countdown that has started.
  if (bonusTimer) bonusTimer->SetProgress(time);
}

void BonusManager::SetExtraBoost(OptionalBonusType boostId, float time) {
  ActivateExtraBoost(boostId);
  auto it = BoostTimerLookup.find(boostId);
  // The boost is started for any time, but only a time above zero moves its countdown.
  if (time > 0.0f && it != BoostTimerLookup.end() && it->second) it->second->SetProgress(time);
}

void BonusManager::GrantBattleToken() { BattleTokenGranted.Invoke(); }

}  // namespace brimvale

BRIMVALE_DATA_APPLIER(brimvale::DataApplyStep::BonusManager, "BonusManager",
                      [](const brimvale::DataApplyContext& c) {
                        // The pointer refers to one member but shares ownership of the whole
                        // c.shared object, so the data lives for as long as the manager holds it.
                        if (auto* manager = brimvale::BonusManager::Instance())
                          manager->Initialise(std::shared_ptr<const brimvale::BonusManagerData>(
                              c.shared, &c.shared->storedBonusManagerData));
                      })
ENGINE_STATIC_RESET("BonusManager", [] {
  // Statics outlive a scene, so the instance, the gem counter and the listeners are cleared by
  // hand. A counter of 0 leaves gems open for the first pick.
  brimvale::SceneInstance<brimvale::BonusManager>::Reset();
  brimvale::BonusManager::countUntilNextGemBonus = 0;
  brimvale::BonusManager::BattleTokenGranted.DisconnectAll();
})
