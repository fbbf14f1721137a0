#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

struct IntroductionStep {
  std::string description;
  std::string optionOne;
  std::string optionTwo;

  template <class V>
  void Fields(V& v) {
    v("description", description);
    v("optionOne", optionOne);
    v("optionTwo", optionTwo);
  }
};

struct IntroductionConfig {
  std::vector<IntroductionStep> steps;

  template <class V>
  void Fields(V& v) {
    v("steps", steps);
  }
};

// The short dialogue shown once before play: pages of text, each answered with one of two
// buttons. Its completed flag lasts for the whole run.
class IntroductionBehaviour : public engine::Component {
 public:
  std::vector<IntroductionStep> steps;
  int currentStep = 0;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Text> optionOneLabel;
  engine::Ref<engine::ui::Text> optionTwoLabel;
  engine::Ref<engine::Animator> animator;
  engine::Event<> completeEvent;

  static bool IntroCompleted() { return completed; }
  static void ResetStatics() { completed = false; }

  void NextStep();
  void SetComplete(bool complete);
  // Runs now when the introduction is over, else right after it completes.
  void WhenCompleted(std::function<void()> action);

  void OnCreate() override;

  static IntroductionConfig ReadConfig(const std::string& name = "introduction");
  // The full-screen dialogue with its two answer buttons, filled from the config.
  static IntroductionBehaviour& Build(engine::GameObject* canvas, const IntroductionConfig& config);

 private:
  void ShowPage(std::size_t index);
  static bool completed;
  std::vector<std::function<void()>> afterCompletion;
  engine::Subscription optionOneClick;
  engine::Subscription optionTwoClick;
};

}  // namespace brimvale
