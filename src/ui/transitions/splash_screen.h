#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// Shown once per process at the first start: freezes game time while a loading bar fills on
// real time, with a random tip.
class SplashScreen : public engine::Component {
 public:
  static bool SplashShown;
  static float OverrideStartMinProgressRange;  // -1: none
  static float LastRecordedFillFraction;

  float displayTime = 4.0f;
  bool useTimerToFill = true;
  float minProgressRange = 0.0f;
  float maxProgressRange = 1.0f;
  bool hideOnComplete = true;
  engine::Ref<engine::ui::Image> loadingBar;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> protipText;
  std::vector<std::string> protips;
  engine::Event<> onEnd;

  void SetFill(float fraction);
  void StopTimedProgress();
  // Before a reload: the splash shows again and continues the bar from where it stopped.
  static void PrepareForReboot();

  void OnStart() override;

 private:
  engine::Routine Fill();
  void End();

  std::shared_ptr<engine::RoutineState> fill_;
};

}  // namespace brimvale
