/*
 * Adds sounds and small animations to a battle without steering it. OnStart subscribes to the
 * manager's countdown and unpause events and to each creature's faint, and the handlers play a
 * sound, with a Pop or Fade routine where something should move or lose colour. OnUpdate watches
 * two states, the continue screen and the special attack's charge, and compares them with the last
 * frame to catch the moment they begin.
 */
#include "battle/screens/battle_feel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_creature_behaviour.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "engine/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "ui/audio/sound_cue.h"

namespace brimvale {

namespace {
constexpr float kPopTime = 0.3f;
constexpr float kPopFrom = 1.8f;
constexpr float kFadeTime = 0.6f;
// Multiplied into each sprite's colour: white ends as this grey, and a sprite at half alpha ends
// at 0.425.
constexpr glm::vec4 kFainted{0.55f, 0.55f, 0.62f, 0.85f};
}  // namespace

void BattleFeel::OnStart() {
  if (!manager) return;
  subscriptions_.push_back(manager->OnCountdown.Connect([this](const std::string& text) {
    SoundCue::Play(text == "FIGHT!" ? "MessageShow" : "TallyTick");
    if (manager && manager->battleCountdown)
      StartRoutine(Pop(engine::Ref<engine::GameObject>(&manager->battleCountdown->gameObject())));
  }));
  subscriptions_.push_back(manager->OnUnpause.Connect([] { SoundCue::Play("Spawn"); }));
  for (BattlerBehaviour* side : {manager->player.get(), manager->ai.get()}) {
    // A side that has no creature yet when this runs gets no faint effects.
    if (!side || !side->Creature()) continue;
    BattleCreatureBehaviour* creature = side->Creature();
    subscriptions_.push_back(creature->OnFaint.Connect([this, creature] {
      SoundCue::Play("Fizzle", creature->transform().position(), 1.0f);
      // The model is read when the faint happens, so the creature now fighting is faded and not
      // the one present at the start.
      StartRoutine(Fade(creature->model));
    }));
  }
}

void BattleFeel::OnUpdate() {
  if (!manager) return;
  const bool continueShown = manager->continueScreen && manager->continueScreen->activeSelf();
  if (continueShown && !continueShown_) SoundCue::Play("MessageShow");
  // Remembered every frame, so the sound plays once per showing and again after the screen has
  // been hidden.
  continueShown_ = continueShown;
  const BattleCreatureBehaviour* mine = player ? player->Creature() : nullptr;
  // An inactive battle counts as not ready, so a special still charged sounds again when the
  // battle becomes active.
  const bool ready = mine && mine->SpecialAttackReady() && manager->BattleActive();
  if (ready && !specialReady_) SoundCue::Play("CollectTrinket");
  specialReady_ = ready;
}

// Shrinks from large to its size with a small overshoot, so each number lands.
engine::Routine BattleFeel::Pop(engine::Ref<engine::GameObject> target) {
  for (float t = 0.0f; t < kPopTime; t += engine::Time::deltaTime()) {
    if (!target) co_return;
    const float k = t / kPopTime;
    // Starts at 1.8, is about 1.08 halfway, dips to about 0.97 at three quarters and returns to 1.
    const float settle = 1.0f + (kPopFrom - 1.0f) * (1.0f - k) * (1.0f - k) - 0.12f * std::sin(k * 3.14159f);
    target->transform().localScale = glm::vec3(std::max(0.1f, settle));
    co_await engine::NextFrame{};
  }
  if (target) target->transform().localScale = glm::vec3(1.0f);
}

// The fainted creature loses its colour while it slumps; the next one is a new model.
engine::Routine BattleFeel::Fade(engine::Ref<engine::GameObject> model) {
  if (!model) co_return;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  // Each sprite's starting colour is kept, so every step blends from it and the darkening does not
  // build up from frame to frame.
  std::vector<glm::vec4> from;
  for (engine::SpriteRenderer* sprite : model->GetComponentsInChildren<engine::SpriteRenderer>()) {
    sprites.emplace_back(sprite);
    from.push_back(sprite->color);
  }
  for (float t = 0.0f; t <= kFadeTime; t += engine::Time::deltaTime()) {
    const float k = std::min(1.0f, t / kFadeTime);
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (sprites[i]) sprites[i]->color = from[i] + (from[i] * kFainted - from[i]) * k;
    co_await engine::NextFrame{};
  }
}

}  // namespace brimvale
