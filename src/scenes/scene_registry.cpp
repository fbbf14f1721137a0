/*
 * Registers every scene with the engine under one shared builder, BuildSceneCore, which tells
 * scenes apart by their build index. For a scene it first assembles the camera, presentation, game
 * manager, notification handler and object pool, mostly on inactive objects, then activates those,
 * adds the sound and finally builds the scene's own content. Scene content therefore comes after
 * the shared objects are active and the pool's list is filled. RegisterScenes registers the
 * templates before the scenes.
 */
#include "scenes/scene_registry.h"

#include "core/game_camera.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "core/shared_types.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "field/creature_model_templates.h"
#include "notify/notification_handler.h"
#include "save/save_manager_legacy.h"
#include "scenes/battle_scene.h"
#include "scenes/field_scene.h"
#include "scenes/scene_presentation.h"
#include "scenes/target_practice_scene.h"
#include "ui/audio/scene_audio.h"

namespace brimvale::scenes {

namespace {

// What every scene has: its camera, its game manager behind a screen transition, its pool
// of reusable objects, its sound, and the overlays of the presentation.
void BuildSceneCore(engine::Scene& scene) {
  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera", nullptr, false);
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0.0f, 0.0f, 10.0f};
  cameraObject->AddComponent<engine::Camera>();
  auto& gameCamera = cameraObject->AddComponent<GameCamera>();

  const bool isField = scene.buildIndex() == BuildIndexOf(SceneId::Field);
  const bool isTargetPractice = scene.buildIndex() == BuildIndexOf(SceneId::TargetPractice);
  // The field flag also decides whether toasts are enabled, so the other scenes have the message
  // handler but with messages off.
  const ScenePresentation presentation = BuildScenePresentation(gameCamera, isField);
  if (isField) BuildSplash();

  // The manager stays inactive until it has its transition and camera, which is why the
  // presentation has to be built before it.
  engine::GameObject* managerObject = engine::CreateGameObject("GameManager", nullptr, false);
  auto& manager = managerObject->AddComponent<GameManager>();
  manager.screenTransition = presentation.transition;
  manager.gameCam = &gameCamera;
  manager.NotificationsAvailable = true;  // reminders while the player is away, in every scene

  engine::GameObject* notificationObject = engine::CreateGameObject("NotificationHandler", nullptr, false);
  notificationObject->AddComponent<NotificationHandler>();

  engine::GameObject* poolObject = engine::CreateGameObject("ObjectPool", nullptr, false);
  auto& pool = poolObject->AddComponent<vorn::general::ObjectPool>();
  // The list is completed before the pool is activated below. The sound entry goes in for every
  // scene; the rest depends on the build index.
  pool.objectsToPool.push_back(SceneAudio::PoolEntry());
  if (isField)
    for (auto& entry : FieldScenePoolEntries()) pool.objectsToPool.push_back(std::move(entry));
  if (isTargetPractice)
    for (auto& entry : TargetPracticePoolEntries()) pool.objectsToPool.push_back(std::move(entry));
  // Battle and GoldRush share one set of entries, though their content comes from different
  // builders below.
  if (scene.buildIndex() == BuildIndexOf(SceneId::Battle) || scene.buildIndex() == BuildIndexOf(SceneId::GoldRush))
    for (auto& entry : BattleScenePoolEntries()) pool.objectsToPool.push_back(std::move(entry));

  // From here on the shared objects are live, so any setting they need on activation belongs above
  // this line.
  cameraObject->SetActive(true);
  managerObject->SetActive(true);
  notificationObject->SetActive(true);
  poolObject->SetActive(true);
  SceneAudio::Add(scene.buildIndex());
  if (isField) {
    // Earlier versions' progress is imported on the field's first frame, after the stored
    // records have been applied.
    engine::CreateGameObject("SaveManagerLegacy")->AddComponent<vorn::save::SaveManagerLegacy>();
    BuildFieldScene(scene);
  } else if (scene.buildIndex() == BuildIndexOf(SceneId::Battle)) {
    BuildBattleScene(scene);
  } else if (scene.buildIndex() == BuildIndexOf(SceneId::GoldRush)) {
    BuildGoldRushScene(scene);
  }
  if (isTargetPractice) BuildTargetPracticeScene(scene);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  RegisterPresentationTemplates();
  CreatureModelTemplates::RegisterAll();
  RegisterBattleTemplates();
  // Walking the enum means a new SceneId value is registered without a change here, but it gets
  // just the shared core until BuildSceneCore has a branch for it.
  for (SceneId scene : EnumValues<SceneId>())
    engine.RegisterScene({BuildIndexOf(scene), EnumToString(scene), BuildSceneCore});
}

}  // namespace brimvale::scenes
