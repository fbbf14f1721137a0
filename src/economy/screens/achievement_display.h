#pragma once

#include <functional>
#include <string>

#include "economy/achievement.h"
#include "economy/achievement_step.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// One row of the achievements screen: the step on offer, its progress and its claim button.
class AchievementDisplay : public engine::Component {
 public:
  static constexpr const char* kCompleteText = "COMPLETE";

  engine::Ref<engine::ui::Image> progressBar;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> progressLabel;
  engine::Ref<engine::ui::Text> rewardLabel;
  engine::Ref<engine::GameObject> rewardImage;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::GameObject> claimIndicator;

  // Becomes the achievement's row: it shows what the achievement offers from now on.
  void Follow(Achievement& shown);
  // `afterClaim` runs once the step has been claimed through the button.
  void UpdateDisplay(const std::string& name, double progress, AchievementStep& step, bool formatProgressString,
                     std::function<void()> afterClaim);
  void SetMaxDisplay(const std::string& name, const AchievementStep& finalStep);

  // "{0}" in the name replaced by the value written as currency.
  static std::string FormatName(const std::string& name, double requiredValue);

 private:
  void SetClaimable(bool claimable);
  void Claim(AchievementStep& step, const std::function<void()>& afterClaim);

  engine::Subscription claimClick;
};

}  // namespace brimvale
