/*
 * Turns the time since the last input, the window's visibility and a few flags into a yes or no
 * for each frame. MayDraw changes nothing, so it can be asked before a frame is built; ShouldDraw
 * is asked afterwards with the result of the comparison, and it alone records a draw and uses up a
 * frame request. Both read the same injected clock through pace().
 */
#include "engine/frame_pacer.h"

namespace engine {

FramePacer::FramePacer(std::function<double()> now, Settings settings)
    : now_(std::move(now)), settings_(settings), lastInput_(now_()) {}

void FramePacer::NoteInput() { lastInput_ = now_(); }

void FramePacer::SetVisibility(Visibility visibility) {
  if (visibility_ == Visibility::Hidden && visibility != Visibility::Hidden) frameRequested_ = true;
  visibility_ = visibility;
}

FramePacer::Pace FramePacer::pace() const {
  switch (visibility_) {
    case Visibility::Hidden: return Pace::Hidden;
    case Visibility::Unfocused: return Pace::Unfocused;
    case Visibility::Focused: break;
  }
  return now_() - lastInput_ < settings_.quietAfter ? Pace::Active : Pace::Ambient;
}

const char* FramePacer::Name(Pace pace) {
  switch (pace) {
    case Pace::Active: return "active";
    case Pace::Ambient: return "ambient";
    case Pace::Unfocused: return "unfocused";
    case Pace::Hidden: return "hidden";
  }
  return "?";
}

double FramePacer::Interval(Pace pace) const {
  switch (pace) {
    case Pace::Active: return 0.0;
    case Pace::Ambient: return settings_.ambientInterval;
    case Pace::Unfocused: return settings_.unfocusedInterval;
    case Pace::Hidden: break;
  }
  return 1e18;
}

// A still screen must be looked at every frame, or the first change after it would wait.
bool FramePacer::MayDraw() const {
  const Pace p = pace();
  if (p == Pace::Hidden) return false;
  if (frameRequested_ || still_) return true;
  return now_() - lastDraw_ >= Interval(p) - 1e-6;
}

bool FramePacer::ShouldDraw(bool changed) {
  const Pace p = pace();
  if (p == Pace::Hidden) return false;
  const double now = now_();
  bool draw = frameRequested_;
  // The slack of 1e-6 lets a frame that is due at 0.5 s but measured at 0.4999995 s through.
  if (!draw && changed) draw = still_ || now - lastDraw_ >= Interval(p) - 1e-6;
  // A changed frame held back by the interval leaves this false, so later changes wait for the
  // interval too.
  still_ = !changed && !draw;
  if (draw) {
    lastDraw_ = now;
    frameRequested_ = false;
    still_ = false;
  }
  return draw;
}

}  // namespace engine
