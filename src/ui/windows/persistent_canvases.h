#pragma once

namespace engine {
class GameObject;
}

namespace vorn::ui {

// Registers the templates UiController builds on first request ("Vorn/LoadingScreen").
// Called once at start-up, before the first scene.
void RegisterPersistentCanvasTemplates();

// The loading screen: a canvas over everything with a hidden full-screen panel.
engine::GameObject* BuildLoadingScreen(engine::GameObject* parent);

}  // namespace vorn::ui
