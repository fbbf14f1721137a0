/*
 * Brings a banner to its resting place over a short time. PoseAt turns a share of the entrance
 * into an offset and scale, and Apply adds the offset to the remembered rest position. OnEnable
 * starts the routine that plays this through, and OnDisable stops it and leaves the banner at
 * rest.
 */
#include "battle/screens/banner_entrance.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace brimvale {

namespace {
constexpr float kPi = 3.14159265f;
// Overshoots past 1 and settles back: the classic spring out.
float BackOut(float k) {
  // Sets the overshoot: at 1.9 the curve starts at 0, peaks near 1.12 a little past halfway and
  // ends at 1.
  const float s = 1.9f;
  const float t = k - 1.0f;
  return 1.0f + t * t * ((s + 1.0f) * t + s);
}
// Falls, then two shrinking bounces.
float BounceOut(float k) {
  // The three pieces meet at 1, at k 0.55 and 0.85, so the banner does not jump between them.
  if (k < 0.55f) return (k / 0.55f) * (k / 0.55f);
  if (k < 0.85f) return 1.0f - 0.12f * std::sin((k - 0.55f) / 0.3f * kPi);
  return 1.0f - 0.04f * std::sin((k - 0.85f) / 0.15f * kPi);
}
}  // namespace

BannerEntrance::Pose BannerEntrance::PoseAt(Style style, float k) {
  k = std::clamp(k, 0.0f, 1.0f);
  switch (style) {
    case Style::Burst:
      return {0.0f, 0.0f, std::max(0.0f, 0.2f + 0.8f * BackOut(k))};
    case Style::Drop:
      return {0.0f, 520.0f * (1.0f - BounceOut(k)), 1.0f};
    case Style::Swing:
      return {-1100.0f * (1.0f - BackOut(k)), 0.0f, 1.0f};
  }
  return {0.0f, 0.0f, 1.0f};
}

void BannerEntrance::Apply(const Pose& pose) {
  if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition({restX_ + pose.dx, restY_ + pose.dy});
  transform().localScale = glm::vec3(pose.scale, pose.scale, 1.0f);
}

void BannerEntrance::OnEnable() {
  // The rest position is read once, before Apply first moves the banner, so later entrances cannot
  // shift it.
  if (!placed_) {
    if (auto* rect = gameObject().GetComponent<engine::ui::RectTransform>()) {
      restX_ = rect->anchoredPosition().x;
      restY_ = rect->anchoredPosition().y;
    }
    placed_ = true;
  }
  // Set before the delay, so the banner does not show at rest while it waits.
  Apply(PoseAt(style, 0.0f));
  entrance_ = StartRoutine(Enter());
}

void BannerEntrance::OnDisable() {
  if (entrance_) StopRoutine(entrance_);
  entrance_.reset();
  Apply(PoseAt(style, 1.0f));
}

engine::Routine BannerEntrance::Enter() {
  co_await engine::WaitSeconds(delay);
  for (float t = 0.0f; t < length; t += engine::Time::deltaTime()) {
    Apply(PoseAt(style, t / length));
    co_await engine::NextFrame{};
  }
  // The loop stops short of the full share, and is skipped when length is zero, so the rest pose
  // is set here.
  Apply(PoseAt(style, 1.0f));
}

}  // namespace brimvale
