#pragma once

#include <vector>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class FeedbackScreen;
class UIPopup;

// The rating prompt with its five stars, and the two popups that answer a rating.
class FeedbackPrompt {
 public:
  struct Parts {
    engine::Ref<FeedbackScreen> screen;
    std::vector<engine::Ref<engine::ui::Toggle>> stars;
    engine::Ref<UIPopup> prompt;
    engine::Ref<UIPopup> thanks;
    engine::Ref<UIPopup> store;
    engine::Ref<engine::ui::Button> rateOnStore;
    engine::Ref<engine::ui::Button> community;
  };

  // The screen on an active object under `canvas`, so it starts with the scene; popups hidden.
  static Parts Build(engine::GameObject* canvas);
};

}  // namespace brimvale
