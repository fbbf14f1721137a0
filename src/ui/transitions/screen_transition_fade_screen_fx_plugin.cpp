/*
 * Runs covers and reveals through a fade effect, with a pattern drawn at random from a list. The
 * chosen index is a file-level variable, so all instances share it and it outlives a scene. A
 * start method assigns the pattern and, unless the fade is instant, registers the callback before
 * it starts the fade.
 */
#include "ui/transitions/screen_transition_fade_screen_fx_plugin.h"

#include "core/set_timer.h"
#include "engine/random.h"
#include "engine/run_on_load.h"
#include "ui/transitions/screen_fade_effect.h"

namespace vorn::ui {

namespace {
int g_lastSelectedFadeIndex = -1;
}  // namespace

int ScreenTransitionFadeScreenFXPlugin::LastSelectedFadeIndex() { return g_lastSelectedFadeIndex; }
void ScreenTransitionFadeScreenFXPlugin::SetLastSelectedFadeIndex(int index) { g_lastSelectedFadeIndex = index; }

void ScreenTransitionFadeScreenFXPlugin::OnCreate() {
  if (!fadePostProcess) return;
  // FadedUp means the screen is clear again, so it completes the Out direction; FadedDown
  // completes In.
  fadedUp_ = fadePostProcess->FadedUp.Connect([this] { OnScreenTransitionComplete(TransitionDirection::Out); });
  fadedDown_ = fadePostProcess->FadedDown.Connect([this] { OnScreenTransitionComplete(TransitionDirection::In); });
}

void ScreenTransitionFadeScreenFXPlugin::StartTransitionIn(bool instant, Callback onComplete) {
  if (!fadePostProcess) return;
  // The effect of a freshly loaded scene still has its own pattern: give it the chosen one.
  if (g_lastSelectedFadeIndex == -1)
    PickPattern();
  else
    AssignPattern(g_lastSelectedFadeIndex);
  // The callback is moved away only for a timed fade, so the instant path below still holds it.
  if (!instant) listeners_.Add(fadePostProcess->FadedDown, std::move(onComplete));
  fadePostProcess->FadeDown(instant);
  if (instant && onComplete) onComplete();
}

void ScreenTransitionFadeScreenFXPlugin::StartTransitionOut(bool instant, Callback onComplete) {
  if (!fadePostProcess) return;
  if (g_lastSelectedFadeIndex == -1) PickPattern();
  AssignPattern(g_lastSelectedFadeIndex);
  if (!instant) {
    engine::Ref<ScreenTransitionFadeScreenFXPlugin> self(this);
    listeners_.Add(fadePostProcess->FadedUp, [self, onComplete = std::move(onComplete)] {
      // The timer may fire after this component is gone, so the plugin is held as a Ref and
      // tested, while onComplete runs either way.
      vorn::general::SetTimer::StartTimer(kRevealCallbackDelay, [self, onComplete] {
        if (onComplete) onComplete();
        // Drawn only after the reveal, which needed the old pattern; the next cover then uses this
        // new index.
        if (self) self->PickPattern();
      });
    });
  }
  fadePostProcess->FadeUp(instant);
  if (instant && onComplete) onComplete();
}

void ScreenTransitionFadeScreenFXPlugin::PickPattern() {
  if (fadeEffects.empty()) return;
  AssignPattern(engine::Random::Range(0, static_cast<int>(fadeEffects.size())));
}

void ScreenTransitionFadeScreenFXPlugin::AssignPattern(int index) {
  // An index out of range, such as the unset -1, keeps the current selection and pattern.
  if (index < 0 || index >= static_cast<int>(fadeEffects.size())) return;
  g_lastSelectedFadeIndex = index;
  if (fadePostProcess) fadePostProcess->AssignPattern(fadeEffects[static_cast<std::size_t>(index)]);
}

}  // namespace vorn::ui

ENGINE_STATIC_RESET("ScreenTransitionFadeScreenFXPlugin", [] { vorn::ui::g_lastSelectedFadeIndex = -1; })
