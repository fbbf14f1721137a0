/*
 * Builds the chest models shown in the chest window and plays their opening. RegisterTemplates
 * ties each model id to Build, which wires a glow, a body and an animator into one component.
 * After that OnUpdate waits for the open trigger on that animator, Reveal swaps the art once, and
 * later frames drive the glow from the time since the reveal.
 */
#include "economy/screens/chest_model.h"

#include <algorithm>
#include <cmath>

#include "economy/loot_box_manager.h"
#include "engine/animation/animator.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

namespace {
constexpr glm::vec2 kModelSize{420.0f, 420.0f};
constexpr glm::vec4 kGlowColour{1.0f, 0.85f, 0.4f, 0.9f};
constexpr float kGlowPulse = 0.06f;
constexpr float kGlowPulseSpeed = 3.0f;

// A quick swell and settle as the lid flies up.
engine::ProceduralMotion PopMotion() {
  // The curve scales the last vector, so the size part peaks at 0.22 after 0.08 s, dips to -0.35 *
  // 0.22 = -0.077 at 0.2 s and is back at zero by 0.34 s.
  return {ChestModel::kPopTrigger,
          engine::MotionDrive::OnTrigger,
          engine::AnimationCurve{{0.0f, 0.0f}, {0.08f, 1.0f}, {0.2f, -0.35f}, {0.34f, 0.0f}},
          {0.0f, 18.0f, 0.0f},
          0.0f,
          {0.22f, 0.22f, 0.0f}};
}
}  // namespace

void ChestModel::OnUpdate() {
  // The window speaks to the chest through its animator only; the trigger is ours to take.
  if (!open && animator && animator->IsTriggerSet(kOpenTrigger)) {
    animator->ResetTrigger(kOpenTrigger);
    Reveal();
  }
  if (!open || !glow) return;
  openTime += engine::Time::deltaTime();
  // Fades in over kGlowFadeSeconds: 0.175 s after the reveal the factor is 0.5 and the alpha 0.45,
  // and from 0.35 s on it holds at 0.9.
  glow->color.a = kGlowColour.a * std::clamp(openTime / kGlowFadeSeconds, 0.0f, 1.0f);
  // Swings between 0.94 and 1.06, one full swell about every 2.1 s.
  const float swell = 1.0f + kGlowPulse * std::sin(openTime * kGlowPulseSpeed);
  glow->transform().localScale = {swell, swell, 1.0f};
}

void ChestModel::Reveal() {
  open = true;
  openTime = 0.0f;
  if (body) body->sprite = openSprite;
  if (glow) {
    // Build leaves the glow at its full alpha, so it is zeroed before the object is switched on;
    // otherwise it could flash before the fade.
    glow->color.a = 0.0f;
    glow->gameObject().SetActive(true);
  }
  if (animator) animator->SetTrigger(kPopTrigger);
}

engine::GameObject* ChestModel::Build(engine::GameObject* parent, const std::string& id) {
  engine::GameObject* root = UiLook::MakeChild(parent, id, false);
  UiLook::AddRect(root, kModelSize);
  // Added before the body so that it is drawn behind it.
  auto& glow = UiLook::AddImage(root, "Glow", "art/effects/aura.svg", kModelSize * 1.45f, {0.0f, 10.0f});
  glow.color = kGlowColour;
  glow.gameObject().SetActive(false);
  auto& body = UiLook::AddImage(root, "Body", "art/chests/" + id + ".svg", kModelSize);
  body.preserveAspect = true;

  auto& model = root->AddComponent<ChestModel>();
  auto& animator = root->AddComponent<engine::Animator>();
  animator.ClearMotions();
  animator.AddMotion(PopMotion());
  model.closedSprite = body.sprite;
  model.openSprite = "art/chests/" + id + "_open.svg";
  model.body = &body;
  model.glow = &glow;
  model.animator = &animator;
  return root;
}

void ChestModel::RegisterTemplates() {
  for (const char* id : kModelIds) {
    const std::string name = id;
    engine::Resources::RegisterTemplate(LootBoxManager::kModelFolder + name,
                                        [name](engine::GameObject* parent) { return Build(parent, name); });
  }
}

}  // namespace brimvale
