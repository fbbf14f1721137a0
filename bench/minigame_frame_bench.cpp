// One frame of target practice as the player sees it mid-round: the finger moving while it
// aims (the preview is laid out again every frame), a fireball with its trail in flight, the
// boards standing and the moving one walking, the clock and score above. The game's frame and
// its drawing through SDL's software renderer at 540 x 960. Target: median at most 4 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/object_pool.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/pointer_events.h"
#include "engine/sdl_renderer.h"
#include "headless_field_scene.h"
#include "minigame/launch_trajectory.h"
#include "minigame/projectile_shooter.h"
#include "minigame/target_practice_manager.h"

namespace {

using namespace brimvale;

struct TargetPracticeScene : HeadlessFieldScene {
  TargetPracticeScene() : HeadlessFieldScene("brimvale-minigame-bench") {
    Step(6.0);  // past the splash
    engine->LoadSceneNow(3);
    Step(3.5);  // the controls are up
    renderer = engine::SdlRenderer::Offscreen(540, 960);
    manager = TargetPracticeManager::Instance();
    shooter = manager->shooter.get();
    // As after the first hit: every board stands; the clock never runs out while timing.
    manager->gameTime = 1e6f;
    manager->StartGame();
    Step(2.5);
    engine::PointerEventData press;
    press.position = engine::Camera::main()->WorldToScreenPoint(shooter->SpawnPoint());
    shooter->OnBeginDrag(press);
  }

  // The finger sweeps slowly across the upper screen, and a fireball is always in the air.
  void Frame(int frame) {
    engine::PointerEventData drag;
    const float sweep = std::sin(static_cast<float>(frame) * 0.02f);
    drag.position = {270.0f + 200.0f * sweep, 300.0f + 60.0f * std::cos(static_cast<float>(frame) * 0.03f)};
    drag.dragging = true;
    shooter->OnDrag(drag);
    if (!fireball || !fireball->activeInHierarchy()) Throw(drag.position);
    engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
  }

  void Throw(glm::vec2 screen) {
    auto* pool = vorn::general::ObjectPool::Instance();
    fireball = pool->GetFromPool(ProjectileShooter::kProjectilePoolId);
    const auto aim =
        LaunchTrajectory::AimPoint(*engine::Camera::main(), screen, shooter->SpawnPoint(), shooter->planeDistance);
    fireball->transform().SetPosition(shooter->SpawnPoint());
    fireball->GetComponent<engine::Rigidbody>()->velocity =
        LaunchTrajectory::LaunchVelocity(shooter->SpawnPoint(), *aim, shooter->launchVelocity);
  }

  std::unique_ptr<engine::SdlRenderer> renderer;
  TargetPracticeManager* manager = nullptr;
  ProjectileShooter* shooter = nullptr;
  engine::Ref<engine::GameObject> fireball;
};

void BM_MinigameFrameWithPreviewAndFireball(benchmark::State& state) {
  TargetPracticeScene scene;
  if (!scene.renderer) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  // Every look is drawn once before timing, as a round's first second does.
  for (int i = 0; i < 120; ++i) scene.Frame(i);
  std::vector<double> frameMs;
  int frame = 120;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame(frame++);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  state.counters["p95_ms"] = frameMs[frameMs.size() * 95 / 100];
}
BENCHMARK(BM_MinigameFrameWithPreviewAndFireball)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
