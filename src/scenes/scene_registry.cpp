#include "scenes/scene_registry.h"

#include "core/base_screen_transition.h"
#include "core/game_camera.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"

namespace brimvale::scenes {

namespace {

// What every scene has: its camera and its game manager behind a screen transition.
void BuildSceneCore(engine::Scene&) {
  engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera", nullptr, false);
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0.0f, 0.0f, 10.0f};
  cameraObject->AddComponent<engine::Camera>();
  auto& gameCamera = cameraObject->AddComponent<GameCamera>();

  engine::GameObject* managerObject = engine::CreateGameObject("GameManager", nullptr, false);
  auto& transition = managerObject->AddComponent<vorn::ui::InstantScreenTransition>();
  auto& manager = managerObject->AddComponent<GameManager>();
  manager.screenTransition = &transition;
  manager.gameCam = &gameCamera;

  cameraObject->SetActive(true);
  managerObject->SetActive(true);
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene({0, "Field", BuildSceneCore});
  engine.RegisterScene({1, "Battle", BuildSceneCore});
  engine.RegisterScene({2, "GoldRush", BuildSceneCore});
  engine.RegisterScene({3, "TargetPractice", BuildSceneCore});
}

}  // namespace brimvale::scenes
