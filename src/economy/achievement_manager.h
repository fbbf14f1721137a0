#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/achievement.h"
#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// The achievements over the statistics, one display row each, and the claim-ready badge.
class AchievementManager : public engine::Component {
 public:
  // Builds one row under the holder that follows the achievement through its hooks.
  using RowTemplate = std::function<void(engine::GameObject* parent, Achievement& shown)>;

  static AchievementManager* Instance();
  // The definitions in assets/config/achievements.json.
  static std::vector<Achievement> LoadAchievements();

  std::vector<Achievement> achievements;
  engine::Ref<engine::GameObject> achievementDisplayHolder;
  RowTemplate rowTemplate;
  engine::Ref<engine::GameObject> claimReadyIndicator;

  std::vector<Achievement>& Achievements() { return achievements; }

  void ForceAchievementUpdate();
  void ShowClaimReadyIndicator();
  // Restores saved claims; names that match nothing and flags beyond the steps are ignored.
  void UpdateAchievementsClaimed(const std::string& achievementName, const std::vector<bool>& claimed);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Check(Achievement& achievement, double amount);
};

}  // namespace brimvale
