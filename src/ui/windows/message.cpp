/*
 * Runs a toast's countdown, from full opacity through the fade to the callback that hands it back.
 */
#include "ui/windows/message.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace brimvale {

namespace {
// The last quarter of the display time is the fade.
constexpr float kFadeShare = 0.25f;
}  // namespace

void Message::DisplayMessage(const std::string& message, float displayTime, std::function<void()> callbackAction) {
  gameObject().SetActive(true);
  if (Group) Group->alpha = 1.0f;
  if (Display) Display->text = message;
  time = displayTime;
  t = displayTime;
  callback = std::move(callbackAction);
}

void Message::OnUpdate() {
  // The object is not deactivated here; MessageHandler's callback does that.
  if (t < 0.0f) {
    if (callback) callback();
    return;
  }
  // A two-second toast fades over its last 0.5 seconds, so alpha is 0.5 at t = 0.25. A zero time
  // skips the division, because t < fadeTime is false.
  const float fadeTime = time * kFadeShare;
  if (t < fadeTime && Group) Group->alpha = std::clamp(t / fadeTime, 0.0f, 1.0f);
  t -= engine::Time::deltaTime();
}

}  // namespace brimvale
