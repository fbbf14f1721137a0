#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <optional>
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
  // Frames between two clear-outs of what the drawer keeps for sprites, images and labels.
  static constexpr long kForgetEvery = 120;
  // Apart by this many degrees, the pictures turned beforehand of art with a turn symmetry.
  static constexpr double kTurnStep = 1.0;

 private:
  struct SortedSprite {
    int layer;
    int order;
    int sequence;
    const SpriteRenderer* sprite;
  };

  void Gather();
  void DrawWorld(const Camera& camera);
  void DrawSprite(const Camera& camera, const SpriteRenderer& sprite);
  void DrawParticles(const Camera& camera);
  void DrawCanvas(const ui::Canvas& canvas);
  void DrawLetterbox(const ui::Canvas& canvas);
  void DrawImage(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Image& image);
  void DrawText(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Text& text);
  struct User;
  const TextureCache::Entry& Svg(User& user, const std::string& path, const std::string& css, int width, int height,
                                 int flip = SDL_FLIP_NONE, int turn = 0, int steps = 0, double step = 0.0);
  const TextureCache::Entry& TurnedSvg(User& user, const std::string& path, const std::string& css, int width,
                                       int height, double degrees, float symmetry);
  const TextureCache::Entry& SoftDot(int size);
  glm::ivec2 ArtSize(User& user, glm::vec2 drawn, float aspect);
  static SDL_FRect Place(const ui::Rect& dest, const TextureCache::Entry& texture);
  void Clip(const ui::UiDrawItem& item);
  DrawCommand& Push(DrawCommand::Kind kind, const TextureCache::Entry* texture, const glm::vec4& color);

  SDL_Renderer* renderer_;
  SvgRasterizer svg_;
  TextRasterizer text_;
  TextureCache cache_;
  std::vector<SortedSprite> sprites_;
  std::vector<const ParticleSystem*> particleSystems_;
  std::vector<ui::Canvas*> canvases_;
  std::vector<ui::UiDrawItem> items_;
  DrawList* list_ = nullptr;  // the list being built
  long frame_ = 0;

  // What an SVG texture is looked up by: the art, its size, mirroring and a turn of so many steps.
  struct ArtLook {
    std::string path, css;
    int width = 0, height = 0, flip = 0, turn = 0, steps = 0;
    bool Is(const std::string& p, const std::string& c, int w, int h, int f, int t, int s) const {
      return width == w && height == h && flip == f && turn == t && steps == s && path == p && css == c;
    }
  };
  // What a label's texture is looked up by, besides its text.
  struct TextStyle {
    int pixelSize = 0, wrap = 0;
    bool bold = false, rich = false;
    Uint8 r = 0, g = 0, b = 0;
    float lineAlign = 0.0f;
    bool operator==(const TextStyle&) const = default;
  };
  // A texture found for a look, kept while the cache drops nothing: a frame whose users look
  // the same as in the last one builds and hashes no key.
  struct Remembered {
    const TextureCache::Entry* entry = nullptr;
    std::uint64_t drops = 0;
  };
  // What the drawer keeps for one sprite, image or label between frames.
  struct User {
    long frame = -1;  // the last frame it was drawn in
    glm::ivec2 size{0};  // its exact drawn size, held this many frames in a row
    int frames = 0;
    glm::ivec2 lastSize{0};  // the same as of the frame before
    int lastFrames = 0;
    ArtLook art;
    TextStyle style;
    std::string text;
    Remembered texture;
    bool shapeKnown = false;
    std::string shapePath;
    std::optional<glm::vec2> shape;
  };
  // Marks it drawn in this frame, keeping what it held up to the last one.
  void Seen(User& user);
  // The art's own size, asked of the rasteriser only when the user's art changes.
  std::optional<glm::vec2> Shape(User& user, const std::string& path);
  // The remembered texture, marked used, or null when the cache may have dropped it.
  const TextureCache::Entry* Recall(const Remembered& remembered);
  Remembered Remember(const TextureCache::Entry& entry) const { return {&entry, cache_.drops()}; }
  void Forget(long unusedSince);
  std::unordered_map<const void*, User> users_;
  std::array<Remembered, 65> softDots_{};  // by size, up to the largest dot
  bool clipped_ = false;
  SDL_Rect clip_{};
};

}  // namespace engine
