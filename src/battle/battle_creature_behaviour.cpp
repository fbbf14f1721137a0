/*
 * Runs one side's fighter through a battle. Setup loads its stats, builds its model and special
 * effect, and then lets the trinkets raise the numbers. From there OnUpdate charges the special,
 * while Attack and SpecialAttack pass their blows to the other creature's Damage, which shows the
 * number, lowers hp and raises the events. Both sides share the static SpecialAttackPlaying: a
 * special or a healing holds it for its whole length, and meanwhile neither side can charge or
 * start an attack.
 */
#include "battle/battle_creature_behaviour.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/transform.h"
#include "engine/game_object.h"
#include "battle/attack_particles.h"
#include "battle/battle_manager.h"
#include "battle/damage_popoff.h"
#include "battle/special_attack_particle_library.h"
#include "battle/type_balance_info.h"
#include "core/object_pool.h"
#include "core/progression/dragon.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "economy/trinket_manager.h"
#include "core/tutorial_link.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_on_load.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/audio/audio_manager.h"

namespace brimvale {

bool BattleCreatureBehaviour::SpecialAttackPlaying = false;

namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kSpecialRed{0.94f, 0.2f, 0.16f, 1.0f};

// Modifiers are fractions added to 1 by the callers, so 0.2 means a fifth more, and the 0 returned
// without a manager changes nothing.
float Stat(TrinketModifier modifier) {
  const TrinketManager* trinkets = TrinketManager::Instance();
  return trinkets ? trinkets->CheckStat(modifier) : 0.0f;
}

TrinketModifier PowerModifierOf(ElementType element) {
  switch (element) {
    case ElementType::Grass: return TrinketModifier::GrassPower;
    case ElementType::Water: return TrinketModifier::WaterPower;
    case ElementType::Fire: return TrinketModifier::FirePower;
    case ElementType::Wind: return TrinketModifier::WindPower;
  }
  // Reached only by a value outside the four elements; the function still has to return something.
  return TrinketModifier::GrassPower;
}

// Without a manager no battle counts as active, so creatures neither charge nor attack.
bool BattleIsActive() {
  const BattleManager* manager = BattleManager::Instance();
  return manager && manager->BattleActive();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// A whole number of degrees in [from, to), as a direction in the screen's plane.
glm::vec3 RandomSideways(int from, int to) {
  const float a = glm::radians(static_cast<float>(engine::Random::Range(from, to)));
  return {-std::cos(a), std::sin(a), 0.0f};
}

}  // namespace

// For a creature known by its ID and type, with all its figures taken from the progression data,
// which must exist by now. The stats are assigned afresh before FinishSetup multiplies them in
// place, so trinket bonuses do not pile up from one line-up member to the next.
void BattleCreatureBehaviour::Setup(const BasicCreatureInfo& info) {
  const ProgressionData& progression = *ProgressionData::Instance();
  creatureID = info.ID();
  const CreatureInfo& kind = progression.GetObjectForLevel(creatureID, info.Type);
  hp = progression.GetHPForID(info.Type, creatureID);
  spdMod = progression.GetSpeedForID(info.Type, creatureID);
  atkMod = progression.GetAttackForID(info.Type, creatureID);
  defenceType = info.Type;
  displayName = progression.GetShownName(creatureID, info.Type);
  SetUpModel(creatureID, info.Type, false);
  SetUpSpecial(kind.SpecialAttack, info.Type, DragonHelper::GetSpecialDamage(kind.SpecialAttack),
               DragonHelper::GetSpecialChargeRate(kind.SpecialAttack));
  FinishSetup(info.Type);
  if (attackParticles) attackParticles->UpdateParticleColour(DragonHelper::GetColorForElement(info.Type).ToVec4());
  if (anim) anim->SetBool("Dead", false);
  // A full timer means an empty charge: each creature starts its special from nothing.
  specialAttackTimer = specialAttackRate;
}

// For a creature described by its own record, which brings its name and model template. Stats
// still come from the progression data, but the special's damage and rate come from the fixed
// table below.
void BattleCreatureBehaviour::Setup(const CreatureInfo& info) {
  const ProgressionData& progression = *ProgressionData::Instance();
  creatureID = info.ID;
  hp = progression.GetHPForID(info.Type, creatureID);
  spdMod = progression.GetSpeedForID(info.Type, creatureID);
  atkMod = progression.GetAttackForID(info.Type, creatureID);
  defenceType = info.Type;
  displayName = info.Name;
  spdlog::info("{} : {}", info.Name, hp);
  // The ID of -1 makes SetUpModel only remove the old model and play the spawn effect; the
  // template's model is put in afterwards. With an empty template the creature has no model and no
  // animator, which the rest of the class allows for.
  SetUpModel(-1, info.Type, true);
  if (!info.ModelTemplate.empty() && modelHolder) {
    if (engine::GameObject* built = engine::Resources::Instantiate(info.ModelTemplate, modelHolder.get())) {
      built->transform().localPosition = glm::vec3(0.0f);
      model = built;
      anim = built->GetComponentInChildren<engine::Animator>(true);
    }
  }
  // Creature data of this kind carries no special-attack record of the data file.
  static constexpr struct {
    float damage;
    float rate;
  } kFixed[] = {{30.0f, 4.0f}, {50.0f, 6.0f}, {75.0f, 8.0f}};
  // The attack type is used as the row number, so its value must stay between 0 and 2 for the
  // three rows.
  const auto& fixed = kFixed[static_cast<int>(info.SpecialAttack)];
  SetUpSpecial(info.SpecialAttack, info.Type, fixed.damage, fixed.rate);
  FinishSetup(info.Type);
  specialAttackTimer = specialAttackRate;
}

// Must run after SetUpSpecial, which overwrites specialAttackDamage and would wipe out the power
// bonus. maxHP is taken once hp has its bonus, so 200 HP with a MaxHP stat of 0.1 gives 220 for
// both, and a later Restore fills up to 220.
void BattleCreatureBehaviour::FinishSetup(ElementType element) {
  if (usesTrinkets) {
    hp *= 1.0f + Stat(TrinketModifier::MaxHP);
    spdMod *= 1.0f + Stat(TrinketModifier::AttackSpeed);
    specialAttackDamage *= 1.0f + Stat(PowerModifierOf(element));
  }
  maxHP = hp;
  SetActive(stunParticles, false);
}

void BattleCreatureBehaviour::SetUpModel(int id, ElementType element, bool atOrigin) {
  // The old model goes before any early return, so a failed or skipped build never leaves the
  // previous creature standing. The animator reference goes with it, as it pointed into that
  // model.
  if (model) engine::Destroy(model.get());
  model.reset();
  anim.reset();
  if (spawnParticles) spawnParticles->Play();
  if (id < 0 || !modelHolder) return;
  const std::string& path = ProgressionData::Instance()->GetModelFromID(id, element);
  // Built inactive and switched on only once placed and scaled, so the model is never active at
  // the template's own position.
  engine::GameObject* built = engine::Resources::InstantiateInactive(path, modelHolder.get());
  if (!built) return;
  built->transform().localPosition = glm::vec3(0.0f);
  built->transform().localScale = glm::vec3(1.0f);
  built->SetActive(true);
  if (auto* dragon = built->GetComponent<Dragon>()) dragon->SetUpPowerLevelParticles(id, element, false);
  model = built;
  anim = built->GetComponentInChildren<engine::Animator>(true);
}

void BattleCreatureBehaviour::SetUpSpecial(AttackType type, ElementType element, float damage, float rate) {
  if (specialParticles) engine::Destroy(&specialParticles->gameObject());
  specialParticles.reset();
  // This delay holds when there is no particle library; otherwise the record's own replaces it.
  specialAttackDelay = 0.3f;
  if (const SpecialAttackParticleLibrary* library = SpecialAttackParticleLibrary::Instance()) {
    const SpecialAttackParticles& record = library->Find(type, element);
    specialAttackDelay = record.damageDelay;
    // A record may have no effect, or its effect may fail to build. The special then has no
    // particles but still does its damage.
    if (record.effect)
      if (engine::GameObject* effect = record.effect(&gameObject())) {
        effect->SetActive(true);
        specialParticles = effect->GetComponent<BaseAttackParticles>();
      }
  }
  specialAttackDamage = damage;
  specialAttackRate = rate;
}

void BattleCreatureBehaviour::OnUpdate() {
  // The timer stops once it is at or below 0, so the charge stays ready until a special resets it.
  if (specialAttackTimer > 0.0f && BattleIsActive() && !SpecialAttackPlaying) {
    const float dt = engine::Time::deltaTime();
    specialAttackTimer -= dt;
    // The trinket takes off a further share of the same frame time. With a stat of 0.5 the timer
    // falls 1.5 times as fast, and a rate of 6 seconds is charged in 4.
    if (usesTrinkets) specialAttackTimer -= dt * Stat(TrinketModifier::SpecialChargeRate);
  }
}

// The common gate of both attacks: both creatures must have HP left, the battle must be active and
// no special or healing may be playing. Otherwise the attack is dropped, not queued.
bool BattleCreatureBehaviour::CanAct(const BattleCreatureBehaviour& target) const {
  return hp > 0.0f && target.hp > 0.0f && BattleIsActive() && !SpecialAttackPlaying;
}

void BattleCreatureBehaviour::PlaySound(const std::string& id, float volume) const {
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play(id, transform().position(), volume);
}

void BattleCreatureBehaviour::Attack(BattleCreatureBehaviour& target) {
  if (!CanAct(target)) return;
  if (attackParticles) attackParticles->PlayParticles(transform(), target.transform());
  if (anim) {
    // The swing plays at the attack speed. The special sets the animator back to 1, so its fixed
    // waits still match the animation.
    anim->speed = spdMod;
    anim->SetTrigger("Attack");
  }
  if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("BasicAttack", target.transform().position(), 0.45f);
  // Passing no type marks an automatic blow, which Damage leaves out of the type balance.
  target.Damage(AutomaticAttackDamage(), std::nullopt);
}

float BattleCreatureBehaviour::AutomaticAttackDamage() const {
  return usesTrinkets ? atkMod * (1.0f + Stat(TrinketModifier::AutoAttackPower)) : atkMod;
}

// The charge is not tested here; a caller that wants a full one asks SpecialAttackReady first.
void BattleCreatureBehaviour::SpecialAttack(BattleCreatureBehaviour& target) {
  if (!CanAct(target)) return;
  // Set before the routine starts, so a second call in the same frame is already refused by
  // CanAct.
  SpecialAttackPlaying = true;
  specialAttackTimer = specialAttackRate;
  StartRoutine(SpecialAttackSequence(&target));
}

// The close-up starts on the attacker. Particles that do not play at once follow at 1.25 seconds,
// the camera moves to the target at 1.5, the damage lands specialAttackDelay later and the flag is
// released one second after that: at 1.8 and 2.8 seconds with a delay of 0.3. The target is held
// as a Ref and tested again after the waits, because it may be destroyed during them.
engine::Routine BattleCreatureBehaviour::SpecialAttackSequence(engine::Ref<BattleCreatureBehaviour> target) {
  SetActive(creatureCamera, true);
  const bool playedAtOnce = specialParticles && specialParticles->playImmediately;
  if (playedAtOnce) specialParticles->PlayParticles(transform(), target->transform());
  if (anim) {
    anim->speed = 1.0f;
    anim->SetTrigger("SpecialAttack");
  }
  // Odd IDs sound as one kind, even IDs as the other.
  PlaySound(creatureID % 2 == 1 ? "DinoAttack" : "DragonAttack", 1.0f);
  co_await engine::WaitSeconds(1.25);
  if (!playedAtOnce && specialParticles && target) specialParticles->PlayParticles(transform(), target->transform());
  co_await engine::WaitSeconds(0.25);
  SetActive(creatureCamera, false);
  if (target) {
    SetActive(target->creatureCamera, true);
    if (auto* audio = vorn::ui::AudioManager::Instance())
      audio->Play(std::string(EnumToString(defenceType)) + "Attack", target->transform().position(), 1.0f);
  }
  co_await engine::WaitSeconds(specialAttackDelay);
  // Only three quarters of the damage scale with atkMod: 50 damage stays 50 at an atkMod of 1 and
  // becomes 87.5 at 2. The attacker's own defenceType is also the type of its attack.
  if (target) target->Damage(specialAttackDamage * (0.75f * atkMod + 0.25f), defenceType);
  co_await engine::WaitSeconds(1.0);
  if (target) SetActive(target->creatureCamera, false);
  // Released last, after the target's close-up, so no blow or charging cuts into the scene.
  SpecialAttackPlaying = false;
}

// Goes from world to screen to canvas coordinates. The offset is a direction, stretched by half
// the model's width, so a model of scale 2 moves the number one unit out. Without a camera or
// canvas the number starts at the canvas centre.
glm::vec3 BattleCreatureBehaviour::PopoffPosition(glm::vec3 offset) const {
  const engine::Camera* camera = engine::Camera::main();
  auto* canvasRect = damageTextCanvas ? damageTextCanvas->GetComponent<engine::ui::RectTransform>() : nullptr;
  const engine::ui::Canvas* canvas = canvasRect ? canvasRect->canvas() : nullptr;
  if (!camera || !canvas) return glm::vec3(0.0f);
  // Half the model's size out from its middle: just off its outline.
  const float scale = model ? 0.5f * std::abs(model->transform().lossyScale().x) : 0.5f;
  const glm::vec2 screen = camera->WorldToScreenPoint(transform().position() + scale * offset);
  const glm::vec2 point = canvas->ScreenToCanvas(screen);
  // The damage canvas fills the screen; its children are placed from its centre.
  return {point.x - engine::ui::Canvas::kReferenceResolution.x * 0.5f,
          point.y - engine::ui::Canvas::kReferenceResolution.y * 0.5f, 0.0f};
}

DamagePopoff* BattleCreatureBehaviour::TakePopoff(const char* poolId) const {
  auto* pool = vorn::general::ObjectPool::Instance();
  if (!pool || !damageTextCanvas) return nullptr;
  engine::GameObject* object = pool->GetFromPool(poolId);
  if (!object) return nullptr;
  object->SetParent(damageTextCanvas.get());
  object->SetActive(true);
  return object->GetComponent<DamagePopoff>();
}

void BattleCreatureBehaviour::Damage(float amount, std::optional<ElementType> type) {
  // Makes the callback that hands the number back once its display is over. It holds a Ref and
  // looks up the pool again, since either may be gone by then.
  auto repool = [](DamagePopoff* popoff) {
    engine::Ref<engine::GameObject> object(&popoff->gameObject());
    return [object] {
      if (auto* pool = vorn::general::ObjectPool::Instance(); pool && object) pool->ReturnToPool(object.get());
    };
  };
  if (type) {
    // A typed hit is a special. The creature's own balance table wins over the shared one, and the
    // multiplier is applied before the number is shown, so 40 damage at 1.5 shows and takes off
    // 60.
    const Effectiveness effect = EffectivenessOf(balanceInfo ? *balanceInfo : TypeBalanceInfo::Shared(), defenceType, *type);
    amount *= effect.multiplier;
    if (DamagePopoff* popoff = TakePopoff(kDamageTextPool)) {
      popoff->transform().localPosition = PopoffPosition(glm::vec3(0.0f));
      popoff->UpdateDisplay(amount, 0.75f, kSpecialRed, effect.word, {0.0f, 1.0f, 0.0f}, repool(popoff), 4.0f);
    }
  } else if (DamagePopoff* popoff = TakePopoff(kDamageTextPool)) {
    const glm::vec3 direction = RandomSideways(70, 110);
    popoff->transform().localPosition = PopoffPosition(direction);
    popoff->UpdateDisplay(amount, 0.6f, kWhite, direction, repool(popoff), 1.0f);
  }
  // Tested before hp is lowered, so the blow that fells the creature still plays its hit, while
  // one already down does not react.
  if (anim && hp > 0.0f) anim->SetTrigger("Hit");
  hp -= amount;
  // hp is not clamped, so listeners can receive a negative value. On the felling blow they hear
  // OnDamage before OnFaint.
  OnDamage.Invoke(hp);
  if (hp <= 0.0f) {
    OnFaint.Invoke();
    SetActive(stunParticles, true);
    if (anim) anim->SetBool("Dead", true);
  }
}

void BattleCreatureBehaviour::Restore() {
  hp = maxHP;
  // OnDamage is raised for healing too, so that whoever shows the HP follows it upwards.
  OnDamage.Invoke(hp);
}

void BattleCreatureBehaviour::ApplyConsumable(Consumable toUse) {
  switch (toUse) {
    case Consumable::Potion:
      // The routine only shows the healing; hp is filled by Restore in this same call, without
      // waiting for the three seconds.
      StartRoutine(HealingSequence());
      Restore();
      break;
    case Consumable::HPBoost:
      // Raises the ceiling and then fills up to it: a creature at 30 of 100 ends at 200 of 200.
      maxHP *= 2.0f;
      Restore();
      break;
    case Consumable::SpecialBoost:
      specialAttackRate *= 0.5f;
      break;
    case Consumable::AttackBoost:
      // Half the speed, as the item has always done: slower, not faster, blows.
      spdMod *= 0.5f;
      break;
  }
  // The potion has its healing; a boost still shows and sounds that it took.
  if (toUse != Consumable::Potion) {
    if (healParticles) healParticles->Play();
    PlaySound("LevelUpTrinket", 1.0f);
  }
}

// Holds the same flag as a special attack, so both sides pause for the three seconds. It must not
// start while a special plays, as whichever ends first would release the flag for both.
engine::Routine BattleCreatureBehaviour::HealingSequence() {
  SpecialAttackPlaying = true;
  SetActive(creatureCamera, true);
  if (healParticles) healParticles->Play();
  PlaySound("Heal", 1.0f);
  co_await engine::WaitSeconds(3.0);
  SetActive(creatureCamera, false);
  SpecialAttackPlaying = false;
}

}  // namespace brimvale

// Registers the reset with the engine, so a flag left set by a sequence that was cut short does
// not block attacks after the statics are reset.
ENGINE_STATIC_RESET("BattleCreatureBehaviour", brimvale::BattleCreatureBehaviour::ResetStatics)
