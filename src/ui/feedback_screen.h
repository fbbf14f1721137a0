#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Toggle;
}

namespace brimvale {

class UIPopup;

// Asks once for a star rating, after the player's first creature of level 5 or more; five
// stars lead on to the game's store page, fewer to a thank-you note.
class FeedbackScreen : public engine::Component {
 public:
  static constexpr double kTriggerLevel = 5.0;
  static constexpr double kOpenDelay = 0.25;
  static constexpr const char* kMaxLevelStats[] = {"MaxGrassCreatureLevel", "MaxWaterCreatureLevel",
                                                   "MaxFireCreatureLevel", "MaxWindCreatureLevel"};

  bool FeedbackCompleted = false;
  std::vector<engine::Ref<engine::ui::Toggle>> allToggles;  // the five stars, in order
  engine::Ref<UIPopup> feedbackDisplay;
  engine::Ref<UIPopup> thanksScreen;
  engine::Ref<UIPopup> storeScreen;
  std::string playStoreLink;
  std::string communityLink;

  void SetFeedbackCompleted(bool value) { FeedbackCompleted = value; }
  // Waits until no window or popup is open, then shows the prompt; nothing once answered.
  void OpenFeedbackForm();
  void OnSelectRating(int selected);
  // Every star up to and including `end` on, the rest off.
  void UpdateToggles(int end);
  // The position of the last star that is on, counting from 0; 0 when none is.
  int GetRating() const;
  void Submit();
  void OpenStorePage();
  void OpenDiscord();

  void OnStart() override;

 private:
  std::vector<engine::Subscription> statChanges;
};

}  // namespace brimvale
