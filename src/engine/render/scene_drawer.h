#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/svg_rasterizer.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/canvas_walker.h"

namespace engine {

class Camera;
class ParticleSystem;
class SpriteRenderer;
namespace ui {
class Canvas;
class Image;
class Text;
}  // namespace ui

// Draws the loaded scenes through SDL: the world's sprites through the main camera (sorting
// layer, order in layer, hierarchy), then particles as soft dots, then the UI canvases on top. Art and text
// are rasterised once per look and size; a frame that shows nothing new rasterises nothing.
class SceneDrawer {
 public:
  explicit SceneDrawer(SDL_Renderer* renderer);

  // Lists what the frame shows, cleared to the main camera's background, without drawing it:
  // rasterises what is new, issues nothing to the renderer.
  void Build(SDL_Color fallbackClear, DrawList& out);
  // directTarget: the surface of a software renderer, for its faster paths; null for SDL alone.
  int Submit(const DrawList& list, SDL_Surface* directTarget = nullptr) {
    return SubmitDrawList(renderer_, list, directTarget);
  }

  TextureCache& cache() { return cache_; }
  // Every rasterisation so far: textures of art and labels, and inline icons.
  long rasterizations() const { return cache_.rasterizations() + text_.iconRasterizations(); }

  // Sizes are rounded up to steps of about 9% so that art growing or shrinking in an animation
  // meets a handful of cached sizes instead of a new one every frame.
  static int SizeStep(float pixels);
  // Frames a piece of art must keep one drawn size before it gets a texture of exactly that size.
  static constexpr int kFramesToSettle = 4;
  // Apart by this many degrees, the pictures turned beforehand of art with a turn symmetry.
  static constexpr double kTurnStep = 1.0;

 private:
  struct SortedSprite {
    int layer;
    int order;
    int sequence;
    const SpriteRenderer* sprite;
  };

  void DrawWorld(const Camera& camera);
  void DrawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void DrawParticles(const Camera& camera);
  void DrawCanvas(const ui::Canvas& canvas);
  void DrawLetterbox(const ui::Canvas& canvas);
  void DrawImage(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Image& image);
  void DrawText(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Text& text);
  const TextureCache::Entry& Svg(const std::string& path, const std::string& css, int width, int height,
                                 int flip = SDL_FLIP_NONE);
  const TextureCache::Entry& TurnedSvg(const std::string& path, const std::string& css, int width, int height,
                                       double degrees, float symmetry);
  const TextureCache::Entry& SoftDot(int size);
  glm::ivec2 ArtSize(const void* user, glm::vec2 drawn, float aspect);
  static SDL_FRect Place(const ui::Rect& dest, const TextureCache::Entry& texture);
  void Clip(const ui::UiDrawItem& item);
  DrawCommand& Push(DrawCommand::Kind kind, const TextureCache::Entry* texture, const glm::vec4& color);

  SDL_Renderer* renderer_;
  SvgRasterizer svg_;
  TextRasterizer text_;
  TextureCache cache_;
  std::vector<SortedSprite> sprites_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<ui::UiDrawItem> items_;
  DrawList* list_ = nullptr;  // the list being built
  struct HeldSize {
    glm::ivec2 size;
    int frames;
  };
  std::unordered_map<const void*, HeldSize> heldSizes_, heldSizesNext_;
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace engine
