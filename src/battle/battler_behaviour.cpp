/*
 * Runs one side of a battle: a list of creatures that appear one after another through a single
 * creature object, with their labels and attack timing. When the creature faints,
 * CheckForNextDragon either ends the battle for the opponent or pauses the match and waits for the
 * unpause event to bring in the next one. The player's side adds a consumable cooldown and a
 * special attack button, the computer's a row of eggs and a chance-based special attack.
 * Initialise must come first, as it fills the list and subscribes to the creature.
 */
#include "battle/battler_behaviour.h"

#include <cmath>

#include "engine/transform.h"
#include "engine/game_object.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/battle_manager.h"
#include "core/progression/dragon_helper.h"
#include "core/progression/progression_data.h"
#include "core/timer.h"
#include "economy/consumable_manager.h"
#include "core/tutorial_banner_scope.h"
#include "core/tutorial_link.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/tutorial_manager.h"

namespace brimvale {

namespace {

void SetIcon(const engine::Ref<engine::ui::Image>& image, ElementType element) {
  // An element outside the icon table leaves the image as it was instead of reading past the
  // table's end.
  if (image && static_cast<std::size_t>(element) < DragonHelper::TypeIconsPlain.size())
    image->sprite = DragonHelper::GetBasicIconForElement(element);
}

int Ceiling(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace

// ---- the shared side ----

void BattlerBehaviour::ListenToCreature() {
  // One subscription serves the whole team, because each new member is set up in this same
  // creature object.
  damageSubscription_ = creature->OnDamage.Connect([this](float hp) { UpdateHPUI(hp); });
  faintSubscription_ = creature->OnFaint.Connect([this] { CheckForNextDragon(); });
}

void BattlerBehaviour::Initialise(const BasicCreatureInfo& toUse) {
  battlerIndex = 0;
  battlerCreatures = {toUse};
  UpdateDragon();
  ListenToCreature();
}

void BattlerBehaviour::Initialise(const Tamer& tamer) {
  battlerIndex = 0;
  battlerCreatures = tamer.Dragons;
  UpdateDragon();
  ListenToCreature();
}

void BattlerBehaviour::Initialise(const CreatureInfo& toUse) {
  battlerIndex = 0;
  battlerCreatures = {BasicCreatureInfo(toUse)};
  // Sets the creature up from the full description passed in, so UpdateDragon is not used here.
  // The one-entry list is still needed, as CheckForNextDragon compares the index with its size.
  creature->Setup(toUse);
  ListenToCreature();
  UpdateHPUI(creature->maxHP);
  if (nameLabel) nameLabel->text = toUse.Name;
  SetIcon(elementIcon, toUse.Type);
}

void BattlerBehaviour::ShowCreatureLabels() {
  if (nameLabel) nameLabel->text = creature->displayName;
  SetIcon(elementIcon, creature->defenceType);
}

void BattlerBehaviour::UpdateDragon() {
  if (battlerIndex < static_cast<int>(battlerCreatures.size())) {
    creature->Setup(battlerCreatures[battlerIndex]);
    UpdateHPUI(creature->maxHP);
    ShowCreatureLabels();
  }
  // Ends the wait for the unpause event. Otherwise a later pause, caused by the other side's
  // faint, would set this side's creature up again.
  unpauseSubscription_ = {};
}

void BattlerBehaviour::Attack() {
  if (creature && opponent && opponent->creature) creature->Attack(*opponent->creature);
}

void BattlerBehaviour::SpecialAttack() {
  if (creature && opponent && opponent->creature) creature->SpecialAttack(*opponent->creature);
}

bool BattlerBehaviour::UseConsumable(Consumable type) {
  if (BattleCreatureBehaviour::SpecialAttackPlaying || !creature) return false;
  // A fainted creature would only waste the item.
  if (creature->hp <= 0.0f) return false;
  ConsumableManager* consumables = ConsumableManager::Instance();
  // Consuming comes after all the other checks because it takes the item from the player's stock.
  if (!consumables || !consumables->Consume(type)) return false;
  creature->ApplyConsumable(type);
  return true;
}

void BattlerBehaviour::UpdateHPUI(float hp) {
  if (!creature) return;
  // Rounds up, so a creature with 0.3 of 50 points left reads "1 / 50" and zero appears only when
  // nothing remains. Damage beyond zero is cut off at 0.
  if (hpLabel) hpLabel->text = std::to_string(Ceiling(std::max(0.0f, hp))) + " / " + std::to_string(Ceiling(creature->maxHP));
  if (hpBar) hpBar->SetFillAmount(creature->maxHP > 0.0f ? std::max(0.0f, hp) / creature->maxHP : 0.0f);
}

void BattlerBehaviour::CheckForNextDragon() {
  // The index moves on at the faint, before the next creature appears. In a team of three, the
  // first two faints give 1 and 2 and pause the match; the third gives 3, and the opponent wins.
  battlerIndex += 1;
  BattleManager* manager = BattleManager::Instance();
  if (battlerIndex >= static_cast<int>(battlerCreatures.size())) {
    if (manager) manager->EndBattle(opponent.get());
    return;
  }
  if (!manager) return;
  manager->PauseMatch();
  unpauseSubscription_ = manager->OnUnpause.Connect([this] { UpdateDragon(); });
}

void BattlerBehaviour::AutomaticAttackStep() {
  const BattleManager* manager = BattleManager::Instance();
  const bool active = manager && manager->BattleActive();
  // While the tutorial waits for the special attack the blow is held back, but the timer goes on
  // falling, so it lands as soon as that step is over.
  if (attackTimer < 0.0f && active && !TutorialLink::IsCurrentStep("SpecialAttack")) {
    Attack();
    // The wait is at least 1 on the timer, plus a random part. The creature's speed scales how
    // fast it falls: at a speed of 2, a wait of 1 lasts half a second.
    attackTimer = 1.0f + engine::Random::Range(0.0f, attackTimerVariance);
  }
  // Runs during the countdown too, so the first blow lands as the fight begins.
  attackTimer -= engine::Time::deltaTime() * (creature ? creature->spdMod : 1.0f);
}

void BattlerBehaviour::OnUpdate() { AutomaticAttackStep(); }

// ---- the player ----

bool PlayerBattlerBehaviour::ConsumableCoolingDown() const { return potionTimer && potionTimer->running; }

bool PlayerBattlerBehaviour::UseConsumable(Consumable type) {
  // Tested before the base method, which would already use up an item. The cooldown starts only
  // after an item was really applied, and without a timer there is none.
  if (ConsumableCoolingDown()) return false;
  if (!BattlerBehaviour::UseConsumable(type)) return false;
  if (potionTimer) potionTimer->StartTimer(consumableCooldown, {}, {});
  return true;
}

void PlayerBattlerBehaviour::Initialise(const BasicCreatureInfo& toUse) {
  BattlerBehaviour::Initialise(toUse);
  ShowSpecialAttack();
}

void PlayerBattlerBehaviour::UpdateDragon() {
  BattlerBehaviour::UpdateDragon();
  // After the last member no creature is left to describe, so the special attack's label keeps its
  // text.
  if (battlerIndex < static_cast<int>(battlerCreatures.size())) ShowSpecialAttack();
}

void PlayerBattlerBehaviour::ShowSpecialAttack() {
  if (!creature || !ProgressionData::Instance()) return;
  const CreatureInfo& kind = ProgressionData::Instance()->GetObjectForLevel(creature->creatureID, creature->defenceType);
  if (specialAttackLabel) specialAttackLabel->text = kind.SpecialAttackName;
  SetIcon(specialAttackElementIcon, creature->defenceType);
}

void PlayerBattlerBehaviour::Attack() {
  const BattleCreatureBehaviour* target = opponent ? opponent->Creature() : nullptr;
  // During this tutorial step a blow that would finish the target is withheld: with 8 points left
  // and a damage of 10 nothing happens, so an automatic attack cannot end the fight early.
  if (creature && target && TutorialLink::IsCurrentStep("BattleStart") &&
      target->hp <= creature->AutomaticAttackDamage())
    return;
  BattlerBehaviour::Attack();
}

void PlayerBattlerBehaviour::FireSpecialAttack() {
  // Read before attacking, because the playing flag is shared by both sides. If the opponent's
  // special attack is already running, the flag alone would wrongly complete the tutorial step.
  const bool couldFire = creature && creature->SpecialAttackReady() && !BattleCreatureBehaviour::SpecialAttackPlaying;
  SpecialAttack();
  if (couldFire && BattleCreatureBehaviour::SpecialAttackPlaying) TutorialLink::CompleteIfCurrent("SpecialAttack");
}

void PlayerBattlerBehaviour::OnUpdate() {
  AutomaticAttackStep();
  const BattleManager* manager = BattleManager::Instance();
  const bool active = manager && manager->BattleActive();
  // The cooldown stands still during the countdown and pauses, so waiting there does not bring the
  // next item closer.
  if (potionTimer) potionTimer->SetPaused(!active);
  if (!creature) return;
  if (specialAttackChargeBar) specialAttackChargeBar->SetFillAmount(std::clamp(creature->SpecialAttackCharge(), 0.0f, 1.0f));
  // A charged attack is not enough: the button also stays off until the battle is active.
  if (specialAttackButton) specialAttackButton->interactable = creature->SpecialAttackReady() && active;
  if (creature->SpecialAttackReady())
    if (auto* tutorial = TutorialManager::instance()) tutorial->TryTriggerNext("BattleStart");
}

// ---- the computer ----

void AIBattlerBehaviour::Initialise(const Tamer& tamer) {
  BattlerBehaviour::Initialise(tamer);
  // After the faint handler, so the eggs see the new index.
  eggSubscription_ = creature->OnFaint.Connect([this] { RefreshEggs(); });
  if (tamerNameLabel) tamerNameLabel->text = tamer.Name;
  teamEggs.clear();
  if (eggParent && eggTemplate) {
    for (const BasicCreatureInfo& member : battlerCreatures) {
      engine::ui::Image& egg = eggTemplate(eggParent.get(), member.Type);
      // Each new egg goes first, so the first member's egg ends up last in the row.
      egg.gameObject().SetAsFirstSibling();
      // Stored in team order, whatever the order on screen, so that index i here is member i of
      // the team.
      teamEggs.emplace_back(&egg);
    }
  }
  RefreshEggs();
}

void AIBattlerBehaviour::RefreshEggs() {
  for (int i = 0; i < static_cast<int>(teamEggs.size()); ++i) {
    if (!teamEggs[i]) continue;
    // Black marks beaten members, grey the current one and full colour those to come: with index 1
    // in a team of three the shades are 0, 0.55 and 1.
    const float shade = i < battlerIndex ? 0.0f : i == battlerIndex ? 0.55f : 1.0f;
    teamEggs[i]->color = glm::vec4(shade, shade, shade, 1.0f);
  }
}

void AIBattlerBehaviour::OnUpdate() {
  AutomaticAttackStep();
  if (!creature || !creature->SpecialAttackReady()) return;
  // Comes before the roll, so during this tutorial step the computer neither attacks nor changes
  // its timer.
  if (ArenaTutorialStepCurrent()) return;
  // One roll decides whether a ready special attack is used; a failed roll adds 0.25 to the
  // creature's special attack timer instead.
  if (engine::Random::Value() < specialChance) SpecialAttack();
  else creature->specialAttackTimer += 0.25f;
}

}  // namespace brimvale
