/*
 * Runs a timer that puts creatures on the field and keeps the spawn level, delay and preview in
 * step with the upgrades. UpdateValues is the centre: start-up, upgrades, unlocks, element choice
 * and level boosts all lead to it, and it derives the delay and creature id that OnUpdate then
 * uses. OnUpdate either fills the timer or, once it is full, tries to spawn. Time away bypasses
 * the timer and spawns directly.
 */
#include "field/creature_spawner.h"

#include <algorithm>
#include <cmath>

#include "core/progression/dragon.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "economy/trinket_manager.h"
#include "core/tutorial_link.h"
#include "economy/upgrade_manager.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "field/creature_behaviour.h"
#include "field/node_manager.h"

namespace brimvale {

std::function<bool(const std::string&)> CreatureSpawner::isTutorialStepComplete;

bool CreatureSpawner::TutorialStepComplete(const std::string& stepId) {
  return !isTutorialStepComplete || isTutorialStepComplete(stepId);
}

// False when there is no upgrade manager, so a true result also tells the caller that the instance
// exists.
bool CreatureSpawner::AnyElementUnlocked() const {
  const auto* upgrades = UpgradeManager::Instance();
  return upgrades && !upgrades->GetUnlockedElements().empty();
}

void CreatureSpawner::OnStart() {
  if (auto* upgrades = UpgradeManager::Instance()) {
    upgrades_ = upgrades->onUpgrade.Connect([this] { UpdateValues(); });
    unlocks_ = upgrades->onElementUnlock.Connect([this] { UpdateValues(); });
  }
  UpdateValues();
  StartTimer();
  // UpdateValues only picks an element when none is set, so an element that was set but is still
  // locked is replaced here by the first unlocked one.
  const auto* upgrades = UpgradeManager::Instance();
  if (upgrades && currentSpawnType && !upgrades->IsElementUnlocked(*currentSpawnType) && AnyElementUnlocked())
    SetElement(upgrades->GetUnlockedElements().front());
}

// Passing none hands the choice to UpdateValues, which takes the first unlocked element if there
// is one. Values are refreshed before the event, so listeners see the new element's id and delay.
void CreatureSpawner::SetElement(std::optional<ElementType> element) {
  currentSpawnType = element;
  if (element && selectedImage) selectedImage->sprite = DragonHelper::GetMedalIconForElement(*element);
  UpdateValues();
  onSpawnTypeChanged.Invoke();
}

// Numbers that match no element are ignored and the current choice stays.
void CreatureSpawner::SetElement(int element) {
  if (const auto type = EnumFromInt<ElementType>(element)) SetElement(std::optional<ElementType>(*type));
}

void CreatureSpawner::SetLevelBoost(int value) {
  levelBoost = value;
  UpdateValues();
}

// Also stops the timer when no element is unlocked; the progress in count is kept either way.
void CreatureSpawner::StartTimer() { running = AnyElementUnlocked(); }

void CreatureSpawner::UpdateToggles() {
  // Set without notification, so that showing the current choice does not run the toggles' own
  // change handlers.
  for (const auto& button : spawnToggles)
    if (button.toggle) button.toggle->SetIsOnWithoutNotify(currentSpawnType && button.element == *currentSpawnType);
  if (tGroup) tGroup->SetEnabled(true);
}

// Recomputes everything that depends on the element, its upgrades and the level boost. The delay
// starts again from baseSpawnDelay each time, so a cut made by ReduceDelay lasts only until the
// next call.
void CreatureSpawner::UpdateValues() {
  auto* upgrades = UpgradeManager::Instance();
  if (!currentSpawnType) {
    if (!AnyElementUnlocked()) return;
    // The upgrades pointer needs no check here, because AnyElementUnlocked has just returned true.
    currentSpawnType = upgrades->GetUnlockedElements().front();
    if (selectedImage) selectedImage->sprite = DragonHelper::GetMedalIconForElement(*currentSpawnType);
    UpdateToggles();
    if (auto* nodes = NodeManager::Instance()) nodes->SpawnCreature(id, *currentSpawnType);
    onSpawnTypeChanged.Invoke();
  }
  if (!running) StartTimer();
  const ElementType element = *currentSpawnType;
  spawnDelay = baseSpawnDelay - (upgrades ? static_cast<float>(upgrades->GetUpgradeValue(element, UpgradeType::SpawnRate)) : 0.0f);
  int level = levelBoost + (upgrades ? static_cast<int>(upgrades->GetUpgradeValue(element, UpgradeType::SpawnLevel)) : 0);
  const ProgressionData* progression = CreatureBehaviour::CreatureProgressionData();
  if (!progression) return;
  const int levels = progression->GetNumberOfLevels(element);
  // Levels count from 0. With 10 levels, a computed level of 12 becomes 9 and the label shows 10.
  if (level >= levels) level = levels - 1;
  id = progression->GetIDFromLevel(level, element);
  if (levelLabel) levelLabel->text = std::to_string(level + 1);
  // Called even when the id is unchanged: OnUpdate compares ids only and would miss a change of
  // element that keeps the same id.
  RefreshPreview();
}

void CreatureSpawner::ReduceDelay(float amount) {
  // Cuts that would leave 1 second or less are refused whole, not shortened: 3.5 less 2 gives 1.5,
  // but 3 less 2 stays 3.
  if (spawnDelay > amount + 1.0f) spawnDelay -= amount;
}

void CreatureSpawner::OnUpdate() {
  // While the timer is full it does not advance. If the field takes no creature, count is left
  // alone and the spawn is tried again on the next frame.
  if (currentSpawnType && count > spawnDelay) {
    const ElementType element = *currentSpawnType;
    auto* nodes = NodeManager::Instance();
    const bool spawned = nodes && nodes->SpawnCreature(id, element);
    auto* upgrades = UpgradeManager::Instance();
    const double doubleChance = upgrades ? upgrades->GetUpgradeValue(element, UpgradeType::DoubleSpawn) : 0.0;
    // The extra creature has the same id and costs no timer progress; its result is not looked at.
    if (doubleChance > engine::Random::Value() && nodes) nodes->SpawnCreature(id, element);
    if (spawned) {
      // Subtracting keeps the overshoot: with a delay of 10, a count of 10.02 carries 0.02 into
      // the next round.
      count -= spawnDelay;
      if (spawnParticles) spawnParticles->Play();
      if (TutorialLink::IsCurrentStep(CreatureBehaviour::kMergingDemoStep)) running = false;
    }
  } else if (running) {
    const auto* trinkets = TrinketManager::Instance();
    const float speed = trinkets ? trinkets->CheckStat(TrinketModifier::SpawnSpeed) : 0.0f;
    count += engine::Time::deltaTime() * rateMultiplier * (1.0f + speed);
  }
  if (displayedID != id) RefreshPreview();
  if (progressBar && spawnDelay > 0.0f) progressBar->SetFillAmount(count / spawnDelay);
}

// Replaces the preview model. The new one is placed and only then activated.
void CreatureSpawner::RefreshPreview() {
  if (!currentSpawnType) return;
  const ProgressionData* progression = CreatureBehaviour::CreatureProgressionData();
  if (!progression) return;
  if (currentObject) engine::Destroy(currentObject.get());
  currentObject.reset();
  engine::GameObject* model =
      engine::Resources::InstantiateInactive(progression->GetModelFromID(id, *currentSpawnType), previewTransform.get());
  if (model) {
    model->transform().localPosition = glm::vec3(0.0f);
    model->SetActive(true);
    if (auto* dragon = model->GetComponent<Dragon>()) dragon->SetUpPowerLevelParticles(id, *currentSpawnType, true);
    currentObject = model;
  }
  // Recorded even when no model could be built, so OnUpdate does not try again every frame.
  displayedID = id;
}

// Gives one spawn per full 10 seconds away, whatever the current delay: 47 seconds give 4, and 500
// are capped at 200 and give 20. Capping before the cast also keeps long absences within the range
// of int.
void CreatureSpawner::OnRecoverFromIdle(double timeAway) {
  if (!running || !TutorialStepComplete(CreatureBehaviour::kMergingDemoStep)) return;
  const int seconds = static_cast<int>(std::min(timeAway, kIdleCapSeconds));
  if (seconds < static_cast<int>(kIdleBatchSeconds)) return;
  const int batches = seconds / static_cast<int>(kIdleBatchSeconds);
  for (int i = 0; i < batches; ++i) {
    UpdateValues();
    UpdateToggles();
    if (auto* nodes = NodeManager::Instance(); nodes && currentSpawnType) nodes->SpawnCreature(id, *currentSpawnType);
  }
}

}  // namespace brimvale

// Drops the tutorial's callback, after which every step counts as complete.
ENGINE_STATIC_RESET("CreatureSpawner", [] { brimvale::CreatureSpawner::isTutorialStepComplete = nullptr; })
