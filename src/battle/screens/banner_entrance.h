#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/routine.h"

namespace brimvale {

// How a result banner comes in as its screen is revealed: a win bursts out and settles, a loss
// drops from above and bumps to rest, a draw swings in from the side.
class BannerEntrance : public engine::Component {
 public:
  enum class Style { Burst, Drop, Swing };
  Style style = Style::Burst;
  double delay = 1.0;
  float length = 0.5f;

  // Where the banner stands at a share `k` of its entrance (0 start, 1 rest): an offset from its
  // place in canvas units and a scale.
  struct Pose {
    float dx, dy, scale;
  };
  static Pose PoseAt(Style style, float k);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Enter();
  void Apply(const Pose& pose);
  std::shared_ptr<engine::RoutineState> entrance_;
  bool placed_ = false;
  float restX_ = 0.0f, restY_ = 0.0f;
};

}  // namespace brimvale
