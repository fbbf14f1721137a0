#pragma once

#include <functional>

namespace engine {

// Decides, frame by frame, whether the window draws. The game steps on regardless: game time,
// income, timers and saving never wait for a frame to be drawn. The rules:
//  - a frame that would look the same as the last one drawn is neither drawn nor presented;
//  - while the player has touched the game in the last `quietAfter` seconds, every frame that
//    changes is drawn;
//  - after that, continuous motion (idle bobs, glows) is drawn at the ambient rate, but a change
//    that breaks a still screen (a counter ticking, a tween starting) is drawn at once;
//  - an unfocused window draws at the low rate;
//  - a hidden or minimised window draws nothing;
//  - a frame asked for (the first, after a restore, an expose, a resize) is drawn whatever it shows.
// The clock is handed in, so tests step it by hand.
class FramePacer {
 public:
  struct Settings {
    // The field's glows turn all the time; drawn by a CPU (no GPU, or SDL's software renderer)
    // a frame of a full field costs 25-30 ms, so a window left alone draws them three times a
    // second: about 7 % of a core, where four would cost 11 %.
    double quietAfter = 4.0;            // seconds without input before motion slows to the ambient rate
    double ambientInterval = 1.0 / 3.0;  // seconds between frames of ambient motion
    double unfocusedInterval = 0.5;
  };
  enum class Visibility { Focused, Unfocused, Hidden };
  enum class Pace { Active, Ambient, Unfocused, Hidden };

  explicit FramePacer(std::function<double()> now) : FramePacer(std::move(now), Settings{}) {}
  FramePacer(std::function<double()> now, Settings settings);

  void NoteInput();
  void SetVisibility(Visibility visibility);
  // The next frame is drawn even when it looks like the last one.
  void RequestFrame() { frameRequested_ = true; }

  // Whether this frame could be drawn at all, before anyone builds it to compare.
  bool MayDraw() const;
  // Given whether the built frame differs from the last one drawn: draw it now?
  bool ShouldDraw(bool changed);

  Pace pace() const;
  static const char* Name(Pace pace);
  const Settings& settings() const { return settings_; }

 private:
  double Interval(Pace pace) const;

  std::function<double()> now_;
  Settings settings_;
  Visibility visibility_ = Visibility::Focused;
  double lastInput_;
  double lastDraw_ = -1e9;
  bool frameRequested_ = true;  // the first frame
  bool still_ = false;          // the last frame built looked like the last one drawn
};

}  // namespace engine
