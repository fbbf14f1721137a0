/*
 * Builds the target practice scene entirely in code. The managers for currencies, statistics and
 * consumables come first, then the range, the three canvases, the targets, the shooter, the HUD
 * and the end screen. The round's manager is spawned last, because it is handed references to the
 * targets, shooter, clock and score made before it. When it reports the end of the round, the
 * handler here hides the controls, fills the end screen and shows it; Continue on that screen
 * leads back to the field. The builders mostly create objects inactive, set their fields and only
 * then switch them on.
 */
#include "scenes/target_practice_scene.h"

#include <string>

#include <spdlog/spdlog.h>

#include "battle/screens/battle_reward_holder.h"
#include "core/game_manager.h"
#include "core/timer.h"
#include "economy/consumable_manager.h"
#include "economy/resource_manager.h"
#include "core/stat_tracking.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "minigame/minigame_effects.h"
#include "minigame/minigame_info.h"
#include "minigame/minigame_target.h"
#include "minigame/position_lerp.h"
#include "minigame/projectile_shooter.h"
#include "minigame/screens/score_pop.h"
#include "minigame/screens/target_practice_end_screen.h"
#include "minigame/target_practice_manager.h"
#include "scenes/field_hud.h"
#include "scenes/field_hud_links.h"
#include "scenes/scene_parts.h"
#include "ui/effects/bounce_effect.h"
#include "ui/windows/ui_look.h"

namespace brimvale::scenes {

using engine::GameObject;

namespace {

// Canvas orders, lowest first: the drag area must stay under the HUD, and the end screen above
// both. Keep that ranking if a canvas is added between them.
constexpr int kControlsOrder = 5;
constexpr int kHudOrder = 10;
constexpr int kEndScreenOrder = 50;
constexpr int kFieldScene = 0;

constexpr glm::vec4 kDusk{0.36f, 0.34f, 0.55f, 1.0f};
// The board art's size at scale 1, and where its bull's-eye sits.
constexpr float kBoardSize = 1.05f;
// Half the board's art is 0.525, so the outermost 0.065 of the picture lies outside the collider
// and a graze there does not count.
constexpr float kBoardRadius = 0.46f;
constexpr float kGroundTop = -3.95f;
constexpr float kLauncherSize = 1.5f;
// The launcher's fork, where the fireball leaves, above the launcher's centre.
constexpr float kForkHeight = 0.13f;
constexpr float kPreviewDotSize = 0.42f;


// Sets up what does not depend on the settings. A missing main camera only costs the dusk
// background; the backdrop and ground are still made.
void BuildRange() {
  if (auto* camera = engine::Camera::main()) camera->backgroundColor = kDusk;
  SceneParts::AddWorldSprite("RangeBackdrop", "art/backgrounds/target_range.svg", {5.625f, 10.0f}, {}, -100);
  // What a miss lands on: wide, so a throw off the side still comes down and fizzles.
  GameObject* ground = engine::CreateGameObject("Ground", nullptr, false);
  ground->tag = "Ground";
  // The box is 2 high and centred on its object, so the centre goes 1 below the surface: at -4.95
  // it spans -5.95 to -3.95, which puts its top at kGroundTop.
  ground->transform().localPosition = {0.0f, kGroundTop - 1.0f, 0.0f};
  ground->AddComponent<engine::BoxCollider>().size = {60.0f, 2.0f};
  // Switched on last, so nothing meets the ground before its tag and collider are in place.
  ground->SetActive(true);
}

// Makes one board and, when the settings give it a second position, the path it travels. The index
// keeps the object names apart. The returned component belongs to the new object, so callers
// should hold it through a Ref.
MinigameTarget& BuildTarget(const MinigameSettings::Target& config, float respawnDelay, int index) {
  const std::string name = "Target" + std::to_string(index);
  const glm::vec2 at{config.position.x, config.position.y};
  GameObject* object = engine::CreateGameObject(name, nullptr, false);
  object->transform().localPosition = {at.x, at.y, 0.0f};
  object->transform().localScale = glm::vec3(config.scale);
  auto& board = object->AddComponent<engine::SpriteRenderer>();
  board.sprite = "art/minigame/target_board.svg";
  board.size = glm::vec2(kBoardSize);
  board.sortingOrder = 10;
  auto& collider = object->AddComponent<engine::CircleCollider>();
  collider.radius = kBoardRadius;
  // A trigger reports the overlap without acting as a solid obstacle, unlike the ground's
  // collider.
  collider.isTrigger = true;
  auto& target = object->AddComponent<MinigameTarget>();
  target.respawnDelay = respawnDelay;
  target.coll = &collider;

  // Without moveTo the board stays where it is and gets no path objects. With it, the rope starts
  // at the midpoint: ends at (-2, 1) and (2, 1) put it at (0, 1).
  if (config.moveTo) {
    const glm::vec2 end{config.moveTo->x, config.moveTo->y};
    // The two end markers are objects of their own, not children of the board, since children
    // would move along with it and the ends would never stay put.
    GameObject* start = engine::CreateGameObject(name + "Start");
    start->transform().localPosition = {at.x, at.y, 0.0f};
    GameObject* finish = engine::CreateGameObject(name + "End");
    finish->transform().localPosition = {end.x, end.y, 0.0f};
    // A rope the board rides along; stretched between the ends at start.
    auto& rope = SceneParts::AddWorldSprite(name + "Path", "art/minigame/rope.svg", {1.0f, 0.1f},
                                            (at + end) * 0.5f, 2);
    auto& lerp = object->AddComponent<PositionLerp>();
    lerp.startTransform = start;
    lerp.endTransform = finish;
    lerp.lerpTime = config.lerpTime;
    lerp.pathVisualisation = &rope.gameObject();
  }
  // Only now, with the collider, the delay and any movement set, may the board's components start.
  object->SetActive(true);
  return target;
}

// The launcher, its charge glow and the fireball's way out; the preview's dots.
ProjectileShooter& BuildShooter(const MinigameSettings& settings, GameObject* controls) {
  const glm::vec2 at{settings.launcher.x, settings.launcher.y};
  auto& launcher =
      SceneParts::AddWorldSprite("Launcher", "art/minigame/launcher.svg", glm::vec2(kLauncherSize), at, 20);
  auto& animator = launcher.gameObject().AddComponent<engine::Animator>();
  // The kick when a shot leaves: the weight climbs from 0 to 1 at 0.08 and is back at 0 by 0.3. At
  // full weight the launcher sits 0.12 lower, a little wider and a little shorter. The motion is
  // keyed to the animator parameter named here, so the two must keep the same name.
  engine::ProceduralMotion recoil;
  recoil.parameter = "Attack";
  recoil.weight =
      engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 12.0f}, {0.08f, 1.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f, 0.0f}});
  recoil.offset = {0.0f, -0.12f, 0.0f};
  recoil.scaleChange = {0.08f, -0.1f, 0.0f};
  animator.AddMotion(recoil);

  GameObject* spawn = engine::CreateGameObject("ProjectileSpawn");
  // With a launcher size of 1.5 the fork is 1.5 * 0.13 = 0.195 above the centre. Scaling by the
  // size keeps the spawn point on the fork if the launcher is resized.
  spawn->transform().localPosition = {at.x, at.y + kLauncherSize * kForkHeight, 0.0f};
  auto& charge = MinigameEffects::BuildCharge(spawn);

  // The dots' parent stays inactive here; the shooter receives it as its preview and needs as many
  // dots under it as its own linePointCount, so both take the count from the same setting.
  GameObject* preview = engine::CreateGameObject("PreviewTrajectory", nullptr, false);
  for (int i = 0; i < settings.linePointCount; ++i) {
    auto& dot = SceneParts::AddWorldSprite("Dot" + std::to_string(i), "art/minigame/aim_dot.svg",
                                           glm::vec2(kPreviewDotSize), {}, 30, preview);
    // Dots shrink along the path: of 10, the first has scale 1, the sixth 0.775 and the last
    // 0.595. The cast makes the division a float one, and a count of zero never reaches it.
    dot.gameObject().transform().localScale = glm::vec3(1.0f - 0.45f * static_cast<float>(i) / settings.linePointCount);
  }

  // The drag area fills the controls canvas and stays inactive until its shooter has all its
  // references, which happens at the end of this function.
  GameObject* area = UiLook::MakeChild(controls, "ShooterArea", false);
  UiLook::AddStretched(area);
  area->AddComponent<engine::ui::Image>().color = glm::vec4(0.0f);  // invisible, but it takes the drags
  auto& shooter = area->AddComponent<ProjectileShooter>();
  shooter.projectileSpawnTransform = spawn;
  shooter.previewTrajectory = preview;
  shooter.linePointCount = settings.linePointCount;
  shooter.launchVelocity = settings.launchVelocity;
  shooter.planeDistance = settings.planeDistance;
  shooter.shotDelay = settings.shotDelay;
  shooter.chargeParticles = &charge;
  shooter.anim = &animator;

  // The hint hangs from the controls canvas rather than the drag area, so it comes and goes with
  // the controls, while the shooter can still switch it on its own.
  auto& hint = UiLook::AddLabel(controls, "DragHint", "Drag to aim, let go to throw!", 50.0f, {900.0f, 80.0f},
                                {0.0f, -460.0f}, UiLook::kWhite, true);
  hint.gameObject().AddComponent<BounceEffect>().onUI = true;
  shooter.dragIndicator = &hint.gameObject();
  area->SetActive(true);
  return shooter;
}

// What the rest of the scene needs from the HUD: the clock and score go to the round's manager,
// the counters to the end screen.
struct Hud {
  engine::Ref<Timer> clock;
  engine::Ref<engine::ui::Text> score;
  std::vector<engine::Ref<engine::ui::RectTransform>> counters;  // by BattleRewardType
};

// Reuses the field's top bar, puts the round's clock into its bonus slot and adds the hit counter
// as a separate badge.
Hud BuildHud(GameObject* canvas) {
  Hud hud;
  const FieldHud::TopBar top = FieldHud::BuildTopBar(canvas);
  if (top.income) top.income->gameObject().SetActive(false);  // no creatures earn here
  GameObject* clockObject = UiLook::MakeChild(top.bonusSlot.get(), "Clock", false);
  UiLook::AddRect(clockObject, {220.0f, 150.0f});
  UiLook::AddImage(clockObject, "Icon", "art/icons/clock.svg", {70.0f, 70.0f}, {-70.0f, 0.0f});
  auto& clockLabel = UiLook::AddLabel(clockObject, "Remaining", "", 58.0f, {150.0f, 80.0f}, {40.0f, 0.0f},
                                      UiLook::kWhite, true);
  auto& clock = clockObject->AddComponent<Timer>();
  clock.remainingTimeText = &clockLabel;
  clock.fixedDuration = true;
  // The timer starts life only after it has its label and its fixed-duration flag.
  clockObject->SetActive(true);
  hud.clock = &clock;

  GameObject* badge = UiLook::MakeChild(canvas, "ScoreBadge");
  UiLook::AddRect(badge, {220.0f, 170.0f}, {-400.0f, 680.0f});
  auto& back = badge->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/toast.svg";
  back.raycastTarget = false;
  UiLook::AddLabel(badge, "Caption", "Hits", 32.0f, {200.0f, 40.0f}, {0.0f, 46.0f}, UiLook::kGold, true);
  auto& score = UiLook::AddLabel(badge, "Score", "0", 88.0f, {200.0f, 110.0f}, {0.0f, -16.0f}, UiLook::kWhite, true);
  hud.score = &score;

  // Sized before use, because indexing does not grow a vector; the Gold and Gem values must
  // therefore stay below 3. The slot that neither of them fills remains an empty Ref, which
  // readers of the list have to allow for.
  hud.counters.resize(3);
  hud.counters[static_cast<std::size_t>(BattleRewardType::Gold)] =
      top.gold->gameObject().GetComponent<engine::ui::RectTransform>();
  hud.counters[static_cast<std::size_t>(BattleRewardType::Gem)] =
      top.gems->gameObject().GetComponent<engine::ui::RectTransform>();
  return hud;
}

// Builds one reward line under the given parent, with icon and amount left blank. The end screen
// receives the function itself as its template, so it can produce a line whenever it needs one.
BattleRewardHolder& BuildRewardLine(GameObject* parent) {
  GameObject* line = UiLook::MakeChild(parent, "RewardLine", false);
  UiLook::AddRect(line, {200.0f, 170.0f});
  auto& icon = UiLook::AddImage(line, "Icon", "", {96.0f, 96.0f}, {0.0f, 30.0f});
  auto& text = UiLook::AddLabel(line, "Amount", "", 40.0f, {200.0f, 56.0f}, {0.0f, -52.0f}, UiLook::kFrameLine, true);
  auto& holder = line->AddComponent<BattleRewardHolder>();
  holder.rewardIcon = &icon;
  holder.rewardText = &text;
  line->SetActive(true);
  return holder;
}

// Builds the end screen as a modal and connects its parts. The tally, step icons and reward lines
// start empty or at zero; the screen component gets references to them along with the settings it
// needs to fill them.
TargetPracticeEndScreen& BuildEndScreen(GameObject* canvas, const MinigameSettings& settings, const Hud& hud) {
  GameObject* root = UiLook::BuildModal(canvas, "TargetPracticeEnd", "Panel", "art/ui/window_frame.svg",
                                        {900.0f, 1180.0f});
  auto& group = root->AddComponent<engine::ui::CanvasGroup>();
  auto& screen = root->AddComponent<TargetPracticeEndScreen>();
  GameObject* panel = root->FindChild("Panel");
  // The panel's origin is its centre, so the top edge is at 590; going down half the header's
  // height gives the middle of the header strip for the title.
  const float header = 1180.0f * 0.5f - UiLook::kWindowHeaderHeight * 0.5f;
  UiLook::AddLabel(panel, "Title", "Time's up!", 64.0f, {700.0f, 110.0f}, {0.0f, header + 4.0f}, UiLook::kWhite, true);
  UiLook::AddLabel(panel, "Caption", "Targets smashed", 46.0f, {700.0f, 70.0f}, {0.0f, 330.0f});
  auto& tally = UiLook::AddLabel(panel, "TotalTally", "0", 150.0f, {600.0f, 180.0f}, {0.0f, 190.0f},
                                 UiLook::kFrameLine, true);

  const float barWidth = 700.0f;
  const glm::vec2 barAt{0.0f, 20.0f};
  auto& fill = UiLook::AddLoadingBar(panel, barAt, barWidth);
  // With 4 rewards on the 700 wide bar the steps fall at -175, 0, 175 and 350, the last one on the
  // bar's right end. With no rewards the loop does not run, so nothing is divided by zero.
  const std::size_t n = settings.potentialRewards.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Each reward sits where its step of points ends along the bar.
    const float at = -barWidth * 0.5f + barWidth * static_cast<float>(i + 1) / static_cast<float>(n);
    auto& icon = UiLook::AddImage(panel, "Step" + std::to_string(i), "", {84.0f, 84.0f}, {at, barAt.y + 70.0f});
    // Pushed in the settings' order, so image i belongs to reward i; the sprites are still blank
    // here.
    screen.progressBarImages.emplace_back(&icon);
    // Adding 0.5 before the cut to int rounds to the nearest whole point: an interval of 2.5
    // labels the steps 3, 5 and 8.
    const int points = static_cast<int>(settings.rewardInterval * static_cast<float>(i + 1) + 0.5f);
    UiLook::AddLabel(panel, "StepPoints" + std::to_string(i), std::to_string(points), 30.0f, {100.0f, 40.0f},
                     {at, barAt.y - 50.0f});
  }

  GameObject* lines = UiLook::MakeChild(panel, "Rewards");
  UiLook::AddRect(lines, {820.0f, 180.0f}, {0.0f, -200.0f});
  // Centred and not stretched, so any number of lines sits in the middle at its own width: three
  // lines of 200 with gaps of 10 take 620 of the 820.
  auto& layout = lines->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout.childAlignment = engine::ui::TextAnchor::MiddleCenter;
  layout.childForceExpandWidth = false;
  layout.spacing = 10.0f;

  auto& continueButton = UiLook::AddButton(panel, "ContinueButton", "Continue", {0.0f, -440.0f},
                                           "art/ui/button_green.svg", {420.0f, 120.0f});
  // The click handler holds a Ref instead of a plain reference, so it can test whether the button
  // still exists when it runs.
  engine::Ref<engine::ui::Button> continueRef(&continueButton);
  FieldHudLinks::On(continueButton.gameObject()).Keep(continueButton.onClick.Connect([continueRef] {
    if (continueRef) continueRef->interactable = false;  // one way back, however often it is tapped
    if (auto* manager = GameManager::Instance()) manager->ChangeScene(kFieldScene);
  }));
  // Shares its position with Continue, so turning it on without moving one of them would make the
  // two overlap.
  auto& doubleButton = UiLook::AddButton(panel, "DoubleButton", "Double", {0.0f, -440.0f});
  doubleButton.gameObject().SetActive(false);

  screen.group = &group;
  screen.potentialRewards = settings.PotentialRewards();
  screen.rewardInterval = settings.rewardInterval;
  screen.tallyFillTime = settings.tallyFillTime;
  screen.totalTally = &tally;
  screen.progressBar = &fill;
  screen.rewardIcons = {"art/icons/potion.svg", "art/icons/gold.svg", "art/icons/gem.svg"};
  screen.rewardParent = lines;
  screen.rewardLineTemplate = BuildRewardLine;
  screen.continueButton = &continueButton;
  screen.doubleButton = &doubleButton;
  screen.rewardCounters = hud.counters;
  return screen;
}

}  // namespace

std::vector<vorn::general::PoolableObject> TargetPracticePoolEntries() { return MinigameEffects::PoolEntries(); }

// A broken settings file must not keep the player on a blank screen: one board and the
// built-in values still make a round, and the log says what is wrong.
void BuildTargetPracticeScene(engine::Scene&) {
  MinigameSettings settings;
  // A failed load is logged and the round is built anyway from defaults.
  try {
    settings = MinigameSettings::Load();
  } catch (const std::exception& e) {
    spdlog::error("{}; target practice uses one board and its built-in values", e.what());
    settings = MinigameSettings{};
    // The default list needs this one entry, because the builder below takes the first target as
    // the initial one.
    settings.targets.push_back({});
  }
  BuildTargetPracticeScene(settings);
}

// Expects at least one target in the settings. The canvases are made before the things placed on
// them, and the manager comes after everything it refers to.
void BuildTargetPracticeScene(const MinigameSettings& settings) {
  // The currencies and statistics the round pays into; their records are applied as on the field.
  engine::SpawnConfigured<ResourceManager>("ResourceManager");
  // The tracked statistics are loaded in the configuring callback, so they are set as part of the
  // spawn and not afterwards.
  engine::SpawnConfigured<StatTracking>("StatTracking",
                                        [](StatTracking& s) { s.TrackedStats = StatTracking::LoadTrackedStats(); });
  engine::SpawnConfigured<ConsumableManager>("ConsumableManager");

  BuildRange();
  GameObject* controls = SceneParts::MakeCanvas("Controls", kControlsOrder);
  controls->SetActive(false);  // shown a little after the start
  GameObject* hudCanvas = SceneParts::MakeCanvas("TargetPracticeHud", kHudOrder);
  GameObject* endCanvas = SceneParts::MakeCanvas("TargetPracticeEndCanvas", kEndScreenOrder);

  // Kept in the settings' order; the first board is the one the round opens with.
  std::vector<engine::Ref<MinigameTarget>> targets;
  for (std::size_t i = 0; i < settings.targets.size(); ++i)
    targets.emplace_back(&BuildTarget(settings.targets[i], settings.respawnDelay, static_cast<int>(i)));
  ProjectileShooter& shooter = BuildShooter(settings, controls);
  const Hud hud = BuildHud(hudCanvas);
  hud.score->gameObject().AddComponent<ScorePop>();
  TargetPracticeEndScreen& endScreen = BuildEndScreen(endCanvas, settings, hud);
  // The shared round information is attached before the manager exists, so it is there before any
  // round can end.
  endScreen.info = &MinigameInfo::Shared();

  // The callback captures this function's locals by reference, so it has to run before this
  // function returns; nothing in it may be put off until later.
  engine::SpawnConfigured<TargetPracticeManager>("TargetPracticeManager", [&](TargetPracticeManager& m) {
    m.gameTime = settings.gameTime;
    m.timer = hud.clock;
    m.targets = targets;
    // Calling front() on an empty list is undefined, hence the need for at least one target.
    m.initialTarget = targets.front();
    m.targetsDestroyedLabel = hud.score;
    m.shooter = &shooter;
    m.safeArea = controls;
    engine::Ref<TargetPracticeEndScreen> screen(&endScreen);
    engine::Ref<GameObject> controlsRef(controls);
    // This handler runs long after the builder has returned, so it copies Refs instead of
    // capturing locals by reference. The controls go off first, even if the screen is gone, to end
    // aiming. The display is updated before it is shown, and the outcome passed is Win whatever
    // the score, as the round has no losing result here.
    FieldHudLinks::On(endScreen.gameObject()).Keep(m.onGameEnded.Connect([screen, controlsRef] {
      if (controlsRef) controlsRef->SetActive(false);
      if (!screen) return;
      screen->UpdateDisplay(BattleOutcome::Win);
      screen->Show();
    }));
  });
}

}  // namespace brimvale::scenes
