/*
 * Runs the popup as a timer: Show sets the amount, restarts the time and places it at once, then
 * OnUpdate moves it on until it hides. A Show during a run starts over instead of queueing.
 */
#include "field/node_gold_popup.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace brimvale {

void NodeGoldPopup::Show(const std::string& amount) {
  if (!text) return;
  text->text = "<sprite=0>" + amount;
  t_ = 0.0f;
  playing_ = true;
  text->gameObject().SetActive(true);
  if (backing) backing->gameObject().SetActive(true);
  Place();
}

void NodeGoldPopup::Place() {
  if (!text) return;
  const float k = riseSeconds > 0.0f ? t_ / riseSeconds : 1.0f;
  engine::GameObject& rising = backing ? backing->gameObject() : text->gameObject();
  rising.transform().localPosition.y = startOffset + riseDistance * k;
  // Opaque for the first half, then fading: at k = 0.75 alpha is 0.5, and the backing gets 0.72 *
  // 0.5 = 0.36.
  text->color.a = k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f;
  if (backing) backing->color.a = backingAlpha * text->color.a;
}

void NodeGoldPopup::OnUpdate() {
  if (!playing_ || !text) return;
  t_ += engine::Time::unscaledDeltaTime();
  if (t_ >= riseSeconds) {
    playing_ = false;
    text->gameObject().SetActive(false);
    if (backing) backing->gameObject().SetActive(false);
    return;
  }
  Place();
}

}  // namespace brimvale
