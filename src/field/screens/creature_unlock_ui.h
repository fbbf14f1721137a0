#pragma once

#include <array>
#include <string>

#include "core/shared_types.h"
#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
struct RoutineState;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace brimvale {

class UIPopup;

// Celebrates each new highest creature level of an element with a popup.
class CreatureUnlockUI : public engine::Component {
 public:
  static constexpr float kResubscribeDelay = 0.1f;

  engine::Ref<UIPopup> display;
  engine::Ref<engine::ui::Button> continueButton;
  engine::Ref<engine::GameObject> creatureParentObject;
  engine::Ref<engine::GameObject> eggParentObject;
  engine::Ref<engine::GameObject> unlockParticles;
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Text> descriptionLabel;
  engine::Ref<engine::ui::Text> dpsLabel;
  engine::Ref<engine::ui::Text> hpLabel;
  engine::Ref<engine::ui::Text> goldLabel;
  engine::Ref<engine::ui::Image> typeIcon;
  engine::Ref<engine::AudioSource> dragonAudio;
  engine::Ref<engine::AudioSource> tadaAudio;
  // Where the models are pictured on the canvas (world models do not draw inside a popup).
  engine::Ref<engine::ui::Image> creaturePortrait;
  engine::Ref<engine::ui::Image> eggPortrait;
  engine::AnimationCurve rotationSpeedCurve;
  engine::AnimationCurve scaleCurve;
  engine::Ref<engine::GameObject> creature;
  engine::Ref<engine::GameObject> egg;
  double currentMax = -1.0;  // -1: nothing recorded yet
  // The sounds the two sources were given for the popup's animation.
  std::string tadaSound;
  std::string dragonSound;
  glm::vec3 finalScale{1.0f};

  bool IsSubscribedToStatEvents() const { return isSubscribedToStatEvents; }
  void SubscribeToStatEvents();
  void UnsubscribeFromStatEvents();
  void OnCreatureUnlock(double level, ElementType type);

  void OnStart() override;
  void OnApplicationPause(bool paused) override;

  // The popup, hidden, under a canvas object.
  static CreatureUnlockUI& Build(engine::GameObject* canvas);

  // Shared with the sell popup: the kind's model under `parent` at local position zero,
  // pictured by `portrait` (null when the kind has no model).
  static engine::GameObject* ShowModel(engine::GameObject* parent, int id, ElementType type,
                                       const engine::Ref<engine::ui::Image>& portrait);
  // DPS, HP and gold cards in a row at height `y` of a panel.
  static void BuildStatCards(engine::GameObject* panel, float y, glm::vec2 cardSize, engine::Ref<engine::ui::Text>& dps,
                             engine::Ref<engine::ui::Text>& hp, engine::Ref<engine::ui::Text>& gold);
  static void ShowPortrait(const engine::Ref<engine::ui::Image>& portrait, engine::GameObject* model);
  // Damage per second, hit points (rounded, halves to even) and gold per second of a kind.
  static void WriteStats(int id, ElementType type, int level, const engine::Ref<engine::ui::Text>& dps,
                         const engine::Ref<engine::ui::Text>& hp, const engine::Ref<engine::ui::Text>& gold);

 private:
  engine::Routine PopIn();
  void PlaySound(const engine::Ref<engine::AudioSource>& source);

  bool isSubscribedToStatEvents = false;
  std::array<engine::Subscription, 4> statEvents;
  engine::Subscription popupClosed;
  engine::Subscription continueClick;
  std::shared_ptr<engine::RoutineState> popIn;
};

}  // namespace brimvale
