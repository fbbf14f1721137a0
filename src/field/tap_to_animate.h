#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/pointer_events.h"

namespace engine {
class Animator;
}

namespace brimvale {

// A creature wobbles when it is pressed: plays the animator trigger "PlayRandom".
class TapToAnimate : public engine::Component, public engine::IPointerDownHandler {
 public:
  static constexpr const char* kTrigger = "PlayRandom";
  // The model's animator; found on the object or below it when unset.
  engine::Ref<engine::Animator> anim;

  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace brimvale
