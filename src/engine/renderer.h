#pragma once

#include <cstddef>
#include <string>

#include "engine/engine_module.h"

namespace engine {

class FramePacer;

// Draws the loaded scenes once per frame. The SDL one draws to a window or an offscreen
// surface (screenshots); the null one draws nothing, for headless runs and tests.
// With a pacer, a frame is first built and compared with the last one drawn, and drawn only
// when the pacer says so.
class Renderer : public EngineModule {
 public:
  void Render() override;
  // Builds and draws the frame, whatever the pacer would say.
  void RenderFrame() {
    BuildFrame();
    DrawBuiltFrame();
  }
  // Works out what the frame shows; true when that differs from the last frame drawn.
  virtual bool BuildFrame() { return true; }
  // Draws and shows the frame built last.
  virtual void DrawBuiltFrame() = 0;

  bool enabled = true;  // headless screenshots draw only the last frame
  FramePacer* pacer = nullptr;
  virtual bool SaveScreenshot(const std::string& pngPath) { return false; }
  virtual int width() const { return 0; }
  virtual int height() const { return 0; }
  // Frames drawn and shown so far.
  long framesDrawn() const { return framesDrawn_; }
  // Pixels held in textures of art and text.
  virtual std::size_t textureBytes() const { return 0; }

 protected:
  long framesDrawn_ = 0;
};

class NullRenderer : public Renderer {
 public:
  void DrawBuiltFrame() override { ++framesDrawn_; }
};

}  // namespace engine
