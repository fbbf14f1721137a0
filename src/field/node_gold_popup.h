#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}

namespace brimvale {

// The gold amount that pops up over a node each time its creature pays: rises and fades on
// real time, then hides. Sits on a UI element of the field's label canvas.
class NodeGoldPopup : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  // A dark pill under the amount, which rises with it (the text is its child); none: the text rises alone.
  engine::Ref<engine::ui::Image> backing;
  float backingAlpha = 0.72f;
  float riseSeconds = 0.8f;
  float riseDistance = 50.0f;  // canvas units
  float startOffset = 70.0f;   // above the dragon's head, not on its face

  void Show(const std::string& amount);
  bool playing() const { return playing_; }

  void OnUpdate() override;

 private:
  void Place();
  bool playing_ = false;
  float t_ = 0.0f;
};

}  // namespace brimvale
