#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

// The on-screen countdown of boosts and the minigame. Runs on game time, so it stands still
// while the time scale is zero, and raises its end once per start.
class Timer : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> countdownImage;
  bool invertCountdownGraphic = false;  // the fill grows instead of shrinking
  engine::Ref<engine::ui::Image> timerIcon;
  engine::Ref<engine::ui::Text> remainingTimeText;
  bool fixedDuration = true;
  bool convertTime = true;

  float time = 0.0f;  // total length with a fixed duration, else what remains
  float t = 0.0f;     // elapsed with a fixed duration, else 0
  engine::Event<> OnEnd;
  std::function<void()> Callback;
  bool running = false;

  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  void StartTimer(float timerLength, const std::string& icon, std::function<void()> endAction);
  void StartTimer();
  void AddTime(float amount) { time += amount; }
  float GetProgress() const { return fixedDuration ? t : time; }
  void SetProgress(float progress);
  void ForceStop();
  std::string TimeLengthToString(float seconds) const;

  void OnUpdate() override;

 private:
  void Show(float seconds);
  void Finish();
  bool paused_ = false;
};

}  // namespace brimvale
