#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace economy_tests {

// Creates an object inactive, lets the test configure its component, then activates it, as a
// scene builder does.
template <class T>
T& Spawn(const std::string& name, const std::function<void(T&)>& configure = {}, engine::GameObject* parent = nullptr) {
  auto* object = engine::CreateGameObject(name, parent, false);
  T& component = object->template AddComponent<T>();
  if (configure) configure(component);
  object->SetActive(true);
  return component;
}

}  // namespace economy_tests
