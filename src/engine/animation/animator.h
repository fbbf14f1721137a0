#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/procedural_motion.h"
#include "engine/component.h"

namespace engine {

// Holds animation parameters (triggers, bools, ints) and plays procedural motions on its
// object's local transform on game time: a lunge on "Attack", a wobble on "PlayRandom", a
// squash on "Move", a slump while "Dead", a bob while "Idle". The rest pose is the local
// transform when a motion starts from stillness; the object returns to it exactly when all
// motions end, and between motions the animator leaves the transform alone.
class Animator : public Component {
 public:
  struct Call {
    enum class Kind { SetTrigger, ResetTrigger, SetBool, SetInteger };
    Kind kind;
    std::string name;
    int value;  // bools as 0/1, triggers 1, resets 0
    bool operator==(const Call&) const = default;
  };

  Animator();

  float speed = 1.0f;  // how fast motions play
  std::size_t callHistoryLimit = 256;  // oldest calls are forgotten beyond this

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  // Set until a motion consumes it or it is reset.
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(std::string_view name) const;

  const std::deque<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  static std::vector<ProceduralMotion> DefaultMotions();
  void AddMotion(ProceduralMotion motion);
  void ClearMotions();
  bool animating() const { return animating_; }

  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Playing {
    ProceduralMotion motion;
    float time = 0.0f;
    bool active = false;
    bool held = false;     // bool-driven motions: the bool's value
    bool pending = false;  // trigger-driven: set and not yet started
  };

  void Record(Call::Kind kind, const std::string& name, int value);
  bool Advance(Playing& p, float dt);
  void ApplyPose(const glm::vec3& offset, float turnDegrees, const glm::vec3& scaleChange);
  void RestoreRestPose();

  std::vector<Playing> motions_;
  std::vector<std::string> triggers_;
  std::vector<std::pair<std::string, bool>> bools_;
  std::vector<std::pair<std::string, int>> ints_;
  std::deque<Call> calls_;
  bool wake_ = false;  // something may need to start
  bool animating_ = false;
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restScale_{1.0f};
};

}  // namespace engine
