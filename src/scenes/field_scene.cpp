/*
 * Assembles the field screen in one pass: canvases first, then the world objects and managers,
 * then the bars, windows and popups, and last the introduction and tutorial. Each step hands its
 * results to later ones as references, so the order of the calls is the order of the dependencies.
 * The widget table on the HUD canvas is filled along the way with the controls the builders
 * return. Callbacks that outlive the build capture Refs and test them when called, and listeners
 * between widgets are kept on the HUD canvas so that they end with it.
 */
#include "scenes/field_scene.h"

#include <memory>
#include <string>

#include "battle/screens/battle_energy_display.h"
#include "battle/battle_energy_manager.h"
#include "battle/battle_planner.h"
#include "battle/league_manager.h"
#include "battle/screens/battle_panel.h"
#include "battle/screens/league_display.h"
#include "battle/screens/loadout_display.h"
#include "core/timer.h"
#include "core/tutorial_banner_scope.h"
#include "field/screens/bonus_display.h"
#include "field/screens/boost_bar.h"
#include "field/bonus_manager.h"
#include "economy/loot_box_manager.h"
#include "economy/screens/return_to_game_handler.h"
#include "economy/screens/trinket_level_up_indicator.h"
#include "economy/screens/upgrade_available_indicator.h"
#include "economy/achievement_manager.h"
#include "economy/upgrade_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "field/automerger.h"
#include "field/creature_spawner.h"
#include "field/screens/creature_unlock_ui.h"
#include "field/drag_indicator.h"
#include "field/screens/element_toggle_indicator.h"
#include "field/screens/element_unlock_screen.h"
#include "field/field_effects.h"
#include "field/screens/introduction_behaviour.h"
#include "field/merge_indicator.h"
#include "field/node_battle_zone.h"
#include "field/node_grid_settings.h"
#include "field/node_manager.h"
#include "field/screens/sell_display.h"
#include "field/tutorial_banner_placement.h"
#include "field/tutorial_manager.h"
#include "scenes/screens/economy_screens.h"
#include "scenes/field_hud.h"
#include "scenes/field_hud_links.h"
#include "scenes/field_hud_widgets.h"
#include "scenes/minigame_planner_panel.h"
#include "scenes/scene_parts.h"
#include "online/analytics_initialiser.h"
#include "scenes/holiday_decorations.h"
#include "scenes/screens/options_window.h"
#include "scenes/screens/tutorial_banner.h"
#include "store/gem_store_settings.h"
#include "store/screens/iap_store_manager.h"
#include "store/screens/gem_store_window.h"
#include "ui/screens/feedback_prompt.h"
#include "ui/windows/ui_look.h"
#include "ui/audio/audio_manager.h"
#include "ui/transitions/background_swapper.h"
#include "ui/windows/ui_window.h"

namespace brimvale::scenes {

using engine::GameObject;

namespace {

// Canvas sort orders of the field screen; the node labels draw at -100, toasts at 200.
constexpr int kHudOrder = 10;
// Above windows at 50 and popups at 60, but below the introduction at 90.
constexpr int kTutorialOrder = 70;  // instructions stay readable over an open window
constexpr int kWindowsOrder = 50;
// Above the windows, because the gem store and the options build parts on both canvases and their
// popups must cover the window they belong to.
constexpr int kPopupsOrder = 60;
constexpr int kIntroductionOrder = 90;

// The camera's clear colour, seen wherever the background sprite does not reach.
constexpr glm::vec4 kMeadow{0.36f, 0.62f, 0.38f, 1.0f};

GameObject* MakeCanvas(const char* name, int sortOrder) { return SceneParts::MakeCanvas(name, sortOrder); }

using engine::SpawnConfigured;

// World sprites sort by this order: the meadow at -100, the spawner's backdrop at -60, its nest at
// -55 and the tutorial pointers at 60 and 61.
engine::SpriteRenderer& AddWorldSprite(const std::string& name, const std::string& sprite, glm::vec2 size,
                                       glm::vec2 position, int order, GameObject* parent = nullptr) {
  return SceneParts::AddWorldSprite(name, sprite, size, position, order, parent);
}

// A button a builder named under a panel of `root`; null when it made none.
engine::ui::Button* PanelButton(GameObject& root, const std::string& panel, const std::string& name) {
  // Two lookups, panel first and then the button inside it. A missing panel, a missing child or a
  // child without a Button all end in null, so a widget entry filled from here can be empty.
  GameObject* holder = root.FindChild(panel);
  GameObject* object = holder ? holder->FindChild(name) : nullptr;
  return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

// The bottom bar and the loadout button open their windows through this, so a Ref that is empty
// when the player clicks does nothing.
void ShowWindow(const engine::Ref<UIWindow>& window) {
  if (window) window->Show();
}

// The star points from below, at the dragon's feet, so that its face stays in view.
constexpr glm::vec2 kPointerOffset{0.0f, -0.34f};

// Made inactive, and handed to the tutorial bindings by name. The sprites hang under a child
// called Icon, which the callers look up by that name and give to the indicator component, so
// renaming it would leave the indicator without its icon.
GameObject* BuildPointer(const char* name, GameObject* parent) {
  GameObject* object = engine::CreateGameObject(name, parent, false);
  GameObject* icon = engine::CreateGameObject("Icon", object);
  AddWorldSprite("Glow", "art/effects/particle.svg", {0.8f, 0.8f}, kPointerOffset, 60, icon).color = {1.0f, 0.9f, 0.5f, 0.8f};
  AddWorldSprite("Star", "art/icons/star.svg", {0.5f, 0.5f}, kPointerOffset, 61, icon);
  return object;
}

// Over the top bar while the field is in play, so the field, its zone and the spawner stay free;
// over the bottom bar, which an open window puts out of use, while one is open.
GameObject* BuildFieldTutorialBanner(GameObject* canvas, engine::Ref<engine::ui::Text>& label) {
  constexpr glm::vec2 kFieldSpot{0.0f, 876.0f};
  // The banner is built at the field spot, and the placement component gets the same point as
  // fieldSpot, so the two must stay equal for the banner to start where it later returns to. The
  // text label comes back through the reference parameter.
  GameObject* banner = scenes::BuildTutorialBanner(canvas, kFieldSpot, label, {1040.0f, 164.0f});
  auto& placement = banner->AddComponent<TutorialBannerPlacement>();
  placement.fieldSpot = kFieldSpot;
  placement.windowSpot = {0.0f, -872.0f};
  return banner;
}

}  // namespace

std::vector<vorn::general::PoolableObject> FieldScenePoolEntries() { return FieldEffects::PoolEntries(); }

void BuildFieldScene(engine::Scene&) {
  // One load of the settings feeds the grid, the battle zone, the arena entrance, the spawner and
  // the drag pointer's target. Placing any of them from other numbers would pull them apart.
  const NodeGridSettings settings = NodeGridSettings::Load();
  if (auto* camera = engine::Camera::main()) camera->backgroundColor = kMeadow;
  // The meadow takes the look of the league the player is in.
  auto& meadow = AddWorldSprite("FieldBackground", "art/backgrounds/field_background.svg", {5.625f, 10.0f}, {}, -100);
  // The images and the renderer are set here, but the background is chosen later, when the league
  // manager calls back with an id.
  auto& backgrounds = meadow.gameObject().AddComponent<BackgroundSwapper>();
  backgrounds.backgroundImages = BackgroundSwapper::LeagueBackgrounds();
  backgrounds.backgroudRenderer = &meadow;
  engine::Ref<BackgroundSwapper> backgroundsRef(&backgrounds);
  // Shared by the backdrop, the nest, the preview creature and the spawner panel, so all four move
  // together with the spawner's position in the settings.
  const glm::vec2 previewWorld{settings.spawnerPosition.x, settings.spawnerPosition.y};
  AddWorldSprite("SpawnerBackdrop", "art/ui/popup_frame.svg", {5.42f, 1.36f}, previewWorld, -60).color.a = 0.92f;
  AddWorldSprite("Nest", "art/effects/aura.svg", {1.2f, 1.2f}, previewWorld, -55).color = {1.0f, 0.85f, 0.45f, 0.6f};

  GameObject* hudCanvas = MakeCanvas("FieldHud", kHudOrder);
  GameObject* tutorialCanvas = MakeCanvas("Tutorial", kTutorialOrder);
  GameObject* windowsCanvas = MakeCanvas("Windows", kWindowsOrder);
  GameObject* popupsCanvas = MakeCanvas("Popups", kPopupsOrder);
  GameObject* introCanvas = MakeCanvas("IntroductionCanvas", kIntroductionOrder);
  // Sits on the HUD canvas, so the table lives as long as the controls' canvas. It is added before
  // any builder runs because the steps below write into it.
  auto& widgets = hudCanvas->AddComponent<FieldHudWidgets>();

  // Built early because later steps take its results: the bonuses and the gem store use its
  // chests, and the bottom bar and the loadout button open its windows.
  const EconomyScreens economy = BuildEconomyScreens(windowsCanvas);

  // Battle energy lives across scenes: made by the first field scene, given this scene's popup.
  engine::Ref<engine::Component> freeTokenButton;
  // Fills freeTokenButton as a second result. The bonus manager receives that button further down,
  // so this popup has to be built before the bonuses.
  auto& insufficient = BattleEnergyDisplay::BuildInsufficientEnergyPopup(popupsCanvas, 5, &freeTokenButton);
  widgets.insufficientEnergyOk = PanelButton(insufficient.gameObject(), "Panel", "OkButton");
  BattleEnergyManager* energy = BattleEnergyManager::Instance();
  // Settings are loaded only when the manager is created. When a later field scene finds one
  // alive, it keeps that manager's state and replaces just the popup reference.
  if (!energy) energy = &SpawnConfigured<BattleEnergyManager>("BattleEnergyManager", [](auto& e) { e.LoadSettings(); });
  energy->insufficientEnergyScreen = &insufficient;

  auto& nodes = SpawnConfigured<NodeManager>("NodeManager", [&](NodeManager& n) { n.ApplySettings(settings); });
  GameObject* battleZone = NodeBattleZone::Build(nullptr, settings.battleZone);
  widgets.battleZone = battleZone;
  // The ladder and the planner that starts battles from the zone (a creature dropped there
  // flies to the arena's entrance, above the pad).
  auto& ladder = SpawnConfigured<leagues::LeagueManager>("LeagueManager", [&](leagues::LeagueManager& l) {
    // The callback holds a Ref and tests it, so a league change does nothing once the background
    // has gone.
    l.backgroundManager = [backgroundsRef](int id) {
      if (backgroundsRef) backgroundsRef->SetBackground(id);
    };
  });
  GameObject* entrance = engine::CreateGameObject("BattleEntrance");
  // The entrance sits 0.2 world units above the zone's centre: a zone at y = -3.0 puts it at -2.8.
  entrance->transform().localPosition = {settings.battleZone.x, settings.battleZone.y + 0.2f, 0.0f};
  // Needs the ladder and the entrance, so both are created first. The battle panel below takes
  // this planner in turn.
  auto& planner = SpawnConfigured<BattlePlanner>("BattlePlanner", [&](BattlePlanner& p) {
    p.leagueManager = &ladder;
    p.playerTransform = entrance;
  });

  // The preview and the panel are made while the spawner is being configured, since both belong to
  // it: the preview transform is assigned first, then the panel is built from the spawner and made
  // to show its state.
  auto& spawner = SpawnConfigured<CreatureSpawner>("CreatureSpawner", [&](CreatureSpawner& s) {
    s.baseSpawnDelay = settings.baseSpawnDelay;
    GameObject* preview = engine::CreateGameObject("Preview");
    preview->transform().localPosition = {previewWorld.x, previewWorld.y, 0.0f};
    s.previewTransform = preview;
    const FieldHud::SpawnerPanel panel = FieldHud::BuildSpawnerPanel(hudCanvas, s, previewWorld);
    FieldHud::ShowSpawnerOn(panel, s);
    widgets.elementButtons = panel.elementButtons;
    widgets.spawnLevelLabel = panel.levelLabel;
    // The marker moves at its start; a later unlock moves it again.
    engine::Ref<ElementToggleIndicator> marker = panel.newestMarker;
    // Without an upgrade manager no unlock listener is added, and the marker keeps the place it
    // took at its own start.
    if (auto* upgrades = UpgradeManager::Instance())
      FieldHudLinks::On(*hudCanvas).Keep(upgrades->onElementUnlock.Connect([marker] {
        if (marker) marker->OnStart();
      }));
  });
  auto& automerger = SpawnConfigured<Automerger>("Automerger", [&](Automerger& a) { a.delay = settings.automergeDelay; });

  const FieldHud::TopBar top = FieldHud::BuildTopBar(hudCanvas);
  widgets.goldLabel = top.gold;
  widgets.gemsLabel = top.gems;
  widgets.incomeLabel = top.income;

  // Converts the zone's world position to canvas coordinates. The battle panel, the token display,
  // its caption and the boost bar all take their height from this point, so they follow the zone
  // up and down, while the last three keep a fixed x.
  const glm::vec2 battleCanvas = FieldHud::CanvasPointOf({settings.battleZone.x, settings.battleZone.y});
  const BattlePanel::Parts battlePanel = BattlePanel::Build(hudCanvas, battleCanvas, planner);
  widgets.declineBattleButton = battlePanel.decline;
  widgets.requestBattleButton = battlePanel.request;
  widgets.dailyBattleButton = battlePanel.dailyBattle;
  // Right of the battle zone, all inside the screen; the caption on a dark pill over the meadow.
  auto& tokens = BattleEnergyDisplay::Build(hudCanvas, energy->MaxEnergy(), 44.0f);
  tokens.gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
      {385.0f, battleCanvas.y + 24.0f});
  // The pill goes in before the label so that the text draws over it. The label is 256 x 44 inside
  // 262 x 46, which leaves 3 units at each side and 1 above and below.
  UiLook::AddImage(hudCanvas, "NextTokenBack", "art/ui/toast.svg", {262.0f, 46.0f}, {385.0f, battleCanvas.y - 36.0f})
      .color.a = 0.85f;
  tokens.nextTokenLabel = &UiLook::AddLabel(hudCanvas, "NextToken", "", 30.0f, {256.0f, 44.0f},
                                            {385.0f, battleCanvas.y - 36.0f}, UiLook::kWhite, true);

  widgets.minigameButton = MinigamePlannerPanel::Build(hudCanvas).playButton;

  auto& claimWindow = BonusDisplay::Build(windowsCanvas);
  // Created inactive so that the manager cannot start before its spawner, automerger, chests,
  // timer, icons and token button are assigned. It is switched on after the boost bar has been
  // built from it.
  engine::GameObject* bonusObject = engine::CreateGameObject("BonusManager", nullptr, false);
  auto& bonuses = bonusObject->AddComponent<BonusManager>();
  bonuses.spawner = &spawner;
  bonuses.automerger = &automerger;
  bonuses.chestManager = economy.chests;
  // Connected while the manager is still inactive, so the claim window misses nothing it raises on
  // starting.
  claimWindow.ListenTo(bonuses);
  bonuses.bonusTimer = &FieldHud::BuildBonusCountdown(top.bonusSlot.get());
  bonuses.bonusIcons = {"art/icons/clock.svg", "art/icons/star.svg", "art/icons/star.svg", "art/icons/star.svg"};
  // The popup returned the button as a plain component. The cast gives null when it is empty or of
  // another type.
  bonuses.battleTokenButton = dynamic_cast<engine::ui::Button*>(freeTokenButton.get());
  // Left of the battle zone: two buttons side by side, the ready star above them.
  widgets.boostButtons = BoostBar::Build(hudCanvas, {-368.0f, battleCanvas.y}, bonuses).activateButtons;
  bonusObject->SetActive(true);

  auto& unlockScreen = ElementUnlockScreen::Build(windowsCanvas);
  auto& leagueTable = LeagueDisplay::Build(windowsCanvas);
  engine::Ref<UIWindow> leagueWindow(leagueTable.gameObject().GetComponent<UIWindow>());
  // The subscription is kept on the HUD canvas; if it were dropped here, the click would lose its
  // listener. The sound is optional and does not hold back the window.
  FieldHudLinks::On(*hudCanvas).Keep(battlePanel.league->onClick.Connect([leagueWindow] {
    if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("Click");
    if (leagueWindow) leagueWindow->Show();
  }));
  // The loadout's open button leads to the same trinket screen as the bottom bar's trinkets
  // button.
  FieldHudLinks::On(*hudCanvas).Keep(battlePanel.loadout->openButton->onClick.Connect([w = economy.trinketScreen] {
    if (auto* audio = vorn::ui::AudioManager::Instance()) audio->Play("Click");
    ShowWindow(w);
  }));
  auto& sell = SellDisplay::Build(popupsCanvas);
  sell.ListenTo(nodes);
  CreatureUnlockUI::Build(popupsCanvas);
  auto& returnHandler = ReturnToGameHandler::Build(popupsCanvas);
  returnHandler.idleTimeCap = ReturnToGameHandler::LoadIdleCapSetting();

  const GemStoreWindow::Parts gemStore = GemStoreWindow::Build(windowsCanvas, popupsCanvas, GemStoreSettings::Load());
  // The store needs the return handler and the chests, so it comes after both have been built.
  gemStore.store->returnHandler = &returnHandler;
  gemStore.store->chestManager = economy.chests;
  widgets.gemStoreWindow = gemStore.store.get();
  widgets.gemStoreItems = gemStore.items;
  widgets.gemStoreBuyButtons = gemStore.buyButtons;
  widgets.gemStoreConfirmBuy = gemStore.confirmBuy;

  auto& analytics = SpawnConfigured<vorn::online_services::AnalyticsInitialiser>("Analytics");
  // Takes the analytics object made just above. Its parts go into the table whole, with the window
  // also stored separately for the bottom bar.
  const OptionsWindow::Parts options = OptionsWindow::Build(windowsCanvas, popupsCanvas, &analytics);
  widgets.optionsWindow = options.window;
  widgets.options = options;
  FeedbackPrompt::Build(popupsCanvas);
  HolidayDecorations::Build();
  widgets.upgradeShop = economy.upgradeShop;
  widgets.upgradeButtons = economy.upgradeButtons;
  widgets.upgradeShopClose = economy.upgradeShopClose;
  // Each action copies its window Ref at this point, so the gem store and options entries of the
  // table must be filled before these lines. Moved higher, the two buttons would hold empty Refs
  // and open nothing.
  FieldHud::BottomBarActions open;
  open.shop = [w = economy.upgradeShop] { ShowWindow(w); };
  open.trinkets = [w = economy.trinketScreen] { ShowWindow(w); };
  open.achievements = [w = economy.achievementScreen] { ShowWindow(w); };
  open.gemStore = [w = widgets.gemStoreWindow] { ShowWindow(w); };
  open.options = [w = widgets.optionsWindow] { ShowWindow(w); };
  const FieldHud::BottomBar bottom = FieldHud::BuildBottomBar(hudCanvas, open);
  widgets.shopButton = bottom.shop;
  widgets.trinketsButton = bottom.trinkets;
  widgets.achievementsButton = bottom.achievements;
  widgets.gemStoreButton = bottom.gemStore;
  widgets.optionsButton = bottom.options;
  widgets.shopBadge = bottom.shopBadge;
  widgets.trinketsBadge = bottom.trinketsBadge;
  widgets.achievementsBadge = bottom.achievementsBadge;
  // The shop and trinket badges get a component that drives them, while the achievements badge is
  // driven by the achievement manager.
  widgets.shopBadge->AddComponent<UpgradeAvailableIndicator>();
  widgets.trinketsBadge->AddComponent<TrinketLevelUpIndicator>();
  if (economy.achievements) {
    // The badge is assigned before the forced update, so that the update can already set it. Done
    // the other way round, claims that are ready at load would not show until a later update.
    economy.achievements->claimReadyIndicator = bottom.achievementsBadge;
    economy.achievements->ForceAchievementUpdate();
  }

  // The introduction, then the tutorial chain over the field.
  auto& intro = IntroductionBehaviour::Build(introCanvas, IntroductionBehaviour::ReadConfig());
  widgets.introduction = &intro.gameObject();
  widgets.introOptionOne = PanelButton(intro.gameObject(), "Panel", "OptionOne");
  widgets.introOptionTwo = PanelButton(intro.gameObject(), "Panel", "OptionTwo");
  // The introduction is built on each load, so its widgets can be found, but it is activated only
  // until it has been completed.
  if (!IntroductionBehaviour::IntroCompleted()) intro.gameObject().SetActive(true);

  TutorialBindings bindings;
  // This call also fills instructionLabel, which the widget table copies below, so the copy has to
  // come after it.
  bindings.objects["TutorialBanner"] = BuildFieldTutorialBanner(tutorialCanvas, bindings.instructionLabel);
  tutorialCanvas->AddComponent<TutorialBannerScope>().banner = bindings.objects["TutorialBanner"];
  widgets.tutorialLabel = bindings.instructionLabel;
  GameObject* mergePointer = BuildPointer("MergeIndicator", nullptr);
  mergePointer->AddComponent<MergeIndicator>().icon = mergePointer->FindChild("Icon");
  bindings.objects["MergeIndicator"] = mergePointer;
  GameObject* dragPointer = BuildPointer("DragIndicator", nullptr);
  auto& drag = dragPointer->AddComponent<DragIndicator>();
  drag.icon = dragPointer->FindChild("Icon");
  // Points at the centre of the battle zone, not at the entrance above it.
  drag.targetPosition = {settings.battleZone.x, settings.battleZone.y, 0.0f};
  bindings.objects["DragIndicator"] = dragPointer;
  engine::Ref<IntroductionBehaviour> introduction(&intro);
  engine::Ref<ElementUnlockScreen> screen(&unlockScreen);
  // Waits for the introduction to finish, so the unlock screen does not open beneath it. With no
  // introduction object there is nothing to wait for, and the screen shows at once.
  bindings.actions["ShowElementUnlockScreen"] = [introduction, screen] {
    auto show = [screen] {
      if (screen) screen->Show();
    };
    if (introduction) introduction->WhenCompleted(show);
    else show();
  };
  engine::Ref<CreatureSpawner> spawnerRef(&spawner);
  bindings.actions["StartSpawner"] = [spawnerRef] {
    if (spawnerRef) spawnerRef->StartTimer();
  };
  engine::Ref<SellDisplay> sellRef(&sell);
  bindings.actions["EnableSelling"] = [sellRef] {
    if (sellRef) sellRef->SetAvailable(true);
  };
  // Comes last because the steps are loaded with the bindings, so each object and action must be
  // entered by then. A name added afterwards would not be there when the steps are read.
  SpawnConfigured<TutorialManager>("TutorialManager",
                         [&](TutorialManager& t) { t.LoadSteps(TutorialManager::ReadConfig(), bindings); });
}

}  // namespace brimvale::scenes
