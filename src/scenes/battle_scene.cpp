/*
 * Builds the two battle scenes, the league battle and the gold rush, entirely in code. BuildArena
 * makes what they share: managers, canvases, both creatures, the player's side, the controls and
 * the tutorial. Each scene then adds its own opponent side and result screen, and last a battle
 * manager that WireManager connects to all of it. Objects with components that depend on each
 * other are mostly created inactive or through a configuring callback, so references are in place
 * before they run. The pool entries and registered templates supply the popoffs, special effects
 * and chest model that are requested by name during a battle.
 */
#include "scenes/battle_scene.h"

#include <algorithm>
#include <string>

#include "battle/attack_particles.h"
#include "battle/battle_chest_behaviour.h"
#include "battle/battle_creature_behaviour.h"
#include "battle/battle_info.h"
#include "battle/battle_manager.h"
#include "battle/battler_behaviour.h"
#include "battle/damage_popoff.h"
#include "battle/gold_battle_manager.h"
#include "battle/gold_rush.h"
#include "battle/league_manager.h"
#include "battle/screens/battle_camera_rig.h"
#include "battle/screens/banner_entrance.h"
#include "battle/screens/battle_feel.h"
#include "battle/screens/battle_reward_holder.h"
#include "battle/screens/consumable_cooldown_display.h"
#include "battle/screens/gold_battle_result_display.h"
#include "battle/screens/hp_bar_drain.h"
#include "battle/screens/league_battle_result_display.h"
#include "battle/screens/opponent_preview.h"
#include "battle/screens/reward_counters.h"
#include "battle/special_attack_particle_library.h"
#include "battle/type_balance_info.h"
#include "core/game_manager.h"
#include "core/timer.h"
#include "core/progression/dragon_helper.h"
#include "economy/screens/consumable_dependent_selectable.h"
#include "economy/consumable_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "economy/trinket_manager.h"
#include "core/tutorial_banner_scope.h"
#include "core/tutorial_link.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "field/field_effects.h"
#include "field/tutorial_manager.h"
#include "scenes/field_hud_links.h"
#include "scenes/screens/tutorial_banner.h"
#include "ui/windows/ui_look.h"

namespace brimvale::scenes {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;

namespace {

// Canvas sort orders, rising from back to front. The gaps matter less than the order: damage
// numbers lie over the HUD, results over the tutorial, and the input blocker over everything else.
constexpr int kHudOrder = 10;
constexpr int kNumbersOrder = 20;
constexpr int kTutorialOrder = 40;
constexpr int kResultOrder = 50;
constexpr int kBlockerOrder = 70;
constexpr const char* kChestTemplate = "Battle/GoldRushChest";
// The two places mirror each other through the origin: the player's creature stands low on the
// left, the opponent's high on the right.
constexpr glm::vec3 kPlayerPlace{-1.15f, -1.35f, 0.0f};
constexpr glm::vec3 kOpponentPlace{1.15f, 1.35f, 0.0f};
constexpr float kBattleScale = 1.8f;
// Shared by the HP bar's back, fill, trail and label, so that they stay the same height; the pill
// behind the numbers is 6 less, 48.
constexpr float kHpBarHeight = 54.0f;

GameObject* MakeCanvas(const char* name, int sortOrder) {
  // Created inactive and switched on last, so the canvas already has its sort order when it
  // becomes active.
  GameObject* object = engine::CreateGameObject(name, nullptr, false);
  object->AddComponent<engine::ui::Canvas>().sortOrder = sortOrder;
  object->SetActive(true);
  return object;
}

engine::ParticleSystem& Burst(GameObject* parent, const char* name, int count, glm::vec2 speed, float lifetime) {
  GameObject* object = engine::CreateGameObject(name, parent);
  auto& system = object->AddComponent<engine::ParticleSystem>();
  system.playOnEnable = false;
  system.duration = lifetime;
  system.bursts = {{0.0f, count}};
  system.startSpeed = speed;
  system.startSize = {0.12f, 0.3f};
  system.startLifetime = {lifetime * 0.5f, lifetime};
  system.shape = engine::EmissionShape::Circle;
  system.shapeRadius = 0.2f;
  system.maxParticles = static_cast<std::size_t>(count);
  return system;
}

// The background of the league being fought in (the first league's before any is known).
class ArenaBackdrop : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  // Runs at start because the league comes from the LeagueManager, which BuildArena spawns before
  // the backdrop. With no manager or no current league the picture keeps the sprite BuildArena
  // gave it.
  void OnStart() override {
    const auto* ladder = leagues::LeagueManager::Instance();
    const auto* league = ladder ? ladder->GetCurrentLeague() : nullptr;
    if (sprite && league) sprite->sprite = "art/backgrounds/background_" + std::to_string(league->BackgroundID) + ".svg";
  }
};

// A special hit shakes the screen; the listener lives on the creature it watches.
class ShakeOnSpecialHit : public engine::Component {
 public:
  engine::Ref<BattleCameraRig> rig;
  engine::Ref<BattleCreatureBehaviour> creature;
  void OnStart() override {
    if (!creature) return;
    // Starts from the hp at this moment, so the first event already has something to compare with.
    // A change from 100 to 80 counts as a hit, one from 80 to 95 does not.
    last_ = creature->hp;
    sub_ = creature->OnDamage.Connect([this](float hp) {
      // Only a special attack lands while one plays: automatic blows wait for it to end.
      if (rig && hp < last_ && BattleCreatureBehaviour::SpecialAttackPlaying) rig->Shake(0.25f, 0.4f);
      // Updated on every event, shake or not; otherwise a blow after an ignored one would be
      // compared with an outdated value.
      last_ = hp;
    });
  }

 private:
  float last_ = 0.0f;
  // The callback captures `this`, so its subscription is held by the component itself.
  engine::Subscription sub_;
};

// One creature's place in the arena: the creature, its model holder, its effects and the
// close-up switch.
BattleCreatureBehaviour& BuildCreature(GameObject* damageCanvas, const char* name, glm::vec3 place, bool facesLeft,
                                       bool chest) {
  // Inactive until every reference below is set, so the behaviour never wakes up half wired.
  // `chest` picks the subclass, but the caller gets the base type back; the gold rush scene casts
  // it down again.
  GameObject* object = engine::CreateGameObject(name, nullptr, false);
  object->transform().localPosition = place;
  BattleCreatureBehaviour* creature = chest ? &object->AddComponent<BattleChestBehaviour>()
                                            : &object->AddComponent<BattleCreatureBehaviour>();
  GameObject* holder = engine::CreateGameObject("ModelHolder", object);
  // A negative x scale mirrors the model: -1.8 by 1.8 for the side that faces left. Only the
  // holder is flipped, so the effects beside it on the creature keep their orientation.
  holder->transform().localScale = glm::vec3(facesLeft ? -kBattleScale : kBattleScale, kBattleScale, 1.0f);
  creature->modelHolder = holder;
  creature->spawnParticles = &Burst(object, "Spawn", 20, {1.0f, 2.2f}, 0.6f);
  creature->healParticles = &Burst(object, "Heal", 26, {0.6f, 1.4f}, 1.2f);
  creature->healParticles->startColor = {0.5f, 1.0f, 0.6f, 0.9f};
  // Upward gravity makes the healing particles rise instead of fall.
  creature->healParticles->gravity = {0.0f, 1.5f, 0.0f};
  // Handed over as a whole inactive object rather than as a particle system, so nothing twinkles
  // until that object is switched on.
  GameObject* stun = engine::CreateGameObject("Stun", object, false);
  stun->transform().localPosition = {0.0f, 0.9f, 0.0f};
  FieldEffects::MakeTwinkles(stun->AddComponent<engine::ParticleSystem>(), 10.0f, 0.4f, {1.0f, 0.9f, 0.3f, 1.0f}, 20);
  creature->stunParticles = stun;
  // Unlike the spawn, heal and stun effects, this one has no parent, so the creature's own
  // movement and scale do not carry over to it.
  GameObject* hit = engine::CreateGameObject("AttackParticles", nullptr);
  auto& attack = hit->AddComponent<BaseAttackParticles>();
  attack.particles = &Burst(hit, "Burst", 10, {1.0f, 2.0f}, 0.35f);
  creature->attackParticles = &attack;
  // An empty inactive child; no camera component is added to it here. The real camera is the main
  // one, whose rig is given both creatures in BuildArena.
  creature->creatureCamera = engine::CreateGameObject("CloseUp", object, false);
  creature->damageTextCanvas = damageCanvas;
  creature->balanceInfo = &TypeBalanceInfo::Shared();
  object->SetActive(true);
  return *creature;
}

// Builds one pooled text for either use. Damage gets a shadow label behind a 56-point amount; gold
// gets a pill instead, a larger amount of 88 points, and leaves `damageShadow` unset. Whatever
// lies behind is added first, because later siblings draw over earlier ones. Raycasts are off on
// all the parts, since this canvas lies over the HUD and a flying number would otherwise swallow
// taps meant for the buttons.
GameObject* BuildPopoff(GameObject* parent, bool gold) {
  GameObject* object = UiLook::MakeChild(parent, gold ? "GoldPopoffText" : "DamageText", false);
  UiLook::AddRect(object, {560.0f, 160.0f});
  auto& popoff = object->AddComponent<DamagePopoff>();
  if (gold) {
    // Most coins fly at half size over a pale sky: a dark pill keeps them legible.
    auto& pill = UiLook::AddImage(object, "Pill", "art/ui/toast.svg", {400.0f, 110.0f}, {0.0f, 20.0f});
    pill.color = {0.17f, 0.14f, 0.25f, 0.7f};
    pill.raycastTarget = false;
  }
  if (!gold) {
    // The shadow is a second label, offset 3 right and 4 down from the amount at (0, 20). It has
    // its own pointer because its text has to be set along with the amount's.
    popoff.damageShadow = &UiLook::AddLabel(object, "Shadow", "", 56.0f, {560.0f, 100.0f}, {3.0f, 16.0f},
                                            {0.12f, 0.09f, 0.18f, 0.8f}, true);
    popoff.damageShadow->wordWrap = false;
    popoff.damageShadow->raycastTarget = false;
  }
  popoff.damageLabel = &UiLook::AddLabel(object, "Amount", "", gold ? 88.0f : 56.0f, {560.0f, 100.0f}, {0.0f, 20.0f},
                                         UiLook::kWhite, true);
  popoff.damageLabel->wordWrap = false;
  popoff.effectivenessLabel = &UiLook::AddLabel(object, "Word", "", 22.0f, {360.0f, 40.0f}, {0.0f, -28.0f},
                                                UiLook::kGold, true);
  popoff.damageLabel->raycastTarget = false;
  popoff.effectivenessLabel->raycastTarget = false;
  return object;
}

// Call it before adding the label it backs, as both scenes do; added afterwards, the pill would
// cover the text.
void NameBackdrop(GameObject* canvas, const char* name, glm::vec2 size, glm::vec2 at) {
  auto& pill = UiLook::AddImage(canvas, name, "art/ui/toast.svg", size, at);
  pill.color = {0.17f, 0.14f, 0.25f, 0.72f};
  pill.raycastTarget = false;
}

// Name, element and HP of one side, in a strip of the HUD.
void BuildSideLabels(GameObject* canvas, BattlerBehaviour& side, glm::vec2 at, const char* prefix) {
  GameObject* strip = UiLook::MakeChild(canvas, std::string(prefix) + "Strip");
  UiLook::AddRect(strip, {600.0f, 150.0f}, at);
  auto& back = strip->AddComponent<Image>();
  back.sprite = "art/ui/card.svg";
  back.raycastTarget = false;
  side.elementIcon = &UiLook::AddImage(strip, "Element", "art/icons/element_Grass.svg", {72.0f, 72.0f}, {-245.0f, 28.0f});
  side.nameLabel = &UiLook::AddLabel(strip, "Name", "", 38.0f, {460.0f, 60.0f}, {40.0f, 30.0f}, UiLook::kFrameLine, true);
  side.nameLabel->alignment = engine::ui::TextAnchor::MiddleLeft;
  // The battle writes the true share into a fill that is never drawn; the drawn one drains after it.
  Image& shown = UiLook::AddLoadingBar(strip, {0.0f, -32.0f}, 540.0f);
  shown.SetFillAmount(1.0f);
  // AddLoadingBar returns the fill, and the fill's parent is the bar's back. Both are resized
  // together, or the fill would no longer match the frame around it.
  GameObject* barBack = shown.gameObject().parent();
  for (GameObject* part : {barBack, &shown.gameObject()})
    part->GetComponent<engine::ui::RectTransform>()->SetSize({540.0f, kHpBarHeight});
  auto& trail = UiLook::AddImage(barBack, "Trail", "art/ui/progress_bar_fill.svg", {540.0f, kHpBarHeight});
  trail.type = Image::Type::Filled;
  trail.fillMethod = Image::FillMethod::Horizontal;
  trail.fillOrigin = Image::Left;
  trail.color = {1.0f, 0.95f, 0.85f, 0.85f};
  // The trail was added after the fill, so it is moved to the front of the sibling list to draw
  // behind it. The part just lost then shows as a pale strip past the end of the fill.
  trail.gameObject().SetAsFirstSibling();
  GameObject* truth = UiLook::MakeChild(strip, "HpShare");
  side.hpBar = &truth->AddComponent<Image>();
  // Disabled so that it never draws, yet its fill amount can still be written by the battle and
  // read by HpBarDrain. Pointing `hpBar` at the visible fill instead would skip the draining
  // motion.
  side.hpBar->SetEnabled(false);
  side.hpBar->type = Image::Type::Filled;
  side.hpBar->SetFillAmount(1.0f);
  auto& drain = barBack->AddComponent<HpBarDrain>();
  // One source, two followers: the drain reads the true share and moves the visible fill and the
  // trail. All three start full, so nothing animates before the first change.
  drain.source = side.hpBar;
  drain.shown = &shown;
  drain.trail = &trail;
  // Dark numbers over a pale pill read on a full bar and an empty one alike.
  // At the bar's right end, over what drains first, so a nearly empty bar still shows its colour.
  // On one line: a six-figure "hp / max" wrapped past the bar's bottom.
  auto& pill = UiLook::AddImage(barBack, "HpPill", "art/ui/toast.svg", {290.0f, kHpBarHeight - 6.0f}, {120.0f, 0.0f});
  pill.color = {0.17f, 0.14f, 0.25f, 0.72f};
  // A child of the pill, so the numbers move with it. The pill is 290 wide and centred 120 right
  // of the bar's middle, so it covers -25 to 265 of a bar that runs from -270 to 270.
  side.hpLabel = &UiLook::AddLabel(&pill.gameObject(), "HP", "", 30.0f, {290.0f, kHpBarHeight}, {}, UiLook::kWhite, true);
  side.hpLabel->wordWrap = false;
}

// The pieces of the control strip. `consumables` stays empty when the strip is built without them,
// as for the gold rush.
struct Controls {
  GameObject* holder = nullptr;
  engine::Ref<engine::ui::Button> special;
  std::vector<engine::Ref<engine::ui::Button>> consumables;
};

Controls BuildControls(GameObject* canvas, PlayerBattlerBehaviour& player, bool withConsumables) {
  Controls built;
  // Starts hidden; WireManager gives this holder to the battle manager as `battleUIHolder`, so all
  // the controls appear or vanish through one object.
  built.holder = UiLook::MakeChild(canvas, "BattleControls", false);
  UiLook::AddStretched(built.holder);
  auto& special = UiLook::AddButton(built.holder, "SpecialAttack", "", {250.0f, -800.0f}, "art/ui/button_green.svg",
                                    {480.0f, 190.0f});
  // The button's own label is switched off because a name, an element icon and a charge bar take
  // its place inside the same frame.
  special.gameObject().FindChild("Label")->SetActive(false);
  player.specialAttackLabel = &UiLook::AddLabel(&special.gameObject(), "Name", "", 38.0f, {380.0f, 60.0f},
                                                {30.0f, 36.0f}, UiLook::kWhite, true);
  player.specialAttackElementIcon = &UiLook::AddImage(&special.gameObject(), "Element", "art/icons/element_Grass.svg",
                                                      {70.0f, 70.0f}, {-180.0f, 36.0f});
  player.specialAttackChargeBar = &UiLook::AddLoadingBar(&special.gameObject(), {0.0f, -40.0f}, 400.0f);
  player.specialAttackChargeBar->color = {1.0f, 0.85f, 0.3f, 1.0f};
  player.specialAttackButton = &special;
  // The click handlers hold a Ref and test it before each call, so a button that outlives the
  // player's side does nothing instead of reaching a destroyed object.
  engine::Ref<PlayerBattlerBehaviour> side(&player);
  // The connection is handed to a FieldHudLinks on the button's own object, which keeps it; this
  // function has nothing else to store it in.
  FieldHudLinks::On(special.gameObject()).Keep(special.onClick.Connect([side] {
    if (side) side->FireSpecialAttack();
  }));
  built.special = &special;
  // Everything below serves consumables, so without them the player's potion timer is left unset
  // and no cooldown display exists.
  if (!withConsumables) return built;
  // Indexed by the numeric value of Consumable: entry i is the picture for the kind cast from i
  // below. Reordering either one alone would show the wrong icon on a working button.
  const char* icons[] = {"art/icons/potion.svg", "art/icons/hp_boost.svg", "art/icons/special_boost.svg",
                         "art/icons/attack_boost.svg"};
  // One timer on the holder for the whole row, not one for each button; the cooldown display is
  // likewise shared and gets a slot per button.
  player.potionTimer = &built.holder->AddComponent<Timer>();
  auto& cooldown = built.holder->AddComponent<ConsumableCooldownDisplay>();
  cooldown.player = &player;
  for (int i = 0; i < 4; ++i) {
    const auto kind = static_cast<Consumable>(i);
    // The centres fall at -440, -315, -190 and -65. At 112 wide the buttons leave gaps of 13, and
    // the last ends at -9, just short of the special attack button, whose left edge is at 10.
    auto& button = UiLook::AddButton(built.holder, std::string("Use") + std::string(EnumToString(kind)), "",
                                     {-440.0f + 125.0f * static_cast<float>(i), -800.0f}, "art/ui/button.svg",
                                     {112.0f, 112.0f});
    button.gameObject().FindChild("Label")->SetActive(false);
    UiLook::AddImage(&button.gameObject(), "Icon", icons[i], {78.0f, 78.0f}, {0.0f, 6.0f});
    auto& count = UiLook::AddLabel(&button.gameObject(), "Count", "0", 30.0f, {60.0f, 40.0f}, {34.0f, -38.0f},
                                   UiLook::kWhite, true);
    auto& dependent = button.gameObject().AddComponent<ConsumableDependentSelectable>();
    dependent.dependency = kind;
    dependent.selectable = &button;
    dependent.amountLabel = &count;
    // A dark disc over the button that is cut away radially from the top. It ignores raycasts, so
    // taps still reach the button underneath.
    auto& sweep = UiLook::AddImage(&button.gameObject(), "Cooldown", "art/ui/badge.svg", {104.0f, 104.0f});
    sweep.type = Image::Type::Filled;
    sweep.fillMethod = Image::FillMethod::Radial360;
    sweep.fillOrigin = Image::RadialTop;
    sweep.color = {0.1f, 0.08f, 0.16f, 0.7f};
    sweep.raycastTarget = false;
    auto& seconds = UiLook::AddLabel(&sweep.gameObject(), "Seconds", "", 44.0f, {100.0f, 60.0f}, {}, UiLook::kWhite, true);
    // Hiding the disc hides its seconds label too, because the label is its child.
    sweep.gameObject().SetActive(false);
    // Slots are pushed in the same order as the Consumable values, so slot i belongs to kind i.
    cooldown.slots.push_back({&dependent, &sweep, &seconds});
    FieldHudLinks::On(button.gameObject()).Keep(button.onClick.Connect([side, kind] {
      if (side) side->UseConsumable(kind);
    }));
    built.consumables.emplace_back(&button);
  }
  return built;
}

// The clock: a radial fill behind the seconds.
void BuildClock(GameObject* canvas, BattleManager& manager) {
  auto& back = UiLook::AddImage(canvas, "Clock", "art/ui/badge.svg", {170.0f, 170.0f}, {-420.0f, 560.0f});
  back.color = {0.17f, 0.14f, 0.25f, 0.85f};
  // The fill is 150 across on a badge of 170, which leaves a dark rim of 10 all round. The seconds
  // label is added after it so the fill cannot cover the digits.
  auto& fill = UiLook::AddImage(&back.gameObject(), "Fill", "art/ui/badge.svg", {150.0f, 150.0f});
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Radial360;
  fill.fillOrigin = Image::RadialTop;
  fill.color = {1.0f, 0.8f, 0.25f, 1.0f};
  manager.timerImage = &fill;
  manager.timerLabel = &UiLook::AddLabel(&back.gameObject(), "Seconds", "", 58.0f, {150.0f, 90.0f}, {},
                                         UiLook::kWhite, true);
  UiLook::AddImage(&back.gameObject(), "Icon", "art/icons/clock.svg", {44.0f, 44.0f}, {58.0f, 58.0f});
}

// Both result screens leave through here. The tutorial is told before the scene change is
// requested, while this scene's tutorial objects are still in place. Without a GameManager the
// step is still reported, but the scene stays.
void LeaveToField() {
  TutorialLink::CompleteIfCurrent("BattleComplete");
  if (auto* manager = GameManager::Instance()) manager->ChangeScene(0);
}

GameObject* AddBanner(GameObject* parent, const char* name, const char* text, glm::vec4 colour,
                      BannerEntrance::Style entrance) {
  // Hidden at first, so that a result screen can hold several banners and show one. With its
  // centre at 540 and a height of 200 it spans 440 to 640, straddling the panel's top edge at 580;
  // it has to be added after the panel to draw over it.
  GameObject* banner = UiLook::MakeChild(parent, name, false);
  UiLook::AddRect(banner, {860.0f, 200.0f}, {0.0f, 540.0f});
  auto& back = banner->AddComponent<Image>();
  back.sprite = "art/ui/tab_selected.svg";
  back.color = colour;
  UiLook::AddLabel(banner, "Text", text, 96.0f, {780.0f, 170.0f}, {}, UiLook::kWhite, true);
  auto& motion = banner->AddComponent<BannerEntrance>();
  motion.style = entrance;
  // Every banner waits the same reveal delay, whichever entrance style it uses.
  motion.delay = BattleResultDisplay::kRevealDelay;
  return banner;
}

// The player's potions, gold and gems across the top of a won battle's result.
RewardCounters& BuildRewardCounters(GameObject* screen) {
  // Hidden until a result asks for it, and placed above the panel: the bar spans 765 to 875 while
  // the panel ends at 580.
  GameObject* bar = UiLook::MakeChild(screen, "RewardCounters", false);
  UiLook::AddRect(bar, {1000.0f, 110.0f}, {0.0f, 820.0f});
  auto& counters = bar->AddComponent<RewardCounters>();
  // The array order fixes the counter index: 0 potions, 1 gold, 2 gems. The order on screen comes
  // from `xs` alone, giving gold, gems, potions from left to right. Anything that looks up a
  // counter by index depends on the first order, so rearrange the bar through `xs`.
  const char* icons[] = {"art/icons/potion.svg", "art/icons/gold.svg", "art/icons/gem.svg"};
  const float xs[] = {330.0f, -300.0f, 20.0f};
  for (int i = 0; i < 3; ++i) {
    auto& chip = UiLook::AddImage(bar, std::string("Chip") + std::to_string(i), "art/ui/toast.svg", {290.0f, 96.0f},
                                  {xs[i], 0.0f});
    chip.color = {0.17f, 0.14f, 0.25f, 0.85f};
    counters.counters[static_cast<std::size_t>(i)].icon =
        &UiLook::AddImage(&chip.gameObject(), "Icon", icons[i], {80.0f, 80.0f}, {-100.0f, 0.0f});
    auto& label = UiLook::AddLabel(&chip.gameObject(), "Amount", "", 44.0f, {190.0f, 80.0f}, {40.0f, 0.0f},
                                   UiLook::kWhite, true);
    label.alignment = engine::ui::TextAnchor::MiddleLeft;
    counters.counters[static_cast<std::size_t>(i)].label = &label;
  }
  // The flight layer hangs on the screen rather than the bar, so it covers the full area rewards
  // may cross and does not depend on the bar being shown. Coming after the panel and the bar, it
  // draws over both.
  GameObject* flights = UiLook::MakeChild(screen, "RewardFlights");
  UiLook::AddStretched(flights);
  counters.flightLayer = flights;
  return counters;
}

BattleRewardHolder& BuildRewardLine(GameObject* parent, int index) {
  GameObject* line = UiLook::MakeChild(parent, "Reward" + std::to_string(index));
  UiLook::AddRect(line, {260.0f, 110.0f}, {-280.0f + 280.0f * static_cast<float>(index), 0.0f});
  auto& holder = line->AddComponent<BattleRewardHolder>();
  holder.numberOnly = false;
  holder.rewardIcon = &UiLook::AddImage(line, "Icon", "art/icons/gold.svg", {80.0f, 80.0f}, {-80.0f, 0.0f});
  holder.rewardText = &UiLook::AddLabel(line, "Text", "", 34.0f, {190.0f, 90.0f}, {50.0f, 0.0f}, UiLook::kFrameLine, true);
  return holder;
}

// A result screen's frame: the dimmed screen holding its display, the panel and the continue
// button, hidden until the battle ends.
template <class Display>
struct ResultFrame {
  // Plain pointers and a reference into the scene, which owns the objects; the frame itself is
  // only a way to return the three together.
  GameObject* screen;
  GameObject* panel;
  Display& display;
};

// Works for any display component that has `group` and `continueButton` members. Since the whole
// screen starts inactive, callers can go on filling in the display after this returns and before
// it first runs.
template <class Display>
ResultFrame<Display> BuildResultFrame(GameObject* canvas, const char* name) {
  GameObject* screen = UiLook::MakeChild(canvas, name, false);
  UiLook::AddStretched(screen);
  auto& dim = screen->AddComponent<Image>();
  dim.color = UiLook::kDim;
  auto& group = screen->AddComponent<engine::ui::CanvasGroup>();
  auto& display = screen->AddComponent<Display>();
  display.group = &group;
  auto& panel = UiLook::AddImage(screen, "Panel", "art/ui/popup_frame.svg", {960.0f, 1240.0f}, {0.0f, -40.0f});
  auto& button = UiLook::AddButton(&panel.gameObject(), "Continue", "Continue", {0.0f, -520.0f}, "art/ui/button_green.svg");
  // The handler captures nothing, so it stays valid whatever happens to the display or the battle
  // manager.
  FieldHudLinks::On(button.gameObject()).Keep(button.onClick.Connect([] { LeaveToField(); }));
  display.continueButton = &button;
  return {screen, &panel.gameObject(), display};
}

LeagueBattleResultDisplay& BuildLeagueResult(GameObject* canvas, AIBattlerBehaviour& ai) {
  const auto frame = BuildResultFrame<LeagueBattleResultDisplay>(canvas, "ResultScreen");
  GameObject* screen = frame.screen;
  GameObject* panel = frame.panel;
  auto& result = frame.display;
  result.opponent = &ai;
  // One banner for each outcome, all hidden, each with its own colour and entrance, so the result
  // only has to switch on the right one.
  result.winImage = AddBanner(screen, "Win", "VICTORY!", {0.36f, 0.74f, 0.35f, 1.0f}, BannerEntrance::Style::Burst);
  result.loseImage = AddBanner(screen, "Lose", "DEFEAT", {0.72f, 0.28f, 0.3f, 1.0f}, BannerEntrance::Style::Drop);
  result.drawImage = AddBanner(screen, "Draw", "DRAW", {0.5f, 0.5f, 0.6f, 1.0f}, BannerEntrance::Style::Swing);
  result.playerDisplay = &OpponentPreview::Build(panel, "PlayerCard", {230.0f, 230.0f}, {-320.0f, 330.0f});
  UiLook::AddLabel(panel, "Versus", "vs", 56.0f, {120.0f, 80.0f}, {-140.0f, 330.0f}, UiLook::kFrameLine, true);
  // Room for up to three opposing dragons in one row. The cards are centred at 10, 185 and 360 and
  // are 170 wide, so they run from -75 to 445 with gaps of 5, right of the "vs" label that ends at
  // -80.
  for (int i = 0; i < 3; ++i)
    result.opponentDisplays.emplace_back(&OpponentPreview::Build(panel, ("OpponentCard" + std::to_string(i)).c_str(),
                                                                 {170.0f, 170.0f}, {10.0f + 175.0f * i, 330.0f}));
  result.leaderboardObject = UiLook::MakeChild(panel, "Leaderboard");
  UiLook::AddRect(result.leaderboardObject.get(), {880.0f, 420.0f}, {0.0f, 20.0f});
  // Both fields name the same object, so hiding one hides the other. Giving the ranking an object
  // of its own would mean reviewing how the two are switched.
  result.leagueRankingObject = result.leaderboardObject;
  result.currentLeagueLabel = &UiLook::AddLabel(result.leaderboardObject.get(), "League", "", 40.0f, {800.0f, 60.0f},
                                                {0.0f, 170.0f}, UiLook::kFrameLine, true);
  // The rows sit 110 apart, at 80, -30 and -140: the next tamer to pass, the player, and the one
  // just beaten.
  result.nextTamer = &TamerDisplay::Build(result.leaderboardObject.get(), "NextTamer", {0.0f, 80.0f});
  result.playerTamer = &TamerDisplay::Build(result.leaderboardObject.get(), "PlayerRow", {0.0f, -30.0f});
  // The player's row is tinted to stand out. This relies on TamerDisplay::Build putting an Image
  // on the row's own object; the result is used without a null test.
  result.playerTamer->gameObject().GetComponent<Image>()->color = {1.0f, 0.9f, 0.55f, 1.0f};
  result.currentTamer = &TamerDisplay::Build(result.leaderboardObject.get(), "BeatenTamer", {0.0f, -140.0f});
  // The promotion, loss and draw blocks are centred on the same point as the leaderboard and start
  // hidden. They are alternatives: showing two at once would draw them on top of each other.
  result.rankUpObject = UiLook::MakeChild(panel, "RankUp", false);
  UiLook::AddRect(result.rankUpObject.get(), {880.0f, 420.0f}, {0.0f, 20.0f});
  UiLook::AddLabel(result.rankUpObject.get(), "Title", "Promoted!", 56.0f, {800.0f, 80.0f}, {0.0f, 160.0f},
                   UiLook::kFrameLine, true);
  result.previousRankIcon = &UiLook::AddImage(result.rankUpObject.get(), "Previous", "", {170.0f, 170.0f}, {-230.0f, 20.0f});
  result.newRankIcon = &UiLook::AddImage(result.rankUpObject.get(), "New", "", {200.0f, 200.0f}, {230.0f, 20.0f});
  UiLook::AddImage(result.rankUpObject.get(), "Arrow", "art/icons/forward.svg", {90.0f, 90.0f}, {0.0f, 20.0f}).color =
      UiLook::kGold;
  result.previousRankLabel = &UiLook::AddLabel(result.rankUpObject.get(), "PreviousName", "", 30.0f, {360.0f, 90.0f},
                                               {-230.0f, -120.0f});
  result.newRankLabel = &UiLook::AddLabel(result.rankUpObject.get(), "NewName", "", 34.0f, {380.0f, 90.0f},
                                          {230.0f, -120.0f}, UiLook::kFrameLine, true);
  result.lossObject = UiLook::MakeChild(panel, "LossHint", false);
  UiLook::AddRect(result.lossObject.get(), {860.0f, 300.0f}, {0.0f, 20.0f});
  UiLook::AddLabel(result.lossObject.get(), "Text", "Merge stronger dragons and try again!", 44.0f, {800.0f, 240.0f});
  result.drawObject = UiLook::MakeChild(panel, "DrawHint", false);
  UiLook::AddRect(result.drawObject.get(), {860.0f, 300.0f}, {0.0f, 20.0f});
  UiLook::AddLabel(result.drawObject.get(), "Text", "Time's up! Both dragons are still standing.", 44.0f, {800.0f, 240.0f});
  result.rewardParent = UiLook::MakeChild(panel, "Rewards", false);
  UiLook::AddRect(result.rewardParent.get(), {880.0f, 140.0f}, {0.0f, -330.0f});
  result.rewardLineTemplate = BuildRewardLine;
  // Built on the screen, not the panel, because the counters lie above the panel's top edge.
  result.rewardCounters = &BuildRewardCounters(screen);
  // A world object without a parent, not part of the canvas, so its position is in the same units
  // as the creatures: 2.6 up, above the opponent at 1.35. Downward gravity then pulls the burst
  // back over the arena.
  GameObject* confetti = engine::CreateGameObject("Victory", nullptr);
  confetti->transform().localPosition = {0.0f, 2.6f, 0.0f};
  auto& victory = Burst(confetti, "Confetti", 60, {2.0f, 4.5f}, 1.6f);
  victory.gravity = {0.0f, -4.0f, 0.0f};
  victory.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
  result.victoryParticles = &victory;
  return result;
}

GoldBattleResultDisplay& BuildGoldResult(GameObject* canvas, BattleChestBehaviour& chest) {
  const auto frame = BuildResultFrame<GoldBattleResultDisplay>(canvas, "ResultScreen");
  GameObject* screen = frame.screen;
  GameObject* panel = frame.panel;
  auto& result = frame.display;
  // The display is given the chest itself rather than a figure, since no gold has been collected
  // yet when the scene is built.
  result.chestObject = &chest;
  // The gold rush has a single outcome, so its banner is switched on right away. It still stays
  // out of sight until its parent, the hidden result screen, is shown.
  AddBanner(screen, "Win", "GOLD RUSH!", {0.93f, 0.7f, 0.2f, 1.0f}, BannerEntrance::Style::Burst)->SetActive(true);
  UiLook::AddLabel(panel, "Collected", "Your dragon shook loose", 48.0f, {860.0f, 80.0f}, {0.0f, 200.0f});
  result.goldTotalLabel = &UiLook::AddLabel(panel, "Total", "", 110.0f, {900.0f, 180.0f}, {0.0f, 40.0f},
                                            UiLook::kFrameLine, true);
  UiLook::AddImage(panel, "Chest", "art/chests/ChestLarge_open.svg", {320.0f, 260.0f}, {0.0f, -230.0f});
  return result;
}

// What both scenes share: the managers the battle reports to, the canvases, both creatures
// and the controls. Returns the pieces the two scenes wire differently.
struct Arena {
  // None of these pointers own anything; the objects belong to the scene. `rig` stays null when
  // there is no main camera, and `theirs` points at a BattleChestBehaviour in the gold rush.
  GameObject* hud = nullptr;
  GameObject* results = nullptr;
  BattleCreatureBehaviour* mine = nullptr;
  BattleCreatureBehaviour* theirs = nullptr;
  PlayerBattlerBehaviour* player = nullptr;
  Controls controls;
  BattleCameraRig* rig = nullptr;
};

void BuildSceneTutorial(GameObject* canvas) {
  TutorialBindings bindings;
  // A copy of the configuration, so clearing a step's objects below affects this scene only. The
  // steps themselves stay in the list, which keeps the chain complete for the saved step to be
  // found.
  TutorialConfig config = TutorialManager::ReadConfig();
  // A battle can be started at any step, and the arena carries on with the saved step. A field
  // step shows nothing here: its instruction points at things this scene does not have.
  for (auto& step : config.steps)
    if (!IsArenaTutorialStep(step.ID)) step.TutorialObjects.clear();
  // Only the banner shows in the arena; what the chain does on the field does nothing here.
  for (const auto& step : config.steps) {
    for (const auto& name : step.TutorialObjects)
      if (!bindings.objects.count(name)) bindings.objects[name] = engine::CreateGameObject(name, nullptr, false);
    // Start, finish and completion actions are all bound to an empty function, so a step can run
    // its full course here without field effects.
    for (const auto* actions : {&step.StartActions, &step.FinishActions, &step.OnCompleted})
      for (const auto& name : *actions) bindings.actions[name] = [] {};
  }
  // When a step names the banner, the loop above has already made a placeholder for it, which is
  // destroyed here so it is not left behind unreferenced. When none does, the lookup inserts an
  // empty entry and there is nothing to destroy.
  if (GameObject* placeholder = bindings.objects["TutorialBanner"].get()) engine::Destroy(placeholder);
  // Also fills in `bindings.instructionLabel`, so it has to come before the bindings are passed to
  // LoadSteps.
  bindings.objects["TutorialBanner"] = BuildTutorialBanner(canvas, {0.0f, 800.0f}, bindings.instructionLabel);
  // The callback refers to local variables, so SpawnConfigured has to run it before this function
  // returns.
  engine::SpawnConfigured<TutorialManager>("TutorialManager", [&](TutorialManager& t) { t.LoadSteps(config, bindings); });
}

// The order carries dependencies: the managers come first because later objects look them up, the
// canvases before the creatures that write damage numbers to one, the creatures before the camera
// rig and the player's side, and the player before the controls, which fill in its fields.
Arena BuildArena(bool goldRush) {
  Arena arena;
  engine::SpawnConfigured<ResourceManager>("ResourceManager");
  engine::SpawnConfigured<StatTracking>("StatTracking", [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  engine::SpawnConfigured<TrinketManager>("TrinketManager");
  engine::SpawnConfigured<ConsumableManager>("ConsumableManager");
  engine::SpawnConfigured<leagues::LeagueManager>("LeagueManager");
  engine::SpawnConfigured<SpecialAttackParticleLibrary>("SpecialAttackParticleLibrary", [](SpecialAttackParticleLibrary& l) {
    // One record for each pairing of attack type and element. The template path uses the type
    // alone, so every element of a type shares one effect: Quick gives "Battle/SpecialQuick" for
    // Grass and the others alike. The string must match a name given in RegisterBattleTemplates,
    // so a new attack type needs a template there too.
    for (AttackType type : EnumValues<AttackType>())
      for (ElementType element : EnumValues<ElementType>())
        l.records.push_back({type, element, 0.35f,
                             [path = "Battle/Special" + std::string(EnumToString(type))](GameObject* parent) {
                               return engine::Resources::InstantiateInactive(path, parent);
                             }});
    // The fallback instantiates the quick effect, which the same registration provides.
    l.fallbackParticles = {AttackType::Quick, ElementType::Grass, 0.3f, [](GameObject* parent) {
                             return engine::Resources::InstantiateInactive("Battle/SpecialQuick", parent);
                           }};
  });

  // Stays inactive until the ArenaBackdrop has its sprite reference, since that component replaces
  // the picture when it starts.
  auto* backdrop = engine::CreateGameObject("Backdrop", nullptr, false);
  auto& picture = backdrop->AddComponent<engine::SpriteRenderer>();
  picture.sprite = goldRush ? "art/backgrounds/background_3.svg" : "art/backgrounds/background_0.svg";
  // Larger than the view, so a shaking camera never shows past its edge.
  picture.size = {6.2f, 11.0f};
  picture.sortingOrder = -100;
  // Only league battles follow the current league; the gold rush keeps its fixed background.
  if (!goldRush) backdrop->AddComponent<ArenaBackdrop>().sprite = &picture;
  backdrop->SetActive(true);

  arena.hud = MakeCanvas("BattleHud", kHudOrder);
  GameObject* numbers = MakeCanvas("DamageNumbers", kNumbersOrder);
  // Popoffs go into a stretched child of the numbers canvas, so their positions are measured over
  // the full screen.
  GameObject* damageCanvas = UiLook::MakeChild(numbers, "Numbers");
  UiLook::AddStretched(damageCanvas);
  GameObject* tutorial = MakeCanvas("Tutorial", kTutorialOrder);
  arena.results = MakeCanvas("Results", kResultOrder);

  arena.mine = &BuildCreature(damageCanvas, "PlayerCreature", kPlayerPlace, false, false);
  // Set for the player's creature only; the opponent's keeps the default.
  arena.mine->usesTrinkets = true;
  arena.theirs = &BuildCreature(damageCanvas, "OpponentCreature", kOpponentPlace, true, goldRush);
  // Without a main camera the arena is still built, just with no rig and no shaking. The listener
  // is added to both creatures, so a special attack shakes the screen whichever side it hits.
  if (auto* camera = engine::Camera::main()) {
    arena.rig = &camera->gameObject().AddComponent<BattleCameraRig>();
    arena.rig->creatures = {arena.mine, arena.theirs};
    for (BattleCreatureBehaviour* creature : {arena.mine, arena.theirs}) {
      auto& shake = creature->gameObject().AddComponent<ShakeOnSpecialHit>();
      shake.rig = arena.rig;
      shake.creature = creature;
    }
  }
  // The creature and labels are assigned inside the configuring callback, so the player's side has
  // them before it goes live.
  arena.player = &engine::SpawnConfigured<PlayerBattlerBehaviour>("PlayerSide", [&](PlayerBattlerBehaviour& p) {
    p.creature = arena.mine;
    BuildSideLabels(arena.hud, p, {-180.0f, -560.0f}, "Player");
  });
  arena.controls = BuildControls(arena.hud, *arena.player, !goldRush);
  BuildSceneTutorial(tutorial);
  return arena;
}

// The pieces every battle manager is given.
void WireManager(BattleManager& manager, const Arena& arena, BattlerBehaviour& opponent, GameObject* blockerCanvas) {
  // Call this from the manager's configuring callback, as both scenes do, so the references exist
  // before the manager starts. The two sides are linked both ways here; until then neither knows
  // its opponent.
  manager.player = arena.player;
  manager.ai = &opponent;
  arena.player->opponent = &opponent;
  opponent.opponent = arena.player;
  manager.battleUIHolder = arena.controls.holder;
  BuildClock(arena.hud, manager);
  auto& countdown = UiLook::AddLabel(arena.hud, "Countdown", "", 260.0f, {900.0f, 320.0f}, {0.0f, 120.0f},
                                     UiLook::kGold, true);
  // Hidden until the manager needs it. It lives on the HUD canvas, so the tutorial and result
  // canvases can still cover it.
  countdown.gameObject().SetActive(false);
  manager.battleCountdown = &countdown;
  // A full-screen image with zero alpha: nothing is seen, but it lies on the topmost canvas and
  // covers every control below. It starts inactive, because while active it would keep taps from
  // the HUD and the results.
  GameObject* blocker = UiLook::MakeChild(blockerCanvas, "SpecialBlocker", false);
  UiLook::AddStretched(blocker);
  blocker->AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
  manager.uiBlocker = blocker;
  // Sits on the manager's own object, so it lives exactly as long as the manager it refers to.
  auto& feel = manager.gameObject().AddComponent<BattleFeel>();
  feel.manager = &manager;
  feel.player = arena.player;
}

}  // namespace

// Both pools use the same builder and differ only in its flag. The keys are constants of the
// creature and chest classes, which keeps the pool and its users on the same names.
std::vector<vorn::general::PoolableObject> BattleScenePoolEntries() {
  return {{BattleCreatureBehaviour::kDamageTextPool, [](GameObject* parent) { return BuildPopoff(parent, false); }, 12},
          {BattleChestBehaviour::kGoldPopoffPool, [](GameObject* parent) { return BuildPopoff(parent, true); }, 12}};
}

// Has to run before a battle scene instantiates any of these names. Each builder returns an
// inactive object under the given parent, leaving it to the user to place it and switch it on.
void RegisterBattleTemplates() {
  // The gold rush's chest: the big chest picture, gently breathing.
  engine::Resources::RegisterTemplate(kChestTemplate, [](GameObject* parent) {
    GameObject* object = engine::CreateGameObject("Chest", parent, false);
    auto& sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "art/chests/ChestLarge.svg";
    sprite.size = {1.2f, 1.0f};
    sprite.sortingOrder = 10;
    object->AddComponent<engine::Animator>();
    return object;
  });
  // Takes the builder as `auto` because every lambda has a type of its own.
  auto special = [](const char* path, auto build) { engine::Resources::RegisterTemplate(path, build); };
  special("Battle/SpecialQuick", [](GameObject* parent) {
    GameObject* object = engine::CreateGameObject("SpecialQuick", parent, false);
    auto& effect = object->AddComponent<ProjectileAttackParticles>();
    auto& trail = Burst(object, "Trail", 40, {0.2f, 0.8f}, 0.5f);
    // Turns the one-shot burst into a steady trail. At 90 particles a second living 0.25 to 0.5
    // seconds, about 34 are alive on average, just under the cap of 40 that Burst set; a higher
    // rate or longer life would need a higher cap.
    trail.bursts = {};
    trail.rateOverTime = 90.0f;
    trail.loop = true;
    trail.startSize = {0.25f, 0.5f};
    effect.particles = &trail;
    effect.travelTime = 0.45f;
    return object;
  });
  special("Battle/SpecialNormal", [](GameObject* parent) {
    GameObject* object = engine::CreateGameObject("SpecialNormal", parent, false);
    auto& effect = object->AddComponent<DirectionalAttackParticles>();
    auto& cone = Burst(object, "Cone", 70, {3.0f, 6.0f}, 0.7f);
    // Replaces Burst's circle, so the particles fly out to one side instead of all round.
    cone.shape = engine::EmissionShape::Cone;
    cone.startSize = {0.25f, 0.55f};
    effect.particles = &cone;
    return object;
  });
  special("Battle/SpecialHeavy", [](GameObject* parent) {
    GameObject* object = engine::CreateGameObject("SpecialHeavy", parent, false);
    auto& effect = object->AddComponent<ChargeResultParticles>();
    // Two separate systems: the charge, whose upward gravity lifts its particles, and the blast,
    // which is the one assigned to `particles`. Charge particles live 0.5 to 1.0 seconds, around
    // the result delay of 0.9, so adjust the two together.
    auto& charge = Burst(object, "Charge", 40, {0.5f, 1.2f}, 1.0f);
    charge.gravity = {0.0f, 2.0f, 0.0f};
    auto& blast = Burst(object, "Blast", 90, {2.5f, 5.5f}, 0.8f);
    blast.startSize = {0.3f, 0.7f};
    effect.chargeParticles = &charge;
    effect.particles = &blast;
    effect.resultDelay = 0.9f;
    return object;
  });
}

// The opponent side comes first because the result screen takes it, and both exist before the
// manager that is given them. The button that continues the match is connected last, once there is
// a manager to call.
void BuildBattleScene(engine::Scene&) {
  Arena arena = BuildArena(false);
  auto& ai = engine::SpawnConfigured<AIBattlerBehaviour>("OpponentSide", [&](AIBattlerBehaviour& a) {
    a.creature = arena.theirs;
    BuildSideLabels(arena.hud, a, {180.0f, 560.0f}, "Opponent");
    // A dark pill under the white name: the sky behind it is light.
    // Room for the longest tamer's name on one line, clear of the eggs.
    NameBackdrop(arena.hud, "TamerNameBack", {570.0f, 66.0f}, {0.0f, 690.0f});
    a.tamerNameLabel = &UiLook::AddLabel(arena.hud, "TamerName", "", 34.0f, {550.0f, 60.0f}, {0.0f, 690.0f},
                                         UiLook::kWhite, true);
    a.tamerNameLabel->wordWrap = false;
    GameObject* eggs = UiLook::MakeChild(arena.hud, "Eggs");
    // The parent is centred at 400 and the first egg 80 left of that, so eggs stand at 320, 390
    // and 460. The first begins at 288, just past the name pill's edge at 285.
    UiLook::AddRect(eggs, {300.0f, 80.0f}, {400.0f, 690.0f});
    a.eggParent = eggs;
    a.eggTemplate = [](GameObject* parent, ElementType element) -> Image& {
      // The slot is the number of children before this egg is added, so eggs line up from left to
      // right in the order they are requested.
      const int slot = static_cast<int>(parent->childCount());
      auto& egg = UiLook::AddImage(parent, "Egg" + std::to_string(slot), "art/field/bonus_egg.svg", {64.0f, 76.0f},
                                   {-80.0f + 70.0f * static_cast<float>(slot), 0.0f});
      UiLook::AddImage(&egg.gameObject(), "Element", DragonHelper::GetBasicIconForElement(element), {30.0f, 30.0f},
                       {0.0f, -6.0f});
      return egg;
    };
  });
  GameObject* blockerCanvas = MakeCanvas("Blocker", kBlockerOrder);
  auto& result = BuildLeagueResult(arena.results, ai);
  // Added to the results canvas after the result screen, so it would draw over it. It bridges two
  // dragons of the same opponent, while the result screen ends the battle.
  GameObject* continueScreen = UiLook::BuildModal(arena.results, "ContinueScreen", "Panel", "art/ui/popup_frame.svg",
                                                  {800.0f, 460.0f});
  GameObject* panel = continueScreen->FindChild("Panel");
  UiLook::AddLabel(panel, "Title", "Knocked out!", 64.0f, {720.0f, 100.0f}, {0.0f, 110.0f}, UiLook::kFrameLine, true);
  UiLook::AddLabel(panel, "Body", "The tamer sends in the next dragon.", 38.0f, {720.0f, 90.0f}, {0.0f, 10.0f});
  auto& next = UiLook::AddButton(panel, "Continue", "Continue", {0.0f, -130.0f}, "art/ui/button_green.svg");
  // The faint plays out before the panel bursts in over it.
  auto& entrance = panel->AddComponent<BannerEntrance>();
  entrance.delay = 0.6;
  entrance.length = 0.35f;
  auto* manager = &engine::SpawnConfigured<BattleManager>("BattleManager", [&](BattleManager& m) {
    WireManager(m, arena, ai, blockerCanvas);
    m.resultScreen = &result;
    m.continueScreen = continueScreen;
  });
  engine::Ref<BattleManager> managerRef(manager);
  // Unlike the Continue button of the result screen, this one stays in the scene and asks the
  // manager to go on. The Ref is tested first because the button may outlive the manager.
  FieldHudLinks::On(next.gameObject()).Keep(next.onClick.Connect([managerRef] {
    if (managerRef) managerRef->ContinueMatch();
  }));
  result.player.Name = "You";
}

void BuildGoldRushScene(engine::Scene&) {
  Arena arena = BuildArena(true);
  // Valid only because BuildArena(true) creates the opponent as a BattleChestBehaviour; with false
  // this cast would be undefined behaviour.
  auto& chest = *static_cast<BattleChestBehaviour*>(arena.theirs);
  // The chest's side gets a name label only. BuildSideLabels is not called for it, so its HP bar,
  // HP label and element icon are not set here.
  auto& ai = engine::SpawnConfigured<NonAttackingBattlerBehaviour>("ChestSide", [&](NonAttackingBattlerBehaviour& a) {
    a.creature = &chest;
    NameBackdrop(arena.hud, "ChestNameBack", {440.0f, 76.0f}, {180.0f, 620.0f});
    a.nameLabel = &UiLook::AddLabel(arena.hud, "ChestName", "", 48.0f, {420.0f, 70.0f}, {180.0f, 620.0f},
                                    UiLook::kWhite, true);
  });
  // A child of the chest, so the coins burst from wherever the chest is. Strong downward gravity
  // makes them drop quickly within their 0.6 seconds at most.
  GameObject* sparkle = engine::CreateGameObject("GoldBurst", &chest.gameObject());
  auto& coins = Burst(sparkle, "Coins", 14, {1.5f, 3.0f}, 0.6f);
  coins.startColor = {1.0f, 0.82f, 0.25f, 1.0f};
  coins.gravity = {0.0f, -6.0f, 0.0f};
  chest.GoldPopoffEffect = &coins;
  GameObject* blockerCanvas = MakeCanvas("Blocker", kBlockerOrder);
  auto& result = BuildGoldResult(arena.results, chest);
  engine::SpawnConfigured<GoldBattleManager>("GoldBattleManager", [&](GoldBattleManager& m) {
    WireManager(m, arena, ai, blockerCanvas);
    m.timer = gold_rush::kBattleTime;
    m.resultScreen = &result;
    m.chestObject = &chest;
    // The multiplier goes on the chest, not on the manager.
    chest.GoldMultiplier = gold_rush::kGoldMultiplier;
    // The chest's data is written out here instead of being looked up. `ModelTemplate` is the name
    // registered in RegisterBattleTemplates; sharing the constant keeps the two from drifting
    // apart.
    m.chestInfo.ID = 0;
    m.chestInfo.Name = "Treasure Chest";
    m.chestInfo.Type = ElementType::Grass;
    m.chestInfo.SpecialAttack = AttackType::Normal;
    m.chestInfo.ModelTemplate = kChestTemplate;
  });
}

}  // namespace brimvale::scenes
