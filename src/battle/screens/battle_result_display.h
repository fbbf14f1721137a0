#pragma once

#include "battle/battle_info.h"
#include "battle/battle_result_screen.h"
#include "engine/object.h"
#include <memory>

#include "engine/routine.h"

namespace engine {
class Animator;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace brimvale {

// The base of every result screen: when shown it waits a second, plays "Reveal" and fades in
// over half a second. The league battle, the gold rush and target practice fill their own.
class BattleResultDisplay : public BattleResultScreen {
 public:
  static constexpr double kRevealDelay = 1.0;
  static constexpr float kFadeTime = 0.5f;

  BattleInfo* info = &BattleInfo::Shared();
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::Animator> screenAnimator;

  void ShowScreen() override;
  void OnEnable() override;
  virtual void Reveal();

 private:
  engine::Routine RevealSequence();
  std::shared_ptr<engine::RoutineState> reveal_;
};

}  // namespace brimvale
