#pragma once

namespace engine {
class GameObject;
}
namespace vorn::ui {
class BaseScreenTransition;
}
namespace brimvale {
class GameCamera;
}

namespace brimvale::scenes {

// What draws over every scene: the patterned cover used for scene changes, the camera's
// full-screen fade image, the back-key manager and the toast messages.
struct ScenePresentation {
  vorn::ui::BaseScreenTransition* transition = nullptr;
};

ScenePresentation BuildScenePresentation(GameCamera& camera, bool messagesEnabled);

// The splash that covers the first start of the field scene.
void BuildSplash();

// Start-up wiring shared by the program and the test world: the persistent canvases and the
// loading screen behind the online layer's hook.
void RegisterPresentationTemplates();

}  // namespace brimvale::scenes
