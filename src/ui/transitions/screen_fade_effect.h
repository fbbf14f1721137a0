#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "ui/transitions/fade_pattern.h"
#include "ui/transitions/fader.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace vorn::ui {

// Our full-screen fade effect: a grid of cells on a canvas over everything, covered and
// uncovered in the order of the assigned pattern. Runs on real time, so that it also moves
// while the game's time scale is zero.
class ScreenFadeEffect : public engine::Component {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 16;

  float fadeDuration = 0.6f;  // seconds of real time for a full cover or reveal
  float softness = 0.3f;      // how many turns a cell takes to grow to full size
  glm::vec4 color{0.169f, 0.137f, 0.251f, 1.0f};

  engine::Event<> FadedDown;  // fully covered
  engine::Event<> FadedUp;    // fully clear

  void FadeDown(bool instant);
  void FadeUp(bool instant);
  void AssignPattern(const FadePattern& pattern);
  const FadePattern& pattern() const { return pattern_; }

  // 0 clear, 1 covered.
  float progress() const { return fade_.value; }
  void SetProgress(float progress);
  float CellCoverage(int column, int row) const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Cell {
    glm::vec2 place;
    float random;
    engine::Ref<engine::ui::RectTransform> rect;
  };

  void Fade(float target, bool instant);
  void BuildCells();
  void Apply();
  float Turn(const Cell& cell) const;

  FadePattern pattern_ = FadePattern::Wipe();
  Fader fade_;
  std::vector<Cell> cells_;
  engine::Ref<engine::GameObject> cellsRoot_;
  engine::Ref<engine::ui::Canvas> canvas_;
};

}  // namespace vorn::ui
