#pragma once

namespace engine {

// A system the frame calls at fixed points: input routing, physics-lite, rendering, audio.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void BeforeUpdate() {}     // input routing
  virtual void AfterLateUpdate() {}  // trigger and collision callbacks
  virtual void Render() {}
  virtual void AfterRender() {}      // audio
};

}  // namespace engine
