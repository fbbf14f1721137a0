/*
 * Turns the live scene into a DrawList of clears, fills, copies and triangles, without drawing any
 * of it. Build walks the components once, then adds the sorted sprites, the particles and the
 * canvases in that order, so later commands lie on top. Vector art, text and particle dots become
 * textures through one cache, keyed by everything that shapes their pixels. A record per component
 * remembers its last texture and how long its size has held, which saves building keys and avoids
 * rasterising anew while a size is changing. The list pointer, the clip and the gathered
 * components are shared by the draw methods and are set up within Build.
 */
#include "engine/render/scene_drawer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/fill_geometry.h"
#include "engine/render/software_blit.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToColor(const glm::vec4& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

SDL_FRect ToSdl(const ui::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Fits a picture of this shape inside the rectangle, centred.
ui::Rect Fit(const ui::Rect& box, glm::vec2 shape) {
  // The tighter axis sets the scale: a 50x50 shape in a 200x100 box gets k = min(4, 2) = 2, so it
  // is 100x100 with 50 left free on either side.
  const float k = std::min(box.width / shape.x, box.height / shape.y);
  const glm::vec2 size = shape * k;
  return {box.x + (box.width - size.x) * 0.5f, box.y + (box.height - size.y) * 0.5f, size.x, size.y};
}

// Size and flip belong to the key because the pixels are made for them: the same path at 64x64 and
// at 70x70 is two textures. Svg adds the turn to it where there is one.
std::string SvgKey(const std::string& path, const std::string& css, int w, int h, int flip) {
  return "svg|" + path + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" + std::to_string(flip) + "|" + css;
}

// Mirrors the pixels in place (32 bits each).
SDL_Surface* Mirror(SDL_Surface* s, int flip) {
  if (!s || flip == SDL_FLIP_NONE) return s;
  // Rows are found through the pitch, which may be larger than the width times four.
  auto row = [s](int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); };
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
  // Stops at half the height, as each swap settles two rows; going on would swap them back. The
  // middle row of an odd height stays where it is.
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
  return s;
}

// The corners of a w x h picture turned about its middle: 0 1 2, 0 2 3 as two triangles, in
// the order SDL and the engine's own loop take them.
void TurnedQuad(glm::vec2 mid, glm::vec2 half, double degrees, SDL_Color colour, float u0, float v0,
                SDL_Vertex out[6]) {
  // Positive degrees turn clockwise on a y-down screen: at 90, across is (0, 1) times half the
  // width, so the right-hand side points down.
  const float radians = static_cast<float>(degrees * 3.14159265358979 / 180.0);
  const glm::vec2 across = glm::vec2(std::cos(radians), std::sin(radians)) * half.x;
  const glm::vec2 down = glm::vec2(-std::sin(radians), std::cos(radians)) * half.y;
  auto corner = [&](float sx, float sy, float u, float v) {
    const glm::vec2 p = mid + across * sx + down * sy;
    return SDL_Vertex{{p.x, p.y}, colour, {u, v}};
  };
  // A u0 or v0 of 1 mirrors that axis, since the far corners take 1 - u0 and 1 - v0. Turned art
  // can thus be flipped without mirrored pixels of its own.
  const SDL_Vertex quad[4] = {corner(-1, -1, u0, v0), corner(1, -1, 1 - u0, v0), corner(1, 1, 1 - u0, 1 - v0),
                              corner(-1, 1, u0, 1 - v0)};
  int i = 0;
  for (int k : {0, 1, 2, 0, 2, 3}) out[i++] = quad[k];
}

// The picture turned about its middle on a clear picture of the same size (corners that turn
// out of it are lost: for round art). Takes the picture over.
SDL_Surface* Turn(SDL_Surface* upright, double degrees) {
  if (!upright) return nullptr;
  SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, upright->w, upright->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (turned) {
    SDL_FillRect(turned, nullptr, 0);
    // Texels counts its pitch in pixels, not bytes, hence the division by four.
    const software::Texels texels{static_cast<const Uint32*>(upright->pixels), upright->pitch / 4, upright->w,
                                  upright->h};
    SDL_Vertex quad[6];
    TurnedQuad({upright->w * 0.5f, upright->h * 0.5f}, {upright->w * 0.5f, upright->h * 0.5f}, degrees,
               {255, 255, 255, 255}, 0.0f, 0.0f, quad);
    // No blending, so the art's colour and alpha are written as they are instead of being mixed
    // with the clear background.
    software::DrawQuad(turned, nullptr, texels, quad, 6, SDL_BLENDMODE_NONE);
  }
  // Freed even when the new surface could not be made, because the caller has handed it over; the
  // result is then null.
  SDL_FreeSurface(upright);
  return turned;
}

// A white dot with a soft rim, tinted per particle.
SDL_Surface* MakeSoftDot(int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's middle from the centre, as a share of the radius: 1 at the rim,
      // more in the corners, which end up fully clear.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
      // A solid core that keeps the particle's colour, and a smooth edge.
      const float e = std::clamp((1.0f - d) / 0.55f, 0.0f, 1.0f);
      // Smoothstep over the outer 55% of the radius. Up to d = 0.45 alpha is full; at d = 0.725, e
      // is 0.5 and so is a, which is stored as 128.
      const float a = e * e * (3.0f - 2.0f * e);
      // The colour stays white even where alpha is zero, so a tint gives the same hue across the
      // whole rim.
      row[x] = (static_cast<Uint32>(Byte(a)) << 24) | 0x00FFFFFFu;
    }
  }
  return s;
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer) : renderer_(renderer), text_(svg_), cache_(renderer) {}

int SceneDrawer::SizeStep(float pixels) {
  // Written as a negation so that NaN ends here too, before the logarithm.
  if (!(pixels > 8.0f)) return 8;
  const float steps = std::ceil(std::log2(pixels) * 8.0f - 1e-4f);
  return std::min(4096, static_cast<int>(std::ceil(std::exp2(steps / 8.0f) - 1e-3f)));
}

void SceneDrawer::Build(SDL_Color fallbackClear, DrawList& out) {
  out.Clear();
  list_ = &out;
  // Records are keyed by component address, so those of components that have gone must be swept
  // out now and then. The limit is the previous frame because nothing has been seen in this one
  // yet.
  if (++frame_ % kForgetEvery == 0) Forget(frame_ - 1);
  clipped_ = false;
  cache_.BeginFrame();
  const Camera* camera = Camera::main();
  // The clear colour is made opaque whatever alpha the camera or the caller gives.
  glm::vec4 clear{fallbackClear.r / 255.0f, fallbackClear.g / 255.0f, fallbackClear.b / 255.0f, 1.0f};
  if (camera) clear = glm::vec4(glm::vec3(camera->backgroundColor), 1.0f);
  Push(DrawCommand::Kind::Clear, nullptr, clear).blend = SDL_BLENDMODE_NONE;
  if (Engine::Exists()) {
    Gather();
    // Without a camera the world and particles are left out, but the canvases are still drawn.
    if (camera) {
      DrawWorld(*camera);
      DrawParticles(*camera);
    }
    for (const ui::Canvas* canvas : canvases_) DrawCanvas(*canvas);
  }
  list_ = nullptr;
}

// Art is rasterised at exactly the size it is drawn once it has held that size for a few
// frames, so that it is copied pixel for pixel (SDL's software renderer stretches a scaled copy
// through a scratch surface, every frame). While it grows or shrinks it borrows a size step.
// aspect: height over width when the height follows the width, else 0.
glm::ivec2 SceneDrawer::ArtSize(User& held, glm::vec2 drawn, float aspect) {
  // At least one pixel each way. With an aspect the height comes from the rounded width, so the
  // same width gives the same height: 100 wide at aspect 0.5 is 100x50.
  glm::ivec2 exact{std::max(1, static_cast<int>(std::lround(drawn.x))), 0};
  exact.y = aspect > 0.0f ? std::max(1, static_cast<int>(std::lround(exact.x * aspect)))
                          : std::max(1, static_cast<int>(std::lround(drawn.y)));
  Seen(held);
  // Compared with the size of the frame before, not with held.size, so a component drawn twice in
  // a frame counts that frame once. Any change of whole-pixel size starts again at 1.
  const int frames = held.lastSize == exact ? std::min(held.lastFrames + 1, kFramesToSettle) : 1;
  held.size = exact;
  held.frames = frames;
  if (frames >= kFramesToSettle) return exact;
  // While the size is unsettled a step stands in: 100 wide at aspect 0.5 borrows a 108x54 picture,
  // which also serves the neighbouring sizes and is scaled when drawn.
  glm::ivec2 step{SizeStep(drawn.x), 0};
  step.y = aspect > 0.0f ? std::max(1, static_cast<int>(std::lround(step.x * aspect))) : SizeStep(drawn.y);
  return step;
}

// Moves the record on to this frame, once per frame: the first call saves the previous size and
// count before ArtSize overwrites them. It also keeps the record from being swept, which is why
// DrawText calls it without using a size.
void SceneDrawer::Seen(User& u) {
  if (u.frame != frame_) {
    // A size is held only through frames in a row.
    const bool drawnLastFrame = u.frame == frame_ - 1;
    // Zero never equals a wanted size, which is at least 1x1, so after a gap the count starts
    // over.
    u.lastSize = drawnLastFrame ? u.size : glm::ivec2(0);
    u.lastFrames = drawnLastFrame ? u.frames : 0;
    u.frame = frame_;
  }
}

// Asks for the art's own size only when the path changes. The separate shapeKnown flag lets an
// answer of no size be remembered as well, so art that cannot be read is not tried again each
// frame.
std::optional<glm::vec2> SceneDrawer::Shape(User& u, const std::string& path) {
  if (!u.shapeKnown || u.shapePath != path) {
    u.shape = svg_.IntrinsicSize(path);
    u.shapePath = path;
    u.shapeKnown = true;
  }
  return u.shape;
}

// Run in frame 600 with 599, it keeps what was drawn in 599 and erases anything last drawn
// earlier. An erased component that is drawn again just gets a fresh record and has to settle its
// size anew.
void SceneDrawer::Forget(long drawnBefore) {
  std::erase_if(users_, [drawnBefore](const auto& entry) { return entry.second.frame < drawnBefore; });
}

// The remembered pointer is used only while the cache's drop count is the one noted with it; after
// any drop the entry may be gone, so null sends the caller back to a lookup by key. MarkUsed
// reports the use, since this path goes round Get.
const TextureCache::Entry* SceneDrawer::Recall(const Remembered& remembered) {
  if (!remembered.entry || remembered.drops != cache_.drops()) return nullptr;
  cache_.MarkUsed(*remembered.entry);
  return remembered.entry;
}

// On whole pixels when the texture is the drawn size, so it can be copied straight.
SDL_FRect SceneDrawer::Place(const ui::Rect& dest, const TextureCache::Entry& texture) {
  // A texture of another size, such as a borrowed step, keeps its fractional place and will be
  // scaled.
  if (std::lround(dest.width) != texture.width || std::lround(dest.height) != texture.height) return ToSdl(dest);
  // Rounds from the centre, so a small difference in size is shared by both sides: x 10.3 and
  // width 64.3 have their centre at 42.45, and a 64-wide texture goes to round(10.45) = 10.
  const float cx = dest.x + dest.width * 0.5f, cy = dest.y + dest.height * 0.5f;
  return {std::round(cx - texture.width * 0.5f), std::round(cy - texture.height * 0.5f),
          static_cast<float>(texture.width), static_cast<float>(texture.height)};
}

// Adds a command to the list Build is filling, with the current clip. The reference returned holds
// only until the next Push, which may move the commands, so callers finish the fields at once.
DrawCommand& SceneDrawer::Push(DrawCommand::Kind kind, const TextureCache::Entry* texture, const glm::vec4& color) {
  DrawCommand& c = list_->commands.emplace_back();
  c.kind = kind;
  c.color = ToColor(color);
  if (texture) {
    c.texture = texture->texture;
    c.textureId = texture->id;
    // A copy of an opaque texture at full alpha hides what is under it, so it needs no blending.
    // DirectCopy then leaves an untinted one at its own size to SDL's quick row copy.
    if (texture->opaque && c.color.a == 255) c.blend = SDL_BLENDMODE_NONE;
  }
  c.clipped = clipped_;
  // When clipped_ is false this may be an older item's rectangle; comparing and submitting
  // commands both pass over it then.
  c.clip = clip_;
  return c;
}

// ---- world ----

// What the frame shows, in one walk of the scenes: sprites, particles and the canvases.
void SceneDrawer::Gather() {
  sprites_.clear();
  particleSystems_.clear();
  canvases_.clear();
  int sequence = 0;
  Engine::Current().ForEachComponent(
      [&](Component& c) {
        // The role decides the cast, so a component must report a role that matches its real
        // class.
        switch (c.drawRole()) {
          case DrawRole::Sprite:
            if (const auto* s = static_cast<const SpriteRenderer*>(&c); s->isActiveAndEnabled() && !s->sprite.empty())
              sprites_.push_back({SortingLayers::Rank(s->sortingLayerName), s->sortingOrder, sequence++, s});
            break;
          case DrawRole::Particles:
            if (const auto* p = static_cast<const ParticleSystem*>(&c);
                p->isActiveAndEnabled() && p->particleCount() > 0)
              particleSystems_.push_back(p);
            break;
          case DrawRole::Canvas:
            if (auto* canvas = static_cast<ui::Canvas*>(&c); canvas->drawsAsRoot()) canvases_.push_back(canvas);
            break;
          default:
            break;
        }
      },
      false);
  ui::Canvas::SortForDrawing(canvases_);
}

void SceneDrawer::DrawWorld(const Camera& camera) {
  // std::sort does not keep the order of equals, so the sequence from the walk settles ties.
  // Sprites that share a layer and order are then drawn in walk order, the same in each frame,
  // instead of trading places.
  std::sort(sprites_.begin(), sprites_.end(), [](const SortedSprite& a, const SortedSprite& b) {
    return std::tie(a.layer, a.order, a.sequence) < std::tie(b.layer, b.order, b.sequence);
  });
  for (const auto& s : sprites_) DrawSprite(camera, *s.sprite);
}

void SceneDrawer::DrawSprite(const Camera& camera, const SpriteRenderer& sprite) {
  if (sprite.color.a <= 0.0f) return;
  User& user = users_[&sprite];
  const auto shape = Shape(user, sprite.sprite);
  if (!shape) return;
  const Transform& t = sprite.transform();
  const glm::vec3 scale = t.lossyScale();
  const float ppu = camera.PixelsPerWorldUnit();
  const glm::vec2 box = sprite.size * glm::abs(glm::vec2(scale)) * ppu;
  const glm::vec2 centre = camera.WorldToScreenPoint(t.position());
  const ui::Rect dest = Fit({centre.x - box.x * 0.5f, centre.y - box.y * 0.5f, box.x, box.y}, *shape);
  if (dest.width < 0.5f || dest.height < 0.5f) return;
  // Half the diagonal is at most 0.71 of the longer side, so this errs on the side of drawing. A
  // sprite left out here skips ArtSize, so its size has to settle again when it comes back.
  const float reach = std::max(dest.width, dest.height);  // covers any rotation
  if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > Screen::width() ||
      centre.y - reach > Screen::height())
    return;
  const glm::ivec2 size = ArtSize(user, {dest.width, dest.height}, shape->y / shape->x);
  const glm::vec3 right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  // Negated because atan2 counts anticlockwise with y up, while TurnedQuad turns clockwise with y
  // down: a right vector of (0, 1) gives -90.
  const double degrees = -std::atan2(right.y, right.x) * 180.0 / 3.14159265358979;
  // A negative scale and flipX cancel each other out.
  const bool flip = (scale.x < 0.0f) != sprite.flipX;
  const bool upsideDown = scale.y < 0.0f;
  const int flipMode = (flip ? SDL_FLIP_HORIZONTAL : 0) | (upsideDown ? SDL_FLIP_VERTICAL : 0);
  // Art facing the other way but not turned gets mirrored pixels of its own, and turned art is
  // two textured triangles: SDL's software renderer takes a flipped or rotated copy through
  // scratch surfaces, scaled, turned and smoothed anew every frame.
  const bool turned = std::abs(degrees) > 0.01;
  // Art that looks the same after turnSymmetry degrees can be copied from a small set of turned
  // pictures instead of being drawn as triangles. Flipped art is kept out, as those pictures are
  // made unflipped.
  if (turned && sprite.turnSymmetry > 0.0f && flipMode == SDL_FLIP_NONE) {
    const auto& pre = TurnedSvg(user, sprite.sprite, sprite.stylesheet, size.x, size.y, degrees, sprite.turnSymmetry);
    if (pre.texture) Push(DrawCommand::Kind::Copy, &pre, sprite.color).dst = Place(dest, pre);
    return;
  }
  // Turned art is fetched unflipped, because the quad's texture coordinates do the mirroring
  // below; flipping here too would undo it.
  const auto& tex = Svg(user, sprite.sprite, sprite.stylesheet, size.x, size.y, turned ? SDL_FLIP_NONE : flipMode);
  if (!tex.texture) return;
  if (!turned) {
    Push(DrawCommand::Kind::Copy, &tex, sprite.color).dst = Place(dest, tex);
    return;
  }
  SDL_Vertex quad[6];
  TurnedQuad({dest.x + dest.width * 0.5f, dest.y + dest.height * 0.5f}, {dest.width * 0.5f, dest.height * 0.5f},
             degrees, ToColor(sprite.color), flip ? 1.0f : 0.0f, upsideDown ? 1.0f : 0.0f, quad);
  auto& vertices = list_->vertices;
  // Commands refer to vertices by index, as the vector may move its storage while the list grows.
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), quad, quad + 6);
  DrawCommand& c = Push(DrawCommand::Kind::Geometry, &tex, glm::vec4(1.0f));
  c.firstVertex = first;
  c.vertexCount = 6;
}

void SceneDrawer::DrawParticles(const Camera& camera) {
  if (particleSystems_.empty()) return;
  const float ppu = camera.PixelsPerWorldUnit();
  for (const ParticleSystem* system : particleSystems_) {
    for (const Particle& p : system->particles()) {
      const float size = p.size * ppu;
      if (size < 0.5f || p.color.a <= 0.0f) continue;
      // Dots are shared by size alone and the particle's colour modulates them. Above the largest
      // dot size Place finds no match and the copy is stretched.
      const auto& dot = SoftDot(static_cast<int>(std::lround(size)));
      if (!dot.texture) continue;
      const glm::vec2 at = camera.WorldToScreenPoint(p.position);
      const ui::Rect dest{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
      Push(DrawCommand::Kind::Copy, &dot, p.color).dst = Place(dest, dot);
    }
  }
}

// ---- UI ----

void SceneDrawer::DrawCanvas(const ui::Canvas& canvas) {
  // The bars go in first, so the canvas's own items lie over them.
  DrawLetterbox(canvas);
  ui::CollectCanvasItems(canvas, items_);
  for (const auto& item : items_) {
    if (item.alpha <= 0.0f || (item.clipped && item.clipRect.empty())) continue;
    Clip(item);
    const DrawRole role = item.graphic->drawRole();
    if (role == DrawRole::Image)
      DrawImage(canvas, item, *static_cast<const ui::Image*>(item.graphic));
    else if (role == DrawRole::Text)
      DrawText(canvas, item, *static_cast<const ui::Text*>(item.graphic));
  }
  // The last item's clip must not carry over to the next canvas, whose letterbox bars are pushed
  // before any item sets a clip.
  clipped_ = false;
}

void SceneDrawer::Clip(const ui::UiDrawItem& item) {
  clipped_ = item.clipped;
  if (!clipped_) return;
  clip_ = {static_cast<int>(std::floor(item.clipRect.x)), static_cast<int>(std::floor(item.clipRect.y)),
           static_cast<int>(std::ceil(item.clipRect.width)), static_cast<int>(std::ceil(item.clipRect.height))};
}

void SceneDrawer::DrawLetterbox(const ui::Canvas& canvas) {
  if (canvas.letterboxColor.a <= 0.0f) return;
  const ui::Rect area = canvas.screenRect();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The side bars take the full height, the others the full width. For a 1440x1080 area at x = 240
  // on a 1920x1080 screen, left and right are 240 wide, while top and bottom have no height and
  // are skipped.
  const SDL_FRect bars[] = {{0, 0, area.x, h},
                            {area.x + area.width, 0, w - area.x - area.width, h},
                            {0, 0, w, area.y},
                            {0, area.y + area.height, w, h - area.y - area.height}};
  for (const auto& bar : bars)
    if (bar.w > 0 && bar.h > 0) Push(DrawCommand::Kind::Fill, nullptr, canvas.letterboxColor).dst = bar;
}

void SceneDrawer::DrawImage(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Image& image) {
  glm::vec4 color = image.color * image.tint;
  color.a *= item.alpha;
  if (color.a <= 0.0f || image.visibleFraction() <= 0.0f) return;

  User& user = users_[&image];
  const auto shape = image.sprite.empty() ? std::nullopt : Shape(user, image.sprite);
  // An image with no sprite is a plain coloured rectangle; one whose sprite has no known size is
  // not drawn at all.
  if (!image.sprite.empty() && !shape) return;
  ui::Rect canvasRect = item.frame.CanvasRect();
  if (shape && image.preserveAspect) canvasRect = Fit(canvasRect, *shape);
  const ui::Rect full = canvas.CanvasToScreen(canvasRect);
  if (full.width < 0.5f || full.height < 0.5f) return;

  const TextureCache::Entry* texture = nullptr;
  if (shape) {
    // Sized for the full picture even when only a part is shown, so a changing fill amount moves
    // the source rectangle and leaves the texture alone.
    const glm::ivec2 size =
        ArtSize(user, {full.width, full.height}, image.preserveAspect ? shape->y / shape->x : 0.0f);
    texture = &Svg(user, image.sprite, image.stylesheet, size.x, size.y);
    if (!texture->texture) return;
  }

  const bool radial = image.type == ui::Image::Type::Filled && image.fillMethod == ui::Image::FillMethod::Radial360 &&
                      image.fillAmount() < 1.0f;
  if (radial) {
    const auto fan = RadialFillFan(full, image.fillAmount(), image.fillOrigin, image.fillClockwise);
    auto& vertices = list_->vertices;
    const int first = static_cast<int>(vertices.size());
    // Geometry takes its colour from the vertices, not from the texture's modulation.
    const SDL_Color vc = ToColor(color);
    // Unrolls the fan into separate triangles, all sharing the centre. A quarter from the top has
    // four points (centre, top, corner, right), which makes two triangles and six vertices.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
      for (const FillVertex* v : {&fan[0], &fan[i], &fan[i + 1]})
        vertices.push_back({{v->position.x, v->position.y}, vc, {v->uv.x, v->uv.y}});
    DrawCommand& c = Push(DrawCommand::Kind::Geometry, texture, glm::vec4(1.0f));
    c.firstVertex = first;
    c.vertexCount = static_cast<int>(vertices.size()) - first;
    return;
  }

  const ui::Rect part = canvas.CanvasToScreen(image.FilledPart(canvasRect));
  const SDL_FRect dst = ToSdl(part);
  if (!texture) {
    Push(DrawCommand::Kind::Fill, nullptr, color).dst = dst;
    return;
  }
  const int tw = texture->width, th = texture->height;
  DrawCommand& c = Push(DrawCommand::Kind::Copy, texture, color);
  c.dst = dst;
  // The part's place within the full picture, carried over to texels: the left half of a 200-wide
  // texture is x 0, width 100. At least one texel is kept, so a thin sliver still has a source.
  c.src = {static_cast<int>(std::lround((part.x - full.x) / full.width * tw)),
           static_cast<int>(std::lround((part.y - full.y) / full.height * th)),
           std::max(1, static_cast<int>(std::lround(part.width / full.width * tw))),
           std::max(1, static_cast<int>(std::lround(part.height / full.height * th)))};
  // Rounding may make a nearly full part whole: 99.9% of 200 texels is 199.8, hence 200. It is
  // then drawn as the full picture, on whole pixels where the sizes agree.
  c.wholeSource = c.src.x == 0 && c.src.y == 0 && c.src.w == tw && c.src.h == th;
  if (c.wholeSource) c.dst = Place(full, *texture);
}

void SceneDrawer::DrawText(const ui::Canvas& canvas, const ui::UiDrawItem& item, const ui::Text& text) {
  const float alpha = text.color.a * text.tint.a * item.alpha;
  const int pixelSize = static_cast<int>(std::lround(text.fontSize * canvas.scaleFactor()));
  if (alpha <= 0.0f || pixelSize <= 0 || text.text.empty()) return;
  const glm::vec2 scale = glm::abs(item.frame.scale);
  if (scale.x <= 0.0f || scale.y <= 0.0f) return;
  // The text is rasterised without the item's scale and stretched afterwards, so the wrap width is
  // divided by it: 300 on screen at scale 1.5 wraps at 200. At least 1, because 0 stands for no
  // wrapping.
  const int wrap = text.wordWrap ? std::max(1, static_cast<int>(std::lround(item.screenRect.width / scale.x))) : 0;
  const glm::vec2 align = ui::AnchorFraction(text.alignment);
  const SDL_Color base{Byte(text.color.r), Byte(text.color.g), Byte(text.color.b), 255};

  const TextStyle style{pixelSize, wrap, text.bold, text.richText, base.r, base.g, base.b, align.x};
  User& user = users_[&text];
  Seen(user);
  // With the same style and text the long key need not be built. Alpha, tint and scale are not
  // compared, so a fading or pulsing label keeps its texture.
  const TextureCache::Entry* found =
      user.style == style && user.text == text.text ? Recall(user.texture) : nullptr;
  if (!found) {
    // Holds all that shapes the pixels, so labels that look alike share a texture. The text comes
    // last, where separators within it cannot be taken for later fields.
    const std::string key = "text|" + std::to_string(pixelSize) + (text.bold ? "b|" : "|") + std::to_string(base.r) +
                            "," + std::to_string(base.g) + "," + std::to_string(base.b) + "|" +
                            std::to_string(align.x) + "|" + std::to_string(wrap) + (text.richText ? "|r|" : "|p|") +
                            text.text;
    found = &cache_.Get(key, [&] {
      TextRequest request;
      request.runs = &text.runs();
      request.pixelSize = pixelSize;
      request.bold = text.bold;
      request.color = base;
      request.lineAlign = align.x;
      request.wrapWidth = wrap;
      return text_.Rasterize(request);
    });
    user.style = style;
    user.text = text.text;
    user.texture = Remember(*found);
  }
  const auto& tex = *found;
  if (!tex.texture) return;
  // The label's colour is in the pixels; tints and fading only modulate them.
  const glm::vec2 size = glm::vec2(tex.width, tex.height) * scale;
  const ui::Rect& r = item.screenRect;
  // The alignment is a share of the free space: a 120-wide label in a 200-wide box at 0.5 starts
  // 40 in. A label wider than its box makes that space negative and sticks out by the same share.
  Push(DrawCommand::Kind::Copy, &tex, {text.tint.r, text.tint.g, text.tint.b, alpha}).dst =
      Place({r.x + (r.width - size.x) * align.x, r.y + (r.height - size.y) * align.y, size.x, size.y}, tex);
}

// turn of steps: the art turned by that share of a whole turn of its symmetry (0: upright).
const TextureCache::Entry& SceneDrawer::Svg(User& u, const std::string& path, const std::string& css, int w, int h,
                                             int flip, int turn, int steps, double step) {
  // The quick way: the same art as last time, with its entry still in the cache, needs no key.
  if (u.art.Is(path, css, w, h, flip, turn, steps))
    if (const auto* found = Recall(u.texture)) return *found;
  std::string key = SvgKey(path, css, w, h, flip);
  if (turn != 0) key += "|turned " + std::to_string(turn) + "/" + std::to_string(steps);
  const auto& entry = cache_.Get(key, [&] {
    // Mirrored before it is turned. Both helpers pass a null surface on, so a failed rasterisation
    // reaches the cache as null.
    SDL_Surface* upright = Mirror(svg_.Rasterize(path, css, w, h), flip);
    return turn != 0 ? Turn(upright, turn * step) : upright;
  });
  u.art = {path, css, w, h, flip, turn, steps};
  u.texture = Remember(entry);
  return entry;
}

// The nearest of the pictures turned beforehand, a step apart within one turn of the symmetry.
const TextureCache::Entry& SceneDrawer::TurnedSvg(User& u, const std::string& path, const std::string& css, int w,
                                                  int h, double degrees, float symmetry) {
  const int steps = std::max(1, static_cast<int>(std::lround(symmetry / kTurnStep)));
  const double step = static_cast<double>(symmetry) / steps;
  // fmod keeps the sign, so a negative angle is lifted into the range: with a symmetry of 60 in 20
  // steps of 3, -10 becomes 50 and picks turn 17. The final remainder sends 59, which rounds to
  // 20, back to the upright picture 0.
  double within = std::fmod(degrees, static_cast<double>(symmetry));
  if (within < 0.0) within += symmetry;
  const int turn = static_cast<int>(std::lround(within / step)) % steps;
  return Svg(u, path, css, w, h, SDL_FLIP_NONE, turn, steps, step);
}

// One per whole-pixel size up to the largest, so particles are copied pixel for pixel.
const TextureCache::Entry& SceneDrawer::SoftDot(int size) {
  // The size is the index into softDots_, so slot 0 is never used and the last slot is the largest
  // dot made.
  size = std::clamp(size, 1, static_cast<int>(softDots_.size()) - 1);
  if (const auto* found = Recall(softDots_[size])) return *found;
  const auto& entry = cache_.Get("particle-dot|" + std::to_string(size), [size] { return MakeSoftDot(size); });
  softDots_[size] = Remember(entry);
  return entry;
}

}  // namespace engine
