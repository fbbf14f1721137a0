#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace brimvale {

class Timer;
struct MinigameInfo;

// The field's way into target practice: a cooldown timer that counts the time since the last
// round, and the start of a round once it has run out. The timer's progress is what the
// "MinigameSaveData" record keeps, so the cooldown survives scene changes and restarts.
class MinigamePlanner : public engine::Component {
 public:
  static constexpr int kMinigameScene = 3;

  MinigameInfo* minigameInfo = nullptr;  // the shared one unless a test gives its own
  // Fixed duration: its time is the cooldown, its progress the time since the last round.
  engine::Ref<Timer> minigameTimer;
  float cooldown = 600.0f;
  // The "ready" prompt, shown for a few seconds every `popupInterval` while a round can start.
  engine::Ref<engine::GameObject> minigameReadyPopup;
  float popupInterval = 45.0f;
  static constexpr float kPopupShowTime = 4.0f;

  // The play control's availability: false while cooling down, true once the timer has ended.
  engine::Event<bool> onAvailabilityChanged;
  bool Available() const { return available_; }

  // Bound to the field's play control; does nothing while cooling down.
  void StartTargetPractice();
  void ResetTimer();
  void SetWaitTime(float time);
  float GetWaitTime() const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void SetAvailable(bool available);
  bool available_ = false;
  float sincePopup_ = 0.0f;
};

}  // namespace brimvale
