#include "scenes/scene_registry.h"

#include "core/game_camera.h"
#include "core/game_manager.h"
#include "core/object_pool.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "field/creature_model_templates.h"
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

  const bool isField = scene.buildIndex() == 0;
  const bool isTargetPractice = scene.buildIndex() == 3;
  const ScenePresentation presentation = BuildScenePresentation(gameCamera, isField);
  if (isField) BuildSplash();

  engine::GameObject* managerObject = engine::CreateGameObject("GameManager", nullptr, false);
  auto& manager = managerObject->AddComponent<GameManager>();
  manager.screenTransition = presentation.transition;
  manager.gameCam = &gameCamera;

  engine::GameObject* poolObject = engine::CreateGameObject("ObjectPool", nullptr, false);
  auto& pool = poolObject->AddComponent<vorn::general::ObjectPool>();
  pool.objectsToPool.push_back(SceneAudio::PoolEntry());
  if (isField)
    for (auto& entry : FieldScenePoolEntries()) pool.objectsToPool.push_back(std::move(entry));
  if (isTargetPractice)
    for (auto& entry : TargetPracticePoolEntries()) pool.objectsToPool.push_back(std::move(entry));
  if (scene.buildIndex() == 1 || scene.buildIndex() == 2)
    for (auto& entry : BattleScenePoolEntries()) pool.objectsToPool.push_back(std::move(entry));

  cameraObject->SetActive(true);
  managerObject->SetActive(true);
  poolObject->SetActive(true);
  SceneAudio::Add(scene.buildIndex());
  if (isField) {
    // Earlier versions' progress is imported on the field's first frame, after the stored
    // records have been applied.
    engine::CreateGameObject("SaveManagerLegacy")->AddComponent<vorn::save::SaveManagerLegacy>();
    BuildFieldScene(scene);
  } else if (scene.buildIndex() == 1) {
    BuildBattleScene(scene);
  } else if (scene.buildIndex() == 2) {
    BuildGoldRushScene(scene);
  }
  if (isTargetPractice) BuildTargetPracticeScene(scene);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  RegisterPresentationTemplates();
  CreatureModelTemplates::RegisterAll();
  RegisterBattleTemplates();
  engine.RegisterScene({0, "Field", BuildSceneCore});
  engine.RegisterScene({1, "Battle", BuildSceneCore});
  engine.RegisterScene({2, "GoldRush", BuildSceneCore});
  engine.RegisterScene({3, "TargetPractice", BuildSceneCore});
}

}  // namespace brimvale::scenes
