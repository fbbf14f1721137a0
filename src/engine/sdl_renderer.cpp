/*
 * Turns the scene into a draw list, draws it through SDL and, for a window, presents it.
 * BuildFrame fills built_ and compares it with shown_, the list of the last frame drawn;
 * DrawBuiltFrame draws and presents built_, then swaps the two. With the software renderer,
 * drawing and presenting can be limited to the areas that differ, which relies on both lists and
 * on the remembered size and surface. Whatever draws or loses pixels outside that cycle has to ask
 * for a whole present.
 */
#include "engine/sdl_renderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <stdexcept>

#include "engine/present_area.h"
#include "engine/render/scene_drawer.h"
#include "engine/screen.h"

namespace engine {

SdlRenderer::SdlRenderer() = default;

// Needs renderer_, width_ and height_ already set by the factory that calls it.
void SdlRenderer::Init() {
  drawer_ = std::make_unique<SceneDrawer>(renderer_);
  software_ = drawer_->cache().readable();  // SDL's software renderer
  Screen::SetSize(width_, height_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // The software renderer is the fallback when no accelerated one can be made.
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r->renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_GetRendererOutputSize(r->renderer_, &r->width_, &r->height_);
  r->present_ = true;
  r->window_ = window;
  r->Init();
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, Uint32 pixelFormat) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
  if (!r->surface_) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  // The throw destroys r, whose destructor frees the surface made above.
  if (!r->renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  r->width_ = width;
  r->height_ = height;
  r->Init();
  return r;
}

// The drawer's textures belong to the SDL renderer, so they go first.
SdlRenderer::~SdlRenderer() {
  drawer_.reset();
  // An offscreen renderer draws into surface_, so it is destroyed before it. The window is left to
  // the caller.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::size_t SdlRenderer::textureBytes() const { return drawer_->cache().bytes(); }

long SdlRenderer::rasterizations() const { return drawer_->rasterizations(); }

namespace {
// Adds the CPU time of its scope to a cost, when costs are measured.
class CostScope {
 public:
  // A null cost doubles as the off switch, so the clock is not read when nothing is measured.
  CostScope(bool measure, double& cost) : cost_(measure ? &cost : nullptr), start_(measure ? ThreadCpuSeconds() : 0.0) {}
  ~CostScope() {
    if (cost_) *cost_ += ThreadCpuSeconds() - start_;
  }
  CostScope(const CostScope&) = delete;
  CostScope& operator=(const CostScope&) = delete;

 private:
  double* cost_;
  double start_;
};
}  // namespace

bool SdlRenderer::BuildFrame() {
  CostScope cost(measureCosts, costs_.build);
  // A window can be resized between frames, so its size is read again before the build.
  if (present_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  Screen::SetSize(width_, height_);
  drawer_->Build(clearColor, built_);
  // A new size counts as a change even when the two lists are equal.
  return width_ != shownWidth_ || height_ != shownHeight_ || !(built_ == shown_);
}

// The surface SDL's software renderer draws into: the window's own, or the offscreen one.
SDL_Surface* SdlRenderer::DirectTarget() const {
  // While a render target is set, drawing goes to that texture and not to the surface, so the
  // direct loops must stay out.
  if (!software_ || !fastPaths || SDL_GetRenderTarget(renderer_)) return nullptr;
  return window_ ? SDL_GetWindowSurface(window_) : surface_;
}

void SdlRenderer::Draw() {
  SDL_Surface* direct = DirectTarget();
  redrawn_ = direct && partialRedraws;
  if (redrawn_) {
    directDraws_ += redraw_.Draw(renderer_, direct, built_);
    return;
  }
  // This path draws without redraw_, so what it remembers of the target no longer holds.
  redraw_.Forget();
  directDraws_ += drawer_->Submit(built_, direct);
}

// SDL's present of a software-drawn window shows the whole window surface; the same call with
// rectangles shows only those. A renderer of its own (GL) swaps whole buffers.
void SdlRenderer::Present() {
  CostScope cost(measureCosts, costs_.present);
  SDL_Surface* surface = software_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // SDL queues draw calls; they must reach the surface before its pixels are handed to the window.
  SDL_RenderFlush(renderer_);
  // Changed areas are enough only if the window still shows the last frame, on the same surface
  // and at the same size.
  const bool whole = presentWhole_ || surface != presented_ || width_ != shownWidth_ || height_ != shownHeight_;
  std::vector<SDL_Rect>& area = lastPresentArea_;
  if (whole)
    area.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  else
    area = redrawn_ ? redraw_.area() : ChangedArea(built_, shown_, surface->w, surface->h);
  // An empty area means nothing changed, so the call is skipped and the present counts as done.
  if (!area.empty() && SDL_UpdateWindowSurfaceRects(window_, area.data(), static_cast<int>(area.size())) != 0) {
    spdlog::warn("window present failed: {}", SDL_GetError());
    presentWhole_ = true;  // whatever was left out is shown next time
    return;
  }
  presentWhole_ = false;
  presented_ = surface;
  // Widened before multiplying, so the product is not computed in int.
  costs_.windowPixels += static_cast<long long>(surface->w) * surface->h;
  for (const SDL_Rect& r : area) costs_.shownPixels += static_cast<long long>(r.w) * r.h;
}

void SdlRenderer::DrawBuiltFrame() {
  {
    CostScope cost(measureCosts, costs_.draw);
    Draw();
  }
  // Counted before the swap, while built_ is still the frame just drawn.
  if (measureCosts) {
    costs_.commands += static_cast<long long>(built_.commands.size());
    costs_.targetPixels += static_cast<long long>(width_) * height_;
    if (redrawn_) {
      for (const SDL_Rect& r : redraw_.area()) costs_.drawnPixels += static_cast<long long>(r.w) * r.h;
    } else {
      costs_.drawnPixels += static_cast<long long>(width_) * height_;
    }
    // Overlaps count again for each command: two that each fill a 540 x 960 target add 1,036,800
    // covered pixels against 518,400 target pixels.
    for (const DrawCommand& c : built_.commands) {
      const SDL_Rect r = CommandBounds(c, built_, width_, height_);
      costs_.coveredPixels += static_cast<long long>(r.w) * r.h;
    }
  }
  if (present_) Present();
  // Present compares built_ with shown_, so the swap has to follow it. Swapping also hands the old
  // list's storage to the next build without a copy.
  std::swap(built_, shown_);
  shownWidth_ = width_;
  shownHeight_ = height_;
  ++framesDrawn_;
}

SDL_Surface* SdlRenderer::ReadPixels() const {
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return nullptr;
  // The pitch is passed along because a surface's rows may be padded.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
  if (present_) {  // a window's back buffer holds nothing certain after a present: draw it again
    BuildFrame();
    Draw();
    presentWhole_ = true;  // drawn but not shown: the next present cannot go by this frame's changes
  }
  SDL_Surface* shot = ReadPixels();
  // A failed read leaves shot null, and the test keeps it from the PNG writer.
  const bool ok = shot && IMG_SavePNG(shot, pngPath.c_str()) == 0;
  if (!ok) spdlog::error("screenshot to {} failed: {}", pngPath, SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine
