/*
 * Shows one achievement step in a row of widgets and pays its gems when the button is clicked.
 * Follow installs callbacks on the achievement, which then drives the row through UpdateDisplay or
 * SetMaxDisplay. A click goes to Claim, which marks the step and passes control back through
 * afterClaim. Widgets are tested before use, so a row may lack some of them.
 */
#include "economy/screens/achievement_display.h"

#include <spdlog/fmt/fmt.h>

#include "economy/resource_manager.h"
#include "ui/audio/sound_cue.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
const glm::vec4 kCompleteBarColour{1.0f, 0.75f, 0.0f, 1.0f};
// Greys out a coloured bar's own gradient, so the gold tint shows as gold.
constexpr const char* kNeutralBarStyle =
    "stop{stop-color:#FFFFFF !important}\nstop:last-child{stop-color:#D0D0D0 !important}";
}

std::string AchievementDisplay::FormatName(const std::string& name, double requiredValue) {
  const std::string value = ResourceManager::CurrencyToString(requiredValue);
  std::string out;
  out.reserve(name.size() + value.size());
  // Steps by three past a placeholder and by one otherwise, so repeated placeholders are all
  // replaced and the inserted value is not scanned again. Near the end compare sees fewer than
  // three characters and cannot match.
  for (std::size_t i = 0; i < name.size();) {
    if (name.compare(i, 3, "{0}") == 0) {
      out += value;
      i += 3;
    } else {
      out += name[i++];
    }
  }
  return out;
}

void AchievementDisplay::SetClaimable(bool claimable) {
  if (claimButton) claimButton->interactable = claimable;
  if (claimIndicator) claimIndicator->SetActive(claimable);
}

void AchievementDisplay::Follow(Achievement& shown) {
  // The callbacks capture this reference and test it, so they do nothing once it no longer points
  // to a row.
  engine::Ref<AchievementDisplay> self(this);
  shown.Display = self;
  shown.row.showStep = [self](const std::string& name, double amount, AchievementStep& step, bool formatProgress,
                              std::function<void()> afterClaim) {
    if (self) self->UpdateDisplay(name, amount, step, formatProgress, std::move(afterClaim));
  };
  shown.row.showAllClaimed = [self](const std::string& name, const AchievementStep& finalStep) {
    if (self) self->SetMaxDisplay(name, finalStep);
  };
}

void AchievementDisplay::UpdateDisplay(const std::string& name, double progress, AchievementStep& step,
                                       bool formatProgressString, std::function<void()> afterClaim) {
  const bool claimable = progress >= step.RequiredValue;
  SetClaimable(claimable);
  // Dropped before a new handler is connected, so a click cannot claim the step shown earlier.
  claimClick.Disconnect();
  // The handler keeps the step by reference, so the step must stay in place for as long as the
  // click is connected.
  if (claimable && claimButton)
    claimClick = claimButton->onClick.Connect(
        [this, &step, afterClaim = std::move(afterClaim)] { Claim(step, afterClaim); });

  if (nameLabel) nameLabel->text = FormatName(name, step.RequiredValue);
  // A step needing 120 with progress 30 fills a quarter of the bar.
  if (progressBar) progressBar->SetFillAmount(static_cast<float>(progress / step.RequiredValue));
  if (rewardLabel) rewardLabel->text = std::to_string(step.RewardAmount);
  if (progressLabel)
    progressLabel->text = formatProgressString ? ResourceManager::CurrencyToString(progress) + " / " +
                                                     ResourceManager::CurrencyToString(step.RequiredValue)
                                               : fmt::format("{}", progress);
}

void AchievementDisplay::Claim(AchievementStep& step, const std::function<void()>& afterClaim) {
  if (auto* resources = ResourceManager::Instance())
    resources->AddResource(Resource::Gems, step.RewardAmount, true);
  SoundCue::Play("AchievementComplete");
  step.Claimed = true;
  // Closed before afterClaim runs: if that shows the next step through UpdateDisplay, closing
  // afterwards would switch off the new step's button.
  SetClaimable(false);
  claimClick.Disconnect();
  if (afterClaim) afterClaim();
}

// UpdateDisplay does not bring back the reward image or the bar's colour and style, so a row that
// has been through here keeps its completed look.
void AchievementDisplay::SetMaxDisplay(const std::string& name, const AchievementStep& finalStep) {
  if (progressLabel) progressLabel->text = kCompleteText;
  if (nameLabel) nameLabel->text = FormatName(name, finalStep.RequiredValue);
  SetClaimable(false);
  claimClick.Disconnect();
  if (rewardImage) rewardImage->SetActive(false);
  if (progressBar) {
    progressBar->SetFillAmount(1.0f);
    progressBar->color = kCompleteBarColour;
    progressBar->stylesheet = kNeutralBarStyle;
  }
}

}  // namespace brimvale
