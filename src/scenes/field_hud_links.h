#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace engine {
class GameObject;
}

namespace brimvale {

// Keeps the listeners a scene builder connects between widgets for as long as the object that
// carries it lives, so they stop when the screen goes.
class FieldHudLinks : public engine::Component {
 public:
  void Keep(engine::Subscription subscription) { links.push_back(std::move(subscription)); }
  // The object's holder, added on first use.
  static FieldHudLinks& On(engine::GameObject& object);

 private:
  std::vector<engine::Subscription> links;
};

}  // namespace brimvale
