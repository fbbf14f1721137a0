/*
 * Turns parameter changes into additive movement of the object's local transform. The setters log
 * the call and store the value; SetTrigger and SetBool also flag the matching motions and set
 * wake_. OnUpdate starts the flagged motions, saves the rest pose if nothing was moving, advances
 * each active motion and sums their weighted changes into one pose. Every pose is computed from
 * the saved rest pose, not from the previous frame, so errors do not build up. When the last
 * motion ends, the rest pose is written back and updates return early until the next wake.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

namespace {
// Linear search by name, null when absent. The decltype is never evaluated, so an empty list is
// fine, and a const list yields a pointer to const. The pointer lasts only until the list grows.
template <class List>
auto FindValue(List& list, std::string_view name) -> decltype(&list.front().second) {
  for (auto& entry : list)
    if (entry.first == name) return &entry.second;
  return nullptr;
}
template <class T>
void StoreValue(std::vector<std::pair<std::string, T>>& list, const std::string& name, T value) {
  if (T* slot = FindValue(list, name))
    *slot = value;
  else
    list.emplace_back(name, value);
}
}  // namespace

Animator::Animator() {
  for (auto& motion : DefaultMotions()) AddMotion(std::move(motion));
}

std::vector<ProceduralMotion> Animator::DefaultMotions() {
  using D = MotionDrive;
  // These keys give only time and value, so their tangents are zero and the curve eases in and out
  // of each one. In PlayRandom the 12 degree turn swings to 12, -12, 7.2 and -3.6 degrees before
  // settling at 0.
  return {
      {"Attack", D::OnTrigger, AnimationCurve{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.35f, 0.0f}}, {0.4f, 0.0f, 0.0f}, 0.0f, {}},
      {"SpecialAttack", D::OnTrigger, AnimationCurve{{0.0f, 0.0f}, {0.2f, 1.0f}, {0.6f, 0.0f}}, {0.6f, 0.15f, 0.0f},
       0.0f, glm::vec3(0.1f)},
      {"PlayRandom", D::OnTrigger,
       AnimationCurve{{0.0f, 0.0f}, {0.1f, 1.0f}, {0.25f, -1.0f}, {0.4f, 0.6f}, {0.55f, -0.3f}, {0.7f, 0.0f}}, {}, 12.0f,
       {}},
      {"Move", D::OnTrigger, AnimationCurve{{0.0f, 0.0f}, {0.08f, 1.0f}, {0.3f, 0.0f}}, {}, 0.0f, {0.15f, -0.15f, 0.15f}},
      {"Dead", D::WhileBool, AnimationCurve::EaseInOut(0.0f, 0.0f, 0.4f, 1.0f), {0.0f, -0.2f, 0.0f}, 75.0f,
       {0.1f, -0.35f, 0.0f}},
      {"Idle", D::LoopWhileBool, AnimationCurve{{0.0f, 0.0f}, {0.75f, 1.0f}, {1.5f, 0.0f}}, {0.0f, 0.08f, 0.0f}, 0.0f, {}},
  };
}

void Animator::AddMotion(ProceduralMotion motion) {
  Playing p;
  p.motion = std::move(motion);
  // Picks up a bool that was set before the motion was added, so the motion can start without
  // another SetBool.
  if (const bool* held = FindValue(bools_, p.motion.parameter)) p.held = *held;
  motions_.push_back(std::move(p));
  wake_ = true;
}

void Animator::ClearMotions() {
  motions_.clear();
  if (animating_) RestoreRestPose();
}

void Animator::Record(Call::Kind kind, const std::string& name, int value) {
  calls_.push_back({kind, name, value});
  while (calls_.size() > callHistoryLimit) calls_.pop_front();
}

void Animator::SetTrigger(const std::string& name) {
  Record(Call::Kind::SetTrigger, name, 1);
  // The name is listed once however often it is set, while each matching motion gets its own
  // pending flag.
  if (!IsTriggerSet(name)) triggers_.push_back(name);
  for (Playing& p : motions_)
    if (p.motion.drive == MotionDrive::OnTrigger && p.motion.parameter == name) p.pending = true;
  wake_ = true;
}

void Animator::ResetTrigger(const std::string& name) {
  Record(Call::Kind::ResetTrigger, name, 0);
  std::erase(triggers_, name);
  // Only cancels a start that has not happened yet; a motion already playing runs on.
  for (Playing& p : motions_)
    if (p.motion.parameter == name) p.pending = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(const std::string& name, bool value) {
  Record(Call::Kind::SetBool, name, value ? 1 : 0);
  StoreValue(bools_, name, value);
  // Only the flag changes here. An active motion sees it in Advance, an idle one is started by
  // OnUpdate.
  for (Playing& p : motions_)
    if (p.motion.drive != MotionDrive::OnTrigger && p.motion.parameter == name) p.held = value;
  wake_ = true;
}

bool Animator::GetBool(std::string_view name) const {
  const bool* value = FindValue(bools_, name);
  return value && *value;
}

void Animator::SetInteger(const std::string& name, int value) {
  Record(Call::Kind::SetInteger, name, value);
  StoreValue(ints_, name, value);
}

int Animator::GetInteger(std::string_view name) const {
  const int* value = FindValue(ints_, name);
  return value ? *value : 0;
}

// Moves the motion on by dt; false once it has nothing more to show.
bool Animator::Advance(Playing& p, float dt) {
  const float length = p.motion.weight.duration();
  switch (p.motion.drive) {
    case MotionDrive::OnTrigger:
      p.time += dt;
      return p.time < length;
    case MotionDrive::WhileBool:
      // Time walks up the curve while held and stops at its end, so the full pose stays applied.
      // On release it walks back down from wherever it got to: Dead released at 0.3 s needs 0.3 s
      // to return.
      p.time = p.held ? std::min(p.time + dt, length) : std::max(p.time - dt, 0.0f);
      return p.held || p.time > 0.0f;
    case MotionDrive::LoopWhileBool:
      if (length <= 0.0f) return false;
      p.time += dt;
      if (p.time < length) return true;
      if (!p.held) return false;
      // Keeps the overshoot so the rhythm does not drift: with a length of 1.5, a time of 1.6
      // wraps to 0.1.
      p.time = std::fmod(p.time, length);
      return true;
  }
  return false;
}

void Animator::OnUpdate() {
  if (!wake_ && !animating_) return;
  wake_ = false;
  bool starting = false;
  for (Playing& p : motions_) {
    // A pending trigger restarts its motion even in mid-play. A bool motion starts only when
    // inactive, so holding it again during its way back reverses it without a jump.
    const bool start = p.pending || (p.motion.drive != MotionDrive::OnTrigger && p.held && !p.active);
    if (!start) continue;
    if (p.pending) {
      p.pending = false;
      // Erasing the name does not stop other motions on the same trigger, as they start from their
      // own pending flags.
      std::erase(triggers_, p.motion.parameter);  // consumed
      p.time = 0.0f;
    }
    p.active = true;
    starting = true;
  }
  // Saved only from stillness. Doing it while another motion plays would take the displaced pose
  // as rest, and the object would never return to its place.
  if (starting && !animating_) {
    const Transform& t = transform();
    restPosition_ = t.localPosition;
    restRotation_ = t.localRotation;
    restScale_ = t.localScale;
    animating_ = true;
  }
  if (!animating_) return;

  const float dt = Time::deltaTime() * speed;
  glm::vec3 offset{0.0f};
  float turn = 0.0f;
  glm::vec3 stretch{0.0f};
  bool anyActive = false;
  for (Playing& p : motions_) {
    if (!p.active) continue;
    // A finished motion adds nothing this frame, so the end of its curve is not sampled. Time goes
    // back to 0 for the next start.
    if (!Advance(p, dt)) {
      p.active = false;
      p.time = 0.0f;
      continue;
    }
    anyActive = true;
    const float w = p.motion.weight.Evaluate(p.time);
    offset += p.motion.offset * w;
    turn += p.motion.turnDegrees * w;
    stretch += p.motion.scaleChange * w;
  }
  if (anyActive)
    ApplyPose(offset, turn, stretch);
  else
    RestoreRestPose();
}

void Animator::ApplyPose(const glm::vec3& offset, float turnDegrees, const glm::vec3& scaleChange) {
  Transform& t = transform();
  // The offset is rotated by the rest rotation but not multiplied by the rest scale.
  t.localPosition = restPosition_ + restRotation_ * offset;
  t.localRotation = restRotation_ * glm::angleAxis(glm::radians(turnDegrees), glm::vec3(0.0f, 0.0f, 1.0f));
  // Relative to the rest scale: a change of 0.15 on an axis resting at 2 gives 2.3.
  t.localScale = restScale_ * (glm::vec3(1.0f) + scaleChange);
}

void Animator::RestoreRestPose() {
  Transform& t = transform();
  t.localPosition = restPosition_;
  t.localRotation = restRotation_;
  t.localScale = restScale_;
  animating_ = false;
}

// A pooled or hidden object comes back in its rest pose; held bools resume when it is enabled.
void Animator::OnDisable() {
  // held and pending are kept. With active cleared and wake_ set, the next update starts held
  // motions again from time 0.
  for (Playing& p : motions_) {
    p.active = false;
    p.time = 0.0f;
  }
  if (animating_) RestoreRestPose();
  wake_ = true;
}

}  // namespace engine
