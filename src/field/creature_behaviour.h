#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "core/shared_types.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/pointer_events.h"
#include "engine/routine.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace brimvale {

class Node;
class ProgressionData;
struct DragonGoldData;

// One creature on the merge field: shows its model, earns gold every second of game time,
// and can be dragged onto another node to merge, swap or move, onto the battle zone to
// battle, or tapped to be offered for sale.
class CreatureBehaviour : public engine::Component,
                          public engine::IPointerClickHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  static constexpr const char* kBattleNodeTag = "Battle Node";
  static constexpr const char* kMaxLevelMessage = "This dragon is max level and cannot currently be merged.";
  static constexpr const char* kMergingDemoStep = "MergingDemo";
  static constexpr float kColliderRadius = 0.3f;

  // The loaded progression every part reaches creatures through.
  static ProgressionData* CreatureProgressionData();
  static const DragonGoldData& goldData();

  int CreatureID = 0;
  ElementType CreatureElement = ElementType::Grass;
  int CreatureLevel() const { return creatureLevel; }

  engine::Ref<engine::GameObject> modelHolder;
  engine::Ref<engine::Animator> anim;
  // Nodes other than its own that the creature touches, in touch order.
  std::vector<engine::Ref<Node>> currentlyColliding;
  glm::vec3 startPosition{0.0f};
  glm::vec3 initialScale{1.0f};
  float resourceTimer = 1.0f;
  float resourceGenerationInterval = 1.0f;
  // Set by the automatic merger on the two creatures it is about to merge.
  bool BlockManualMerge = false;
  bool shouldBattle = false;
  bool spawning = false;
  double nextRandomAllowed = 0.0;

  bool Dragged() const { return dragged; }

  // Builds the kind's model, takes its animator and adds its income to the field's total.
  void Setup(int ID, ElementType Type);
  double CreatureIncome() const;
  static double GetIncomeForLevel(int level);
  double GetSellValue() const;
  void SellCreature();

  void SetNode(Node* n);
  Node* GetNode() const { return currentNode.get(); }
  void ReturnToNode();
  // This is the dragged creature; the new one goes onto the other's node.
  void MergeCreature(CreatureBehaviour& otherCreature);
  void ResetScale();
  bool moving() const { return static_cast<bool>(moveRoutine_) && !moveFinished(); }

  void OnPointerClick(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  // Leaves the field: its income stops counting now, the object goes at the end of the frame.
  void Despawn();

  // The node manager's default creature template: the collider, the tap wobble and an empty
  // model holder. Returned inactive.
  static engine::GameObject* BuildEmpty(engine::GameObject* parent);

 private:
  void GenerateGold();
  void StartBattleOrReturn();
  void MoveTo(engine::GameObject& target, bool battleVariant);
  bool moveFinished() const;
  engine::Routine MoveRoutine(engine::Ref<engine::GameObject> target, bool battleVariant);
  engine::Routine SpawnAnimation();
  int NumberOfLevels() const;
  void StopCountingIncome();

  engine::Ref<Node> currentNode;
  int creatureLevel = 0;
  bool dragged = false;
  bool incomeCounted = false;
  double countedIncome = 0.0;
  std::shared_ptr<engine::RoutineState> moveRoutine_;
};

}  // namespace brimvale
