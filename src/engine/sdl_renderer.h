#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"

namespace engine {

// Draws through SDL: into a window, or into an offscreen surface with the software renderer,
// which needs no display and is how screenshots are taken.
class SdlRenderer : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
  ~SdlRenderer() override;

  void RenderFrame() override;
  bool SaveScreenshot(const std::string& pngPath) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Renderer* sdl() const { return renderer_; }

  // What draws the frame; set by the presentation layer. Without it the frame is cleared only.
  std::function<void(SdlRenderer&)> drawFrame;
  SDL_Color clearColor{34, 52, 44, 255};

 private:
  SdlRenderer() = default;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  bool present_ = false;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
