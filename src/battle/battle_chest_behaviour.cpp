/*
 * Pays out gold for each hit on the chest instead of taking HP, so neither OnDamage nor OnFaint is
 * raised from here. The hit's type changes only the sound and the look of the number, not the
 * amount.
 */
#include "battle/battle_chest_behaviour.h"

#include <cmath>

#include "engine/transform.h"
#include "engine/game_object.h"
#include "battle/damage_popoff.h"
#include "core/object_pool.h"
#include "economy/resource_manager.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"

namespace brimvale {

void BattleChestBehaviour::Damage(float amount, std::optional<ElementType> type) {
  // The type balance does not apply: a special attack pays for its full damage.
  const double gold = GoldPerSec * GoldMultiplier * amount * engine::Random::Range(0.75f, 1.25f);
  // With GoldPerSec 2, GoldMultiplier 10 and an amount of 5, the base is 100 and the hit pays
  // about 75 to 125.
  if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gold, gold, false);
  totalCollected += gold;
  if (GoldPopoffEffect) GoldPopoffEffect->Play();
  // Between 50 and 130 degrees the sine stays above 0.76, so the number always drifts mostly
  // upwards.
  const float a = glm::radians(static_cast<float>(engine::Random::Range(50, 130)));
  const glm::vec3 sideways{-std::cos(a), std::sin(a), 0.0f};
  PlaySound(type ? "CoinsHeavy" : "Coins", 1.0f);
  if (DamagePopoff* popoff = TakePopoff(kGoldPopoffPool)) {
    engine::Ref<engine::GameObject> object(&popoff->gameObject());
    popoff->transform().localPosition = PopoffPosition(sideways);
    popoff->UpdateDisplay("<sprite=0>" + ResourceManager::CurrencyToString(gold), 0.75f, glm::vec4(1.0f),
                          type ? glm::vec3(0.0f, 1.0f, 0.0f) : sideways,
                          [object] {
                            // The callback runs later, when the pool or the object may already be
                            // gone.
                            if (auto* pool = vorn::general::ObjectPool::Instance(); pool && object)
                              pool->ReturnToPool(object.get());
                          },
                          type ? 1.0f : 0.5f);
  }
  if (anim) anim->SetTrigger("Hit");
}

}  // namespace brimvale
