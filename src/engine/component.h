#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Engine;
struct RoutineState;
class Collider;
struct PointerEventData;

// What a component is to the walks that draw and hit-test every frame: a cheaper question
// than a cast. Subclasses keep their base's role.
enum class DrawRole : std::uint8_t { None, Sprite, Particles, Canvas, Rect, Graphic, Image, Text, Group, Mask };

// Behaviour attached to a GameObject. Hooks run on the main thread in the engine's lifecycle order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }

  // Runs the routine at once up to its first wait; it stops with this component.
  std::shared_ptr<RoutineState> StartRoutine(Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& routine);
  void StopAllRoutines();

  virtual DrawRole drawRole() const { return DrawRole::None; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics-lite callbacks, raised after the late update.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collider& other) {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool created_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyPending_ = false;
  bool destroyedHookRan_ = false;
  std::vector<std::weak_ptr<RoutineState>> routines_;

  void RunEnable();
  void RunDisable();
  void MarkForDestroy();
};

}  // namespace engine
