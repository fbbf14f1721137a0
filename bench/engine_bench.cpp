// Engine frame and event dispatch costs.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

// Stands for a component with light per-frame work: one read of the frame's delta time and one
// addition.
struct Spinner : engine::Component {
  float angle = 0.0f;
  void OnUpdate() override { angle += engine::Time::deltaTime(); }
};
// Writes the transform every frame, with y running from 0.00 to 0.06: frame 6 gives 0.06 and frame
// 7 gives 0 again, so two consecutive frame counts never write the same value.
struct Bobber : engine::Component {
  void OnUpdate() override { transform().localPosition.y = 0.01f * static_cast<float>(engine::Time::frameCount() % 7); }
};
// Overrides nothing, so it adds the cost of carrying a component that has no update of its own.
struct Idle : engine::Component {};

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
  engine::Engine engine(1);
  engine.RegisterScene({0, "Bench", [](engine::Scene&) {
                          for (int i = 0; i < 1000; ++i) {
                            auto* o = engine::CreateGameObject("o" + std::to_string(i));
                            o->AddComponent<Spinner>();
                            o->AddComponent<Bobber>();
                            o->AddComponent<Idle>();
                          }
                        }});
  engine.LoadSceneNow(0);
  // The first frame after the load runs untimed, which keeps one-off start work out of the figure.
  engine.Step(1.0 / 60.0);
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

void BM_EventDispatchTo100Listeners(benchmark::State& state) {
  engine::Event<> event;
  // Declared after event, so the subscriptions are destroyed before the event they came from.
  std::vector<engine::Subscription> subs;
  int counter = 0;
  for (int i = 0; i < 100; ++i) subs.push_back(event.Connect([&counter] { ++counter; }));
  for (auto _ : state) {
    event.Invoke();
    benchmark::DoNotOptimize(counter);
  }
}
BENCHMARK(BM_EventDispatchTo100Listeners)->Unit(benchmark::kNanosecond);

}  // namespace
