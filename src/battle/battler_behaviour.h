#pragma once

#include <string>
#include <vector>

#include "battle/tamer.h"
#include "core/progression/basic_creature_info.h"
#include "core/progression/creature_info.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

class BattleCreatureBehaviour;
class Timer;

// One side of a battle: its line-up, the creature now fighting, its automatic attacks and the
// labels and bar that show its creature.
class BattlerBehaviour : public engine::Component {
 public:
  engine::Ref<BattleCreatureBehaviour> creature;
  engine::Ref<BattlerBehaviour> opponent;
  std::vector<BasicCreatureInfo> battlerCreatures;
  int battlerIndex = 0;
  float attackTimer = 0.5f;
  float attackTimerVariance = 0.25f;

  engine::Ref<engine::ui::Image> elementIcon;
  engine::Ref<engine::ui::Image> hpBar;
  engine::Ref<engine::ui::Text> hpLabel;
  engine::Ref<engine::ui::Text> nameLabel;

  virtual void Initialise(const BasicCreatureInfo& toUse);
  virtual void Initialise(const Tamer& tamer);
  virtual void Initialise(const CreatureInfo& toUse);
  // Brings in the line-up's creature at battlerIndex.
  virtual void UpdateDragon();

  virtual void Attack();
  void SpecialAttack();
  // Refused while a special attack plays, and when the player has none of the item. True when
  // the item was used.
  virtual bool UseConsumable(Consumable type);
  void UpdateHPUI(float hp);
  int GetBattlerIndex() const { return battlerIndex; }
  BattleCreatureBehaviour* Creature() const { return creature.get(); }
  // The next creature after a faint, or the end of the battle when none is left.
  void CheckForNextDragon();

  void OnUpdate() override;

 protected:
  // The automatic attacks: every battler that attacks runs this before its own step.
  void AutomaticAttackStep();
  void ListenToCreature();
  void ShowCreatureLabels();

  engine::Subscription damageSubscription_;
  engine::Subscription faintSubscription_;
  engine::Subscription unpauseSubscription_;
};

// The player's side: the special-attack button with its charge, name and element, and the
// wait between two consumables.
class PlayerBattlerBehaviour : public BattlerBehaviour {
 public:
  engine::Ref<engine::ui::Image> specialAttackChargeBar;
  engine::Ref<engine::ui::Button> specialAttackButton;
  engine::Ref<engine::ui::Text> specialAttackLabel;
  engine::Ref<engine::ui::Image> specialAttackElementIcon;
  // Started by every consumable used and standing still while the battle does; no second
  // consumable until it has run out, so boosts cannot be stacked in one breath.
  engine::Ref<Timer> potionTimer;
  float consumableCooldown = 8.0f;

  bool ConsumableCoolingDown() const;
  bool UseConsumable(Consumable type) override;
  void Initialise(const BasicCreatureInfo& toUse) override;
  void UpdateDragon() override;
  void OnUpdate() override;
  // While the first battle waits for the special to charge, no automatic blow finishes the
  // opponent: the lesson would otherwise end with the battle, and wait for the next one.
  void Attack() override;
  // The button's action: fires, and counts as the tutorial's special attack.
  void FireSpecialAttack();

 private:
  void ShowSpecialAttack();
};

// The computer's side: its tamer's name, its eggs (black for beaten, grey for fighting, white
// for waiting) and its special attacks fired by chance.
class AIBattlerBehaviour : public BattlerBehaviour {
 public:
  engine::Ref<engine::ui::Text> tamerNameLabel;
  engine::Ref<engine::GameObject> eggParent;
  // Builds one egg slot with its image under the given parent.
  std::function<engine::ui::Image&(engine::GameObject* parent, ElementType element)> eggTemplate;
  std::vector<engine::Ref<engine::ui::Image>> teamEggs;
  float specialChance = 0.2f;

  void Initialise(const Tamer& tamer) override;
  void OnUpdate() override;
  void RefreshEggs();

 private:
  engine::Subscription eggSubscription_;
};

// A side that never attacks: the gold rush's chest.
class NonAttackingBattlerBehaviour : public BattlerBehaviour {
 public:
  void OnUpdate() override {}
};

}  // namespace brimvale
