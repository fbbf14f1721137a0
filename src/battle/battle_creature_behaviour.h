#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/progression/basic_creature_info.h"
#include "core/progression/creature_info.h"
#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace brimvale {

class BaseAttackParticles;
class TypeBalanceInfo;

// The creature fighting for one side: its HP, its automatic and special attacks, the hits it
// takes and the consumables it drinks. Set up again for each member of a line-up.
class BattleCreatureBehaviour : public engine::Component {
 public:
  // True while a special attack or a healing plays: nobody attacks, charges or drinks then.
  static bool SpecialAttackPlaying;
  static void ResetStatics() { SpecialAttackPlaying = false; }

  engine::Event<float> OnDamage;
  engine::Event<> OnFaint;

  float hp = 0.0f;
  float maxHP = 0.0f;
  float atkMod = 0.0f;
  float spdMod = 1.0f;
  ElementType defenceType = ElementType::Grass;
  float specialAttackDamage = 50.0f;
  float specialAttackRate = 6.0f;
  float specialAttackTimer = 6.0f;
  float specialAttackDelay = 0.3f;
  int creatureID = 0;
  bool usesTrinkets = false;
  std::string displayName;

  // Presentation, all optional.
  engine::Ref<engine::GameObject> modelHolder;
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ParticleSystem> spawnParticles;
  engine::Ref<engine::GameObject> stunParticles;
  engine::Ref<engine::ParticleSystem> healParticles;
  engine::Ref<BaseAttackParticles> attackParticles;
  engine::Ref<BaseAttackParticles> specialParticles;
  // Switched on while this creature is in close-up (its special attack, its healing, a hit).
  engine::Ref<engine::GameObject> creatureCamera;
  // Where the pooled damage numbers go (a canvas object).
  engine::Ref<engine::GameObject> damageTextCanvas;
  const TypeBalanceInfo* balanceInfo = nullptr;

  float HP() const { return hp; }
  float MaxHP() const { return maxHP; }
  float AttackRate() const { return spdMod; }
  float SpecialAttackCharge() const { return 1.0f - specialAttackTimer / specialAttackRate; }
  bool SpecialAttackReady() const { return specialAttackTimer <= 0.0f; }

  void Setup(const BasicCreatureInfo& info);
  void Setup(const CreatureInfo& info);
  void Attack(BattleCreatureBehaviour& target);
  // What one automatic blow takes off the target's HP.
  float AutomaticAttackDamage() const;
  void SpecialAttack(BattleCreatureBehaviour& target);
  virtual void Damage(float amount, std::optional<ElementType> type);
  void Restore();
  // Applies the item's effect; the caller has already taken it from the player's stock.
  void ApplyConsumable(Consumable toUse);

  void OnUpdate() override;

  static constexpr const char* kDamageTextPool = "DamageText";

 protected:
  // Where a number shown over this creature starts, in its canvas.
  glm::vec3 PopoffPosition(glm::vec3 offset) const;
  // A pooled number under the damage canvas; null without a pool or canvas.
  class DamagePopoff* TakePopoff(const char* poolId) const;
  void PlaySound(const std::string& id, float volume) const;

 private:
  void SetUpModel(int id, ElementType element, bool atOrigin);
  void SetUpSpecial(AttackType type, ElementType element, float damage, float rate);
  // The trinkets' share (on the player's creature) and full HP.
  void FinishSetup(ElementType element);
  bool CanAct(const BattleCreatureBehaviour& target) const;
  engine::Routine SpecialAttackSequence(engine::Ref<BattleCreatureBehaviour> target);
  engine::Routine HealingSequence();
};

}  // namespace brimvale
