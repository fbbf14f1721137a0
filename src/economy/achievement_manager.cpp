/*
 * Loads the achievement ladders, watches their statistics and lights the claim-ready badge when a
 * step can be claimed. A stat change goes through Check to CheckThresholds, which refreshes the
 * row and says whether the badge is due. Check can only switch the badge on, so
 * ForceAchievementUpdate first switches it off and then goes through the whole list; it runs at
 * creation, after a claim and after saved claims are restored.
 */
#include "economy/achievement_manager.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/scene_instance.h"
#include "core/stat_tracking.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"

namespace brimvale {

namespace {
constexpr const char* kConfigName = "achievements";

double CurrentValue(const std::string& statName) {
  const auto* stats = StatTracking::Instance();
  return stats ? stats->GetStat(statName) : 0.0;
}
}  // namespace

AchievementManager* AchievementManager::Instance() { return SceneInstance<AchievementManager>::Get(); }

std::vector<Achievement> AchievementManager::LoadAchievements() {
  const auto path = engine::Resources::ConfigPath(kConfigName).string();
  const auto text = engine::Resources::LoadConfig(kConfigName);
  if (!text) throw std::runtime_error(path + ": missing");
  std::vector<Achievement> out;
  std::string where = "Achievements";
  try {
    const auto root = nlohmann::json::parse(*text);
    const auto& list = root.at("Achievements");
    for (std::size_t i = 0; i < list.size(); ++i) {
      where = "Achievements[" + std::to_string(i) + "]";
      Achievement achievement;
      achievement.Name = list[i].at("Name").get<std::string>();
      achievement.StatToUse = list[i].at("StatToUse").get<std::string>();
      // Starts below zero so that a first step of 0 is accepted; after a step of 10, another 10 is
      // refused as well as anything lower.
      double previous = -1.0;
      for (const auto& step : list[i].at("Thresholds")) {
        AchievementStep s;
        s.RequiredValue = step.at("RequiredValue").get<double>();
        s.RewardAmount = step.at("RewardAmount").get<int>();
        if (s.RequiredValue <= previous) throw std::runtime_error("Thresholds must ascend");
        previous = s.RequiredValue;
        achievement.Thresholds.push_back(s);
      }
      out.push_back(std::move(achievement));
    }
  } catch (const std::exception& e) {
    // The ascending check above is caught here too, so its message also gains the path and the
    // index, such as Achievements[2].
    throw std::runtime_error(path + ": " + where + ": " + e.what());
  }
  return out;
}

void AchievementManager::OnCreate() {
  if (!SceneInstance<AchievementManager>::Claim(this)) return;
  auto* stats = StatTracking::Instance();
  for (Achievement& achievement : achievements) {
    // The handler keeps this element's address, so achievements must not grow, shrink or be
    // reordered after creation.
    Achievement* watched = &achievement;
    // Without statistics there is no subscription, and CurrentValue reads as 0.
    if (stats)
      achievement.statSubscription =
          stats->SubscribeToStatChangeEvent(achievement.StatToUse, [this, watched](double v) { Check(*watched, v); });
    achievement.onStepClaimed = [this] { ForceAchievementUpdate(); };
    // The row's hooks have to be filled before the first update below, because CheckThresholds
    // skips empty ones.
    if (rowTemplate) rowTemplate(achievementDisplayHolder.get(), achievement);
  }
  ForceAchievementUpdate();
}

void AchievementManager::OnDestroy() { SceneInstance<AchievementManager>::Release(this); }

void AchievementManager::Check(Achievement& achievement, double amount) {
  if (achievement.CheckThresholds(amount)) ShowClaimReadyIndicator();
}

void AchievementManager::ForceAchievementUpdate() {
  if (claimReadyIndicator) claimReadyIndicator->SetActive(false);
  for (Achievement& achievement : achievements) Check(achievement, CurrentValue(achievement.StatToUse));
}

void AchievementManager::ShowClaimReadyIndicator() {
  if (claimReadyIndicator) claimReadyIndicator->SetActive(true);
}

void AchievementManager::UpdateAchievementsClaimed(const std::string& achievementName,
                                                   const std::vector<bool>& claimed) {
  for (Achievement& achievement : achievements) {
    if (achievement.Name != achievementName) continue;
    // Two saved flags for a ladder of three steps set the first two and leave the third as it is.
    const std::size_t n = std::min(claimed.size(), achievement.Thresholds.size());
    for (std::size_t i = 0; i < n; ++i) achievement.Thresholds[i].Claimed = claimed[i];
    break;
  }
  ForceAchievementUpdate();
}

}  // namespace brimvale

ENGINE_STATIC_RESET("AchievementManager", brimvale::SceneInstance<brimvale::AchievementManager>::Reset)
