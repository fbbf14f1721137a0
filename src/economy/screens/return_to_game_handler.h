#pragma once

#include <string>

#include "core/idle_time_listener.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class UIPopup;

// Offers a share of the gold the field would have earned while the player was away.
class ReturnToGameHandler : public engine::Component, public IIdleTimeListener {
 public:
  // Absences up to this long only add to the stored time.
  static constexpr double kShortAbsence = 180.0;
  // The popup offers output / 20, and its button pays twice that.
  static constexpr double kOutputShare = 20.0;

  double idleTimeCap = 7200.0;
  double claimAmount = 0.0;
  engine::Ref<UIPopup> returnToGameScreen;
  engine::Ref<engine::ui::Button> claimButton;
  engine::Ref<engine::ui::Text> claimButtonLabel;
  // Optional: says how long the player was away.
  engine::Ref<engine::ui::Text> awayLabel;

  double StoredTime() const { return storedTime; }
  void SetStoredTime(double t) { storedTime = t; }
  void SetIdleCap(double newCap) { idleTimeCap = newCap; }

  void OnRecoverFromIdle(double timeAway) override { ProcessTimeAway(timeAway); }
  void ProcessTimeAway(double timeAway);
  void ClaimIdleIncome(bool adWatched);

  // The start value of the cap, from assets/config/idle.json.
  static double LoadIdleCapSetting();
  // "2h 5m", "16m 40s", "45s".
  static std::string AwayText(double seconds);
  // The handler with its popup (hidden) under a canvas object.
  static ReturnToGameHandler& Build(engine::GameObject* canvas);

 private:
  double storedTime = 0.0;
  engine::Subscription claimClick;
};

}  // namespace brimvale
