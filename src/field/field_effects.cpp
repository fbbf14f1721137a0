/*
 * Builds the field's particle bursts and the layered sprites worn by stronger creatures. Bursts
 * are pooled: PlayAt takes one, places and colours it and starts it, and a helper component
 * returns it when its particle system reports that it has stopped. The power-level effects are
 * registered as templates instead, and those tinted by element take their colour from the creature
 * model they are built under. Both routes get element colours from the same lookup.
 */
#include "field/field_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/progression/dragon_helper.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "field/creature_model.h"

namespace brimvale {

namespace {

// Sends a pooled burst back to its pool once it has stopped.
class FieldEffectRepool : public engine::Component {
 public:
  // Looks for the particle system once, at creation, so Burst must add the system before this
  // component. Without a pool the burst simply stays where it is.
  void OnCreate() override {
    if (auto* system = gameObject().GetComponent<engine::ParticleSystem>())
      stopped_ = system->stopped.Connect([this] {
        if (auto* pool = vorn::general::ObjectPool::Instance()) pool->ReturnToPool(&gameObject());
      });
  }

 private:
  engine::Subscription stopped_;
};

// Slow turn of an aura, on real time. It keeps its size, so that its art is drawn at that size.
class FieldEffectTurn : public engine::Component {
 public:
  float degreesPerSecond = 20.0f;
  // Sets the angle from the total time instead of adding small rotations, so no rounding error
  // builds up in the rotation. At 20 degrees per second a full turn takes 18 seconds; a negative
  // speed turns the other way.
  void OnUpdate() override {
    t_ += engine::Time::unscaledDeltaTime();
    transform().localRotation = glm::angleAxis(glm::radians(t_ * degreesPerSecond), glm::vec3(0.0f, 0.0f, 1.0f));
  }

 private:
  float t_ = 0.0f;
};

// Emits all its particles at time 0. It does not play when enabled, because PlayAt has to set the
// position and colour first.
engine::GameObject* Burst(engine::GameObject* parent, const char* name, int count, glm::vec2 speed,
                          glm::vec3 gravity) {
  engine::GameObject* object = engine::CreateGameObject(name, parent, false);
  auto& system = object->AddComponent<engine::ParticleSystem>();
  system.playOnEnable = false;
  system.duration = 0.6f;
  system.bursts = {{0.0f, count}};
  system.startSpeed = speed;
  system.startSize = {0.12f, 0.26f};
  system.startLifetime = {0.45f, 0.8f};
  system.gravity = gravity;
  system.shape = engine::EmissionShape::Circle;
  system.shapeRadius = 0.15f;
  // The cap equals the burst, so particles left from an earlier run would take the place of new
  // ones; PlayAt clears the system before playing for this reason.
  system.maxParticles = static_cast<std::size_t>(count);
  object->AddComponent<FieldEffectRepool>();
  return object;
}

// Searches upwards from the parent, so an effect may sit on a holder below the model. With no
// model above it, the element falls back to Grass.
ElementType ModelElement(engine::GameObject* parent) {
  const CreatureModel* model = parent ? parent->GetComponentInParent<CreatureModel>() : nullptr;
  return model ? model->element : ElementType::Grass;
}

// The aura's ring has 24 dashes.
constexpr float kAuraDashTurn = 15.0f;

// Returned inactive. With 24 equal dashes the ring looks the same after every 360 / 24 = 15
// degrees, which is the symmetry given to the sprite.
engine::GameObject* Aura(engine::GameObject* parent, const char* name, float size, const std::string& css,
                         float turn) {
  engine::GameObject* object = engine::CreateGameObject(name, parent, false);
  auto& sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite.sprite = "art/effects/aura.svg";
  sprite.size = glm::vec2(size);
  sprite.stylesheet = css;
  sprite.sortingOrder = FieldEffects::kBehindOrder;
  sprite.turnSymmetry = kAuraDashTurn;
  object->AddComponent<FieldEffectTurn>().degreesPerSecond = turn;
  return object;
}

engine::GameObject* Sparks(engine::GameObject* parent, const char* name, float size, const std::string& css) {
  engine::GameObject* object = engine::CreateGameObject(name, parent, false);
  auto& sprite = object->AddComponent<engine::SpriteRenderer>();
  sprite.sprite = "art/effects/sparks.svg";
  sprite.size = glm::vec2(size);
  sprite.stylesheet = css;
  sprite.sortingOrder = FieldEffects::kInFrontOrder;
  return object;
}

}  // namespace

glm::vec4 FieldEffects::ElementColour(ElementType element) {
  // Keeps values outside the colour table from indexing past its end; they come out white.
  if (static_cast<std::size_t>(element) >= DragonHelper::ElementColors.size()) return glm::vec4(1.0f);
  return DragonHelper::GetColorForElement(element).ToVec4();
}

// Drops alpha and clamps each channel, so every channel fits two hex digits: (1, 0.5, 0) becomes
// #FF8000, as 127.5 rounds to 128. The buffer holds exactly the 7 characters and the terminator.
std::string FieldEffects::CssColour(glm::vec4 colour) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(colour.r), channel(colour.g), channel(colour.b));
  return text;
}

// Clears the bursts and loops, so particles come from the steady rate alone. The rate times the
// longest lifetime, 1 second, bounds how many are alive; maxParticles should not be below that if
// the rate is to be kept.
void FieldEffects::MakeTwinkles(engine::ParticleSystem& system, float rate, float radius, glm::vec4 colour,
                                std::size_t maxParticles) {
  system.loop = true;
  system.bursts = {};
  system.rateOverTime = rate;
  system.shape = engine::EmissionShape::Circle;
  system.shapeRadius = radius;
  system.startSpeed = {0.05f, 0.25f};
  system.startSize = {0.05f, 0.11f};
  system.startLifetime = {0.5f, 1.0f};
  system.startColor = colour;
  system.maxParticles = maxParticles;
}

engine::GameObject* FieldEffects::BuildMergeParticles(engine::GameObject* parent) {
  return Burst(parent, kMergeParticles, 24, {1.2f, 2.6f}, glm::vec3(0.0f));
}

engine::GameObject* FieldEffects::BuildSellParticles(engine::GameObject* parent) {
  return Burst(parent, kSellParticles, 18, {0.8f, 1.8f}, glm::vec3(0.0f, -3.0f, 0.0f));
}

// The ids here are the ones PlayAt must be given.
std::vector<vorn::general::PoolableObject> FieldEffects::PoolEntries() {
  return {{kMergeParticles, BuildMergeParticles, 4}, {kSellParticles, BuildSellParticles, 2}};
}

// Also returns null when the pool yields no object or the object has no particle system. Otherwise
// the returned system already plays and belongs to the pool, so callers should not destroy it or
// keep it past its stop.
engine::ParticleSystem* FieldEffects::PlayAt(const std::string& poolId, glm::vec3 position, ElementType element) {
  auto* pool = vorn::general::ObjectPool::Instance();
  if (!pool) return nullptr;
  engine::GameObject* object = pool->GetFromPool(poolId);
  if (!object) return nullptr;
  object->transform().SetPosition(position);
  auto* system = object->GetComponent<engine::ParticleSystem>();
  if (!system) return nullptr;
  const glm::vec4 colour = ElementColour(element);
  // Takes only red, green and blue from the element and keeps the system's own alpha.
  system->startColor = glm::vec4(glm::vec3(colour), system->startColor.a);
  system->Clear();
  system->Play();
  return system;
}

// The lambdas work out their colours when an effect is built, not here, so registering needs
// neither a model nor loaded progression. The !important marks let these rules win over the
// colours in the artwork.
void FieldEffects::RegisterPowerLevelTemplates() {
  // Power 1: a soft glow in the element's colour and a few sparks.
  engine::Resources::RegisterTemplate(kPowerAura1, [](engine::GameObject* parent) {
    const std::string c = CssColour(ElementColour(ModelElement(parent)));
    return Aura(parent, "PowerAura1", 1.3f,
                ".glow{stop-color:" + c + " !important}.ring{stroke:" + c + " !important}", 12.0f);
  });
  engine::Resources::RegisterTemplate(kPowerSparkles1, [](engine::GameObject* parent) {
    const std::string c = CssColour(ElementColour(ModelElement(parent)));
    return Sparks(parent, "PowerSparkles1", 0.95f, ".spark{fill:#FFFFFF !important;stroke:" + c + " !important}");
  });
  // Power 2: a larger golden aura with a second ring, golden sparks, a crown and twinkles.
  engine::Resources::RegisterTemplate(kPowerAura2, [](engine::GameObject* parent) {
    const std::string c = CssColour(ElementColour(ModelElement(parent)));
    engine::GameObject* outer = Aura(parent, "PowerAura2", 1.6f,
                                     ".glow{stop-color:#FFD24A !important}.ring{stroke:#FFB21E !important}", -18.0f);
    // The inner ring is a child of the outer one, so their turns add up: 30 - 18 gives 12 degrees
    // per second on screen, against the outer ring's -18.
    engine::GameObject* inner = Aura(outer, "Inner", 1.1f,
                                     ".glow{stop-color:" + c + " !important}.ring{stroke:#FFF3B0 !important}", 30.0f);
    // Sets only the child's own flag; it stays hidden until the caller activates the outer object.
    inner->SetActive(true);
    return outer;
  });
  engine::Resources::RegisterTemplate(kPowerSparkles2, [](engine::GameObject* parent) {
    engine::GameObject* sparks =
        Sparks(parent, "PowerSparkles2", 1.2f, ".spark{fill:#FFF6C8 !important;stroke:#F5B93A !important}");
    engine::GameObject* crown = engine::CreateGameObject("Crown", sparks);
    crown->transform().localPosition = {0.0f, 0.5f, 0.0f};
    auto& crownSprite = crown->AddComponent<engine::SpriteRenderer>();
    crownSprite.sprite = "art/effects/crown.svg";
    crownSprite.size = {0.42f, 0.32f};
    // One above the sparks, so that the crown is drawn over them.
    crownSprite.sortingOrder = kInFrontOrder + 1;
    engine::GameObject* twinkleObject = engine::CreateGameObject("Twinkles", sparks, false);
    // Configured while inactive, so the settings are in place before it is enabled. At 5 per
    // second and at most 1 second of life, about 5 are alive, below the cap of 8.
    MakeTwinkles(twinkleObject->AddComponent<engine::ParticleSystem>(), 5.0f, 0.45f, {1.0f, 0.9f, 0.5f, 1.0f}, 8);
    twinkleObject->SetActive(true);
    return sparks;
  });
}

}  // namespace brimvale
