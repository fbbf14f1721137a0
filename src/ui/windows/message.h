#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace brimvale {

// One toast: shows at full opacity for the first 75 % of its time, then fades out.
class Message : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> Display;
  engine::Ref<engine::ui::CanvasGroup> Group;
  std::function<void()> callback;
  float time = 0.0f;  // the display time asked for
  float t = 0.0f;     // what remains of it

  void DisplayMessage(const std::string& message, float displayTime, std::function<void()> callbackAction);
  void OnUpdate() override;
};

}  // namespace brimvale
