#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_stats.h"
#include "engine/render/draw_list.h"
#include "engine/render/partial_redraw.h"
#include "engine/renderer.h"

namespace engine {

class SceneDrawer;

// Draws through SDL: into a window, or into an offscreen surface with the software renderer,
// which needs no display and is how screenshots are taken.
class SdlRenderer : public Renderer {
 public:
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  // The format of a window's surface is what the benchmark uses to measure a window's frame.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height,
                                                Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888);
  ~SdlRenderer() override;

  bool BuildFrame() override;
  void DrawBuiltFrame() override;
  bool SaveScreenshot(const std::string& pngPath) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  std::size_t textureBytes() const override;
  SDL_Renderer* sdl() const { return renderer_; }
  SceneDrawer& drawer() { return *drawer_; }
  // Rasterisations of art and text so far (0 more in a frame that shows nothing new).
  long rasterizations() const;
  // Reads the drawn frame back (ARGB8888); null on failure. The caller frees it.
  SDL_Surface* ReadPixels() const;

  SDL_Color clearColor{34, 52, 44, 255};
  // With SDL's software renderer, turned art, faded copies and blended fills are drawn by the
  // engine's own pixel loops (off: everything through SDL, to compare with).
  bool fastPaths = true;
  // A target drawn by SDL's software renderer keeps its last frame, so only where a frame
  // differs from it is drawn again (with the fast paths only).
  bool partialRedraws = true;
  const PartialRedraw& partialRedraw() const { return redraw_; }
  // Commands drawn by those loops so far.
  long directDraws() const { return directDraws_; }

  // A window drawn by SDL's software renderer keeps the pixels it was last shown, so a present
  // hands it only where this frame's list differs from the last one's. After an expose, a
  // restore or a resize the window's own pixels are not to be trusted: the next present shows
  // all of it.
  void PresentWhole() {
    presentWhole_ = true;
    redraw_.Forget();  // a surface made anew may sit where the old one did
  }
  // CPU time of building, drawing and presenting frames, and pixels shown, when measured.
  bool measureCosts = false;
  // What the last present showed of a software-drawn window.
  const std::vector<SDL_Rect>& lastPresentArea() const { return lastPresentArea_; }
  const FrameCosts& costs() const { return costs_; }

 private:
  SdlRenderer();
  void Init();  // once the SDL renderer exists
  SDL_Surface* DirectTarget() const;
  void Draw();  // the frame built last, into the renderer's target
  void Present();  // the frame drawn, to the window
  SDL_Renderer* renderer_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool software_ = false;
  long directDraws_ = 0;
  PartialRedraw redraw_;
  bool redrawn_ = false;  // the last frame went through redraw_
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SceneDrawer> drawer_;
  bool present_ = false;
  bool presentWhole_ = true;
  SDL_Surface* presented_ = nullptr;  // the window surface shown last
  FrameCosts costs_;
  std::vector<SDL_Rect> lastPresentArea_;
  DrawList built_;
  DrawList shown_;
  int shownWidth_ = 0;
  int shownHeight_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
