/*
 * Covers the screen with a grid of image cells whose scale follows the progress of a fade. A timed
 * fade only sets a target; OnUpdate then steps the fader, Apply turns its value into cell scales
 * and letterbox alpha, and the matching event is raised on arrival. An instant fade does all of
 * this within the call.
 */
#include "ui/transitions/screen_fade_effect.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace vorn::ui {

namespace {
// A hair wider than a cell, so that neighbouring full cells leave no seam.
constexpr float kCellOverlap = 2.0f;
}  // namespace

void ScreenFadeEffect::OnCreate() {
  canvas_ = gameObject().GetComponent<engine::ui::Canvas>();
  if (cells_.empty()) BuildCells();
  Apply();
}

void ScreenFadeEffect::BuildCells() {
  engine::GameObject* root = engine::CreateGameObject("Cells", &gameObject(), false);
  auto& rootRect = root->AddComponent<engine::ui::RectTransform>();
  rootRect.StretchToParent();
  cellsRoot_ = root;
  const glm::vec2 cellSize = engine::ui::Canvas::kReferenceResolution / glm::vec2(kColumns, kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      engine::GameObject* object = engine::CreateGameObject("Cell", root);
      auto& rect = object->AddComponent<engine::ui::RectTransform>();
      // The cell's centre as a share of the canvas: column 0 gives 0.5 / 9 = 0.056.
      const glm::vec2 place{(column + 0.5f) / kColumns, (row + 0.5f) / kRows};
      rect.anchorMin = rect.anchorMax = place;
      rect.sizeDelta = cellSize + glm::vec2(kCellOverlap);
      auto& image = object->AddComponent<engine::ui::Image>();
      image.color = color;
      // The random number is drawn once per cell, so a pattern that uses it gives the same turn in
      // every frame and in both directions.
      cells_.push_back({place, engine::Random::Value(), &rect});
    }
  }
}

void ScreenFadeEffect::FadeDown(bool instant) { Fade(1.0f, instant); }
void ScreenFadeEffect::FadeUp(bool instant) { Fade(0.0f, instant); }

void ScreenFadeEffect::AssignPattern(const FadePattern& pattern) {
  pattern_ = pattern;
  Apply();
}

void ScreenFadeEffect::SetProgress(float progress) {
  // Jump moves the target too, so the next OnUpdate does not pull the progress back.
  fade_.Jump(std::clamp(progress, 0.0f, 1.0f));
  Apply();
}

void ScreenFadeEffect::Fade(float target, bool instant) {
  if (!instant) {
    fade_.Request(target);
    return;
  }
  fade_.Jump(target);
  Apply();
  (target > 0.5f ? FadedDown : FadedUp).Invoke();
}

void ScreenFadeEffect::OnUpdate() {
  // Share of a full fade in this frame: 0.03 s of 0.6 s is 0.05. A duration of zero finishes in
  // one step.
  const float rate = fadeDuration > 0.0f ? engine::Time::unscaledDeltaTime() / fadeDuration : 1.0f;
  // Read before Step, because the final step ends the movement and its value must still reach the
  // cells.
  const bool wasMoving = fade_.moving();
  const bool arrived = fade_.Step(rate);
  if (wasMoving) Apply();
  if (arrived) (fade_.target > 0.5f ? FadedDown : FadedUp).Invoke();
}

float ScreenFadeEffect::Turn(const Cell& cell) const {
  return pattern_.turn ? pattern_.turn(cell.place, cell.random) : 0.0f;
}

float ScreenFadeEffect::CellCoverage(int column, int row) const {
  const std::size_t index = static_cast<std::size_t>(row * kColumns + column);
  if (index >= cells_.size()) return 0.0f;
  return FadePattern::Coverage(Turn(cells_[index]), fade_.value, softness);
}

void ScreenFadeEffect::Apply() {
  const float progress = fade_.value;
  if (cellsRoot_) cellsRoot_->SetActive(progress > 0.0f);
  if (canvas_) canvas_->letterboxColor = glm::vec4(glm::vec3(color), color.a * progress);
  if (progress <= 0.0f) return;
  for (const Cell& cell : cells_) {
    if (!cell.rect) continue;
    // With softness 0.3, progress 0.5 puts the front at 0.65: turn 0.5 gives half size, turn 0.8
    // gives none.
    const float coverage = FadePattern::Coverage(Turn(cell), progress, softness);
    cell.rect->transform().localScale = glm::vec3(coverage, coverage, 1.0f);
  }
}

}  // namespace vorn::ui
