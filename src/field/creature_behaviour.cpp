/*
 * Runs a creature on the field: it earns gold on a timer, follows the pointer while dragged, and
 * on release goes to battle, merges, swaps nodes or returns home. Setup gives an empty creature
 * its model, level and share of the income total, and StopCountingIncome takes that share back.
 * Trigger callbacks note the touched nodes in currentlyColliding and the battle area in
 * shouldBattle, and OnEndDrag decides by them. Movement is a routine held in moveRoutine_, and
 * dragged stays set until that routine arrives.
 */
#include "field/creature_behaviour.h"

#include <cmath>
#include <string>

#include "core/progression/dragon.h"
#include "core/progression/dragon_gold_data.h"
#include "core/progression/progression_data.h"
#include "economy/resource_manager.h"
#include "ui/audio/sound_cue.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "core/tutorial_link.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics/circle_collider.h"
#include "engine/random.h"
#include "engine/time.h"
#include "field/creature_behaviour_battle_link.h"
#include "field/field_effects.h"
#include "field/node.h"
#include "field/node_gold_popup.h"
#include "field/node_manager.h"
#include "field/tap_to_animate.h"
#include "ui/windows/message_handler.h"

namespace brimvale {

namespace {
constexpr float kMoveTolerance = 1e-5f;
constexpr float kRandomFlourishChance = 0.2f;
constexpr double kRandomFlourishPause = 5.0;

// Without a trinket manager the stat is 0, which leaves a factor of 1 + stat at 1.
float TrinketStat(TrinketModifier modifier) {
  const auto* trinkets = TrinketManager::Instance();
  return trinkets ? trinkets->CheckStat(modifier) : 0.0f;
}

Node* NodeOf(engine::Collider& area) { return area.gameObject().GetComponent<Node>(); }
}  // namespace

ProgressionData* CreatureBehaviour::CreatureProgressionData() { return ProgressionData::Instance(); }

const DragonGoldData& CreatureBehaviour::goldData() { return DragonGoldData::Shared(); }

double CreatureBehaviour::GetIncomeForLevel(int level) { return goldData().IncomeForLevel(level); }

double CreatureBehaviour::CreatureIncome() const { return GetIncomeForLevel(creatureLevel); }

// The value doubles with each level: level 0 sells for 100, level 3 for 8 * 100 = 800.
double CreatureBehaviour::GetSellValue() const { return std::pow(2.0, creatureLevel) * 10.0 * 10.0; }

int CreatureBehaviour::NumberOfLevels() const {
  const ProgressionData* progression = CreatureProgressionData();
  // With the fallback of 1, level 0 already counts as the top level, so OnEndDrag allows no merge
  // without progression data.
  return progression ? progression->GetNumberOfLevels(CreatureElement) : 1;
}

// The creature comes out inactive and without a model. Setup later puts the model in the holder
// and passes its animator to the TapToAnimate added here.
engine::GameObject* CreatureBehaviour::BuildEmpty(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("Creature", parent, false);
  object->AddComponent<engine::CircleCollider>().radius = kColliderRadius;
  object->AddComponent<TapToAnimate>();
  engine::GameObject* holder = engine::CreateGameObject("ModelHolder", object);
  object->AddComponent<CreatureBehaviour>().modelHolder = holder;
  return object;
}

void CreatureBehaviour::OnCreate() {
  startPosition = transform().position();
  initialScale = transform().localScale;
  // A creature without a holder of its own carries the model directly.
  if (!modelHolder) modelHolder = &gameObject();
}

void CreatureBehaviour::OnEnable() {
  // A creature switched off during the spawn animation may have been left at a partial size.
  if (spawning) transform().localScale = initialScale;
}

void CreatureBehaviour::Setup(int ID, ElementType Type) {
  const ProgressionData* progression = CreatureProgressionData();
  CreatureID = ID;
  CreatureElement = Type;
  // The ID and element are kept even without progression data, but there is then no model, level
  // or income share.
  if (!progression) return;
  const auto& kind = progression->GetObjectForLevel(ID, Type);
  if (engine::GameObject* model = engine::Resources::Instantiate(kind.ModelTemplate, modelHolder.get())) {
    model->transform().localPosition = glm::vec3(0.0f);
    model->transform().localScale = glm::vec3(1.0f);
    anim = model->GetComponentInChildren<engine::Animator>();
    if (auto* dragon = model->GetComponent<Dragon>()) dragon->SetUpPowerLevelParticles(ID, Type, true);
  }
  // Set before the income is read below, because CreatureIncome depends on it.
  creatureLevel = progression->GetLevelFromID(ID, Type);
  if (auto* tap = gameObject().GetComponent<TapToAnimate>()) tap->anim = anim.get();
  if (!incomeCounted)
    if (auto* resources = ResourceManager::Instance()) {
      // The amount is remembered, so exactly this much is subtracted later even if creatureLevel
      // has changed by then.
      countedIncome = CreatureIncome();
      resources->CurrentIncomePerSecond += countedIncome;
      incomeCounted = true;
    }
}

void CreatureBehaviour::StopCountingIncome() {
  // Despawn and then OnDestroy both come through here; the flag makes the second call do nothing.
  if (!incomeCounted) return;
  incomeCounted = false;
  if (auto* resources = ResourceManager::Instance()) resources->CurrentIncomePerSecond -= countedIncome;
}

void CreatureBehaviour::Despawn() {
  StopCountingIncome();  // at once: the object itself only goes at the end of the frame
  engine::Destroy(&gameObject());
}

void CreatureBehaviour::OnDestroy() { StopCountingIncome(); }

void CreatureBehaviour::OnStart() { StartRoutine(SpawnAnimation()); }

engine::Routine CreatureBehaviour::SpawnAnimation() {
  const NodeManager* manager = NodeManager::Instance();
  if (!manager || manager->SpawnAnimation.length() == 0) co_return;
  // A copy, so the animation does not depend on the manager still being there in later frames.
  const engine::AnimationCurve curve = manager->SpawnAnimation;
  spawning = true;
  const glm::vec3 finalScale = transform().localScale;
  float t = 0.0f;
  while (t < curve.duration()) {
    transform().localScale = finalScale * curve.Evaluate(t);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  transform().localScale = finalScale;
  spawning = false;
}

void CreatureBehaviour::OnUpdate() { GenerateGold(); }

void CreatureBehaviour::GenerateGold() {
  if (resourceTimer > 0.0f) {
    resourceTimer -= engine::Time::deltaTime();
    return;
  }
  auto* resources = ResourceManager::Instance();
  if (resources) {
    // The earnings trinket enters twice: here and inside IncomeMultiplier.
    double amount = CreatureIncome() * resourceGenerationInterval *
                    static_cast<double>(1.0f + TrinketStat(TrinketModifier::Earnings)) *
                    static_cast<double>(resources->IncomeMultiplier());
    // A roll of 0.05 against a stat of 0.1 doubles the payment, a roll of 0.3 does not.
    if (engine::Random::Value() < TrinketStat(TrinketModifier::IncomeDoubleChance)) amount *= 2.0;
    resources->AddResource(Resource::Gold, amount, false);
    if (currentNode && currentNode->ResourceText)
      currentNode->ResourceText->Show(ResourceManager::CurrencyToString(amount));
  }
  const double now = engine::Time::realtimeSinceStartup();
  // Rolled once per payment, not per frame, and two flourishes are at least kRandomFlourishPause
  // seconds apart.
  if (engine::Random::Value() < kRandomFlourishChance && !dragged && now > nextRandomAllowed && anim) {
    anim->SetTrigger("PlayRandom");
    nextRandomAllowed = now + kRandomFlourishPause;
  }
  // Adding the interval rather than assigning it carries the overshoot along: with an interval of
  // 5 and the timer at -0.02, the next wait is 4.98 seconds.
  resourceTimer += resourceGenerationInterval;
}

void CreatureBehaviour::SellCreature() {
  if (auto* resources = ResourceManager::Instance()) resources->AddResource(Resource::Gold, GetSellValue(), false);
  FieldEffects::PlayAt(FieldEffects::kSellParticles, transform().position(), CreatureElement);
  // The node lets go first, so it does not keep a creature that is about to be destroyed.
  if (currentNode) currentNode->RemoveCreature();
  Despawn();
}

void CreatureBehaviour::SetNode(Node* n) {
  currentNode = n;
  // A null node is only recorded; a real one also starts the move to it.
  if (n) ReturnToNode();
}

void CreatureBehaviour::ResetScale() { transform().localScale = initialScale; }

// Sends the creature home from wherever it is. Stopping all routines may cut off a spawn
// animation, and ResetScale then corrects the partial size. The scale is set while there is no
// parent, so at that moment no parent's scale multiplies it.
void CreatureBehaviour::ReturnToNode() {
  StopAllRoutines();
  moveRoutine_.reset();
  gameObject().SetParent(nullptr, true);
  ResetScale();
  if (!currentNode) return;
  gameObject().SetParent(&currentNode->gameObject(), true);
  MoveTo(currentNode->gameObject(), false);
}

void CreatureBehaviour::MoveTo(engine::GameObject& target, bool battleVariant) {
  moveRoutine_ = StartRoutine(MoveRoutine(&target, battleVariant));
}

// Having no routine counts as finished, which is also the state after OnBeginDrag has cancelled a
// move.
bool CreatureBehaviour::moveFinished() const { return !moveRoutine_ || moveRoutine_->finished; }

engine::Routine CreatureBehaviour::MoveRoutine(engine::Ref<engine::GameObject> target, bool battleVariant) {
  if (anim) anim->SetTrigger("Move");
  if (battleVariant && target) gameObject().SetParent(target.get(), true);
  float t = 0.0f;
  // The target is checked on each pass, since it can be destroyed while the routine waits for the
  // next frame.
  while (target && glm::length(target->transform().position() - transform().position()) > kMoveTolerance) {
    // The share of the remaining distance covered in this frame grows with the seconds elapsed: a
    // tenth of what is left at 0.1 seconds, all of it from 1 second on. That way a moving target
    // is reached too.
    const float k = std::clamp(t, 0.0f, 1.0f);
    const glm::vec3 position = transform().position();
    transform().SetPosition(position + (target->transform().position() - position) * k);
    // On the way to battle the scale eases to 1 and the rotation to none, both relative to the new
    // parent.
    if (battleVariant) {
      auto& local = transform();
      local.localScale += (glm::vec3(1.0f) - local.localScale) * k;
      local.localRotation = glm::slerp(local.localRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), k);
    }
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Exactly on the target, so a tap finds the creature before the node under it.
  if (target) transform().SetPosition(target->transform().position());
  // Cleared only on arrival, so a click that comes with the release of a drag does not open the
  // sell screen.
  dragged = false;
}

void CreatureBehaviour::OnPointerClick(engine::PointerEventData&) {
  if (dragged) return;
  if (auto* manager = NodeManager::Instance()) manager->SellScreen.Invoke(*this);
}

void CreatureBehaviour::OnBeginDrag(engine::PointerEventData&) {
  dragged = true;
  gameObject().SetParent(nullptr, true);
  if (auto* manager = NodeManager::Instance()) manager->UpdateHighlightedNodes(CreatureID, CreatureElement, currentNode.get());
  if (currentNode) currentNode->SetShouldHighlight(false);
  // A move still running would pull the creature away from the pointer.
  if (moveRoutine_) StopRoutine(moveRoutine_);
  moveRoutine_.reset();
}

void CreatureBehaviour::OnDrag(engine::PointerEventData& data) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const NodeManager* manager = NodeManager::Instance();
  // The creature slides on a plane that faces the camera at this distance; the camera looks along
  // its local negative Z axis.
  const float distance = manager ? manager->gridDistance : 30.0f;
  const glm::vec3 forward = camera->transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  const engine::Plane plane(forward, camera->transform().position() + forward * distance);
  const engine::Ray ray = camera->ScreenPointToRay(data.position);
  float enter = 0.0f;
  // When the ray misses the plane, the creature stays where it was.
  if (plane.Raycast(ray, enter)) transform().SetPosition(ray.GetPoint(enter));
}

void CreatureBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(Node::kTag)) {
    Node* node = NodeOf(other);
    // The creature's own node is left out, so dropping it there counts as neither a merge nor a
    // swap.
    if (!node || !currentNode || node == currentNode.get()) return;
    currentlyColliding.emplace_back(node);
    // Only the first touched node is marked; OnTriggerExit passes the mark on when that one is
    // left.
    if (currentlyColliding.size() == 1) node->SetSelect(true);
  } else if (other.CompareTag(kBattleNodeTag)) {
    shouldBattle = true;
  }
}

void CreatureBehaviour::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(Node::kTag)) {
    Node* node = NodeOf(other);
    // Destroyed nodes go as well, so front() below refers to a live one. After touching A and then
    // B, leaving A marks B.
    std::erase_if(currentlyColliding, [node](const engine::Ref<Node>& n) { return !n || n.get() == node; });
    if (node) node->SetSelect(false);
    if (!currentlyColliding.empty()) currentlyColliding.front()->SetSelect(true);
  } else if (other.CompareTag(kBattleNodeTag)) {
    shouldBattle = false;
  }
}

void CreatureBehaviour::StartBattleOrReturn() {
  using Link = CreatureBehaviourBattleLink;
  // An unset hook counts as having no energy, and the creature goes home.
  const bool energy = Link::hasEnergyForBattle && Link::hasEnergyForBattle();
  if (!energy) {
    Link::OnInsufficientEnergy.Invoke();
    ReturnToNode();
    return;
  }
  engine::GameObject* playerPosition = Link::startBattle ? Link::startBattle(CreatureID, CreatureElement) : nullptr;
  if (!playerPosition) {
    ReturnToNode();
    return;
  }
  StopAllRoutines();
  MoveTo(*playerPosition, true);
}

void CreatureBehaviour::OnEndDrag(engine::PointerEventData&) {
  if (auto* manager = NodeManager::Instance()) manager->UpdateHighlightedNodes(-1);
  // Battle comes before merging and swapping, even when nodes are touched as well.
  if (shouldBattle) {
    StartBattleOrReturn();
    return;
  }
  bool refused = false;
  // A copy, so changes made to currentlyColliding during the calls below cannot upset the loop.
  const std::vector<engine::Ref<Node>> touched = currentlyColliding;
  for (const auto& node : touched) {
    if (!node) continue;
    CreatureBehaviour* other = node->GetCurrentCreature();
    if (other && other != this && other->CreatureID == CreatureID && other->CreatureElement == CreatureElement &&
        !other->BlockManualMerge) {
      // With 10 levels the top one is 9: two creatures of level 8 may merge, while two of level 9
      // get the message.
      if (creatureLevel < NumberOfLevels() - 1) {
        MergeCreature(*other);
        return;
      }
      refused = true;
      if (auto* messages = MessageHandler::instance()) messages->ShowMessage(kMaxLevelMessage);
    }
    node->SetShouldHighlight(false);
    node->SetSelect(false);
  }
  // front() is dereferenced below, so nodes that no longer exist are dropped first.
  std::erase_if(currentlyColliding, [](const engine::Ref<Node>& n) { return !n; });
  // A refused merge of two identical creatures is not turned into a swap of them.
  if (!refused && !currentlyColliding.empty() && !TutorialLink::IsCurrentStep(kMergingDemoStep)) {
    Node& first = *currentlyColliding.front();
    CreatureBehaviour* occupant = first.GetCurrentCreature();
    // An occupant closed to manual merging is not swapped either.
    if (occupant && occupant->BlockManualMerge) {
      ReturnToNode();
      return;
    }
    if (currentNode) currentNode->SwapCreature(first);
    SoundCue::Play("Swap", transform().position(), 1.0f);
    currentlyColliding.clear();
  }
  // Goes to whichever node currentNode refers to at this point, which a swap may have changed.
  ReturnToNode();
}

// Replaces two matching creatures with one of a higher level on the other's node. The new creature
// is made before either node is emptied, so when none can be made both stay in place.
void CreatureBehaviour::MergeCreature(CreatureBehaviour& otherCreature) {
  NodeManager* manager = NodeManager::Instance();
  Node* target = otherCreature.GetNode();
  if (!manager || !target) return;
  CreatureBehaviour* created = manager->CreateEmptyCreature();
  if (!created) return;
  const ProgressionData* progression = CreatureProgressionData();
  const int levels = NumberOfLevels();
  // A jump of two needs two levels above: with 10 levels, level 7 can reach 9 this way, but level
  // 8 can only go up by one.
  const bool skip =
      engine::Random::Value() < TrinketStat(TrinketModifier::MergeSkipChance) && creatureLevel < levels - 2;
  const int newLevel = creatureLevel + (skip ? 2 : 1);
  const int newId = progression ? progression->GetIDFromLevel(newLevel, CreatureElement) : CreatureID;
  created->Setup(newId, CreatureElement);
  const glm::vec3 targetPosition = target->transform().position();
  created->transform().SetPosition(targetPosition);
  // Both nodes are emptied before the target takes the new creature.
  if (currentNode) currentNode->RemoveCreature();
  target->RemoveCreature();
  target->AddCreature(*created, true);
  FieldEffects::PlayAt(FieldEffects::kMergeParticles, targetPosition, CreatureElement);

  if (auto* stats = StatTracking::Instance()) {
    stats->ModifyStat("MergesDone", 1.0);
    const std::string maxLevelStat = "Max" + EnumToString(CreatureElement) + "CreatureLevel";
    // The stat is a record, so a merge into a lower level leaves it as it is.
    if (stats->GetStat(maxLevelStat) < newLevel) stats->SetStat(maxLevelStat, newLevel);
  }
  TutorialLink::CompleteIfCurrent(kMergingDemoStep);
  // The sound follows the new ID: an odd one plays MergeDino, an even one MergeDragon.
  SoundCue::Play(newId % 2 != 0 ? "MergeDino" : "MergeDragon", transform().position(), 0.75f);
  // Setup has already counted the new creature's income, and these calls take both old shares out
  // in the same frame.
  otherCreature.Despawn();
  Despawn();
}

}  // namespace brimvale
