#pragma once

#include <string>

#include "engine/engine_module.h"

namespace engine {

// Draws the loaded scenes once per frame. The SDL one draws to a window or an offscreen
// surface (screenshots); the null one draws nothing, for headless runs and tests.
class Renderer : public EngineModule {
 public:
  void Render() override {
    if (enabled) RenderFrame();
  }
  virtual void RenderFrame() = 0;
  bool enabled = true;  // headless screenshots draw only the last frame
  virtual bool SaveScreenshot(const std::string& pngPath) { return false; }
  virtual int width() const { return 0; }
  virtual int height() const { return 0; }
};

class NullRenderer : public Renderer {
 public:
  void RenderFrame() override { ++frames_; }
  long frames() const { return frames_; }

 private:
  long frames_ = 0;
};

}  // namespace engine
