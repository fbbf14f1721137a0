#pragma once

#include <cstdint>

namespace engine {

// Frame clock. Game time is scaled by timeScale; real time is not. Tests step it by hand.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();            // game time since start-up
  static double unscaledTime();
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::int64_t frameCount();
};

struct Clock {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  float timeScale = 1.0f;
  std::int64_t frameCount = 0;

  void Advance(double realSeconds) {
    unscaledDeltaTime = static_cast<float>(realSeconds);
    deltaTime = static_cast<float>(realSeconds * timeScale);
    time += realSeconds * timeScale;
    unscaledTime += realSeconds;
    realtime += realSeconds;
    ++frameCount;
  }
};

}  // namespace engine
