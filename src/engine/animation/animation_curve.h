#pragma once

#include <initializer_list>
#include <limits>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving it; infinite holds the value until the next key
};

// Value over time through keyframes, cubic Hermite between neighbours, held flat before the
// first key and after the last.
class AnimationCurve {
 public:
  static constexpr float kStep = std::numeric_limits<float>::infinity();

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;

  // Keeps the keys ordered by time; returns the new key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  // Time of the last key (0 without keys): how long a one-shot use of the curve lasts.
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
