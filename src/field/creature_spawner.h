#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/shared_types.h"
#include "core/idle_time_listener.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class ProgressionData;

// Puts new creatures of the chosen element on the field at a steady rate set by the element's
// upgrades, the timed bonuses and the SpawnSpeed trinket; shows its progress, the spawn level
// (counted from 1) and the next creature; makes up for time away with a batch of spawns.
class CreatureSpawner : public engine::Component, public IIdleTimeListener {
 public:
  // One element button; its toggle is on exactly while its element is spawned.
  struct SpawnToggle {
    ElementType element = ElementType::Grass;
    engine::Ref<engine::ui::Toggle> toggle;
  };

  static constexpr float kIdleBatchSeconds = 10.0f;
  static constexpr double kIdleCapSeconds = 200.0;
  // Whether a tutorial step is complete; set by the tutorial while it runs. Without a tutorial
  // every step counts as complete.
  static std::function<bool(const std::string& stepId)> isTutorialStepComplete;
  static bool TutorialStepComplete(const std::string& stepId);

  float baseSpawnDelay = 10.0f;
  float spawnDelay = 10.0f;
  float count = 0.0f;
  std::optional<ElementType> CurrentSpawnType() const { return currentSpawnType; }
  int id = 0;
  int displayedID = -1;
  bool running = false;

  std::vector<SpawnToggle> spawnToggles;
  engine::Ref<engine::ui::ToggleGroup> tGroup;
  engine::Ref<engine::ui::Image> selectedImage;
  engine::Ref<engine::ui::Text> levelLabel;
  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::ParticleSystem> spawnParticles;
  engine::Ref<engine::GameObject> previewTransform;
  engine::Ref<engine::GameObject> currentObject;

  // Raised after the spawn element changes (the element buttons and their marker listen).
  engine::Event<> onSpawnTypeChanged;

  float RateMultiplier() const { return rateMultiplier; }
  void SetRateMultiplier(float value) { rateMultiplier = value; }
  int LevelBoost() const { return levelBoost; }
  void SetLevelBoost(int value);

  void SetElement(std::optional<ElementType> element);
  void SetElement(int element);
  void UpdateValues();
  void StartTimer();
  void UpdateToggles();
  void IncrementTimer() { count += 0.5f; }
  void SetTimer(float value) { count = value; }
  void ReduceDelay(float amount);
  void OnRecoverFromIdle(double timeAway) override;

  void OnStart() override;
  void OnUpdate() override;

 private:
  void RefreshPreview();
  bool AnyElementUnlocked() const;

  std::optional<ElementType> currentSpawnType;
  float rateMultiplier = 1.0f;
  int levelBoost = 0;
  engine::Subscription upgrades_;
  engine::Subscription unlocks_;
};

}  // namespace brimvale
