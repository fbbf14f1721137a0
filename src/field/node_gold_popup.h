#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Text;
}

namespace brimvale {

// The gold amount that pops up over a node each time its creature pays: rises and fades on
// real time, then hides. Sits on a UI element of the field's label canvas.
class NodeGoldPopup : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  float riseSeconds = 0.8f;
  float riseDistance = 70.0f;  // canvas units
  float startOffset = 40.0f;

  void Show(const std::string& amount);
  bool playing() const { return playing_; }

  void OnUpdate() override;

 private:
  void Place();
  bool playing_ = false;
  float t_ = 0.0f;
};

}  // namespace brimvale
