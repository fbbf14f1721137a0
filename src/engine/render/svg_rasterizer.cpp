/*
 * Loads a drawing with librsvg, lets cairo paint it straight into the memory of an SDL surface,
 * and then converts the colours to straight alpha. Rasterize asks IntrinsicSize first, both for
 * the scale and to stop early on a path already known to be unusable. The file itself is opened
 * again for each rasterisation; only its size is remembered.
 */
#include "engine/render/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spdlog/spdlog.h>

#include <set>

#include "engine/resources.h"

namespace engine {

namespace {

// Says once per file that it could not be used, so a missing asset does not flood the log.
void WarnOnce(const std::string& path, const std::string& why) {
  static std::set<std::string> warned;
  if (warned.insert(path).second) spdlog::warn("cannot draw {}: {}", path, why);
}

// The caller owns the returned handle and must release it with g_object_unref; on failure the
// result is null and the reason has been logged.
RsvgHandle* Open(const std::string& path) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(SvgRasterizer::Resolve(path).c_str(), &error);
  if (!handle) {
    WarnOnce(path, error ? error->message : "unreadable");
    if (error) g_error_free(error);
  }
  return handle;
}

// Cairo keeps premultiplied colour; SDL blends straight colour.
void Unpremultiply(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24;
      // Alpha 0 would divide by zero, and at 255 both forms of colour are equal.
      if (a == 0 || a == 255) continue;
      // Divides by alpha with rounding: a channel of 64 at alpha 128 becomes (64 * 255 + 64) / 128
      // = 128. The cap keeps a channel larger than its alpha from spilling into the next one.
      auto channel = [&](int shift) { return std::min<Uint32>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a); };
      row[x] = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
  }
}

}  // namespace

std::filesystem::path SvgRasterizer::Resolve(const std::string& path) {
  std::filesystem::path p(path);
  return p.is_absolute() ? p : Resources::AssetsRoot() / p;
}

std::optional<glm::vec2> SvgRasterizer::IntrinsicSize(const std::string& path) {
  if (auto it = sizes_.find(path); it != sizes_.end()) return it->second;
  std::optional<glm::vec2> size;
  if (RsvgHandle* handle = Open(path)) {
    gdouble w = 0, h = 0;
    // Fails when the width or height cannot be turned into pixels, for example when given in
    // percent; the viewBox then supplies the size.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
      gboolean hasW, hasH, hasBox;
      RsvgLength lw, lh;
      RsvgRectangle box;
      rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
      if (hasBox) w = box.width, h = box.height;
    }
    if (w > 0 && h > 0)
      size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    else
      WarnOnce(path, "no size");
    g_object_unref(handle);
  }
  // Failures are stored as well, so a file that could not be read is not tried again by this
  // object.
  sizes_[path] = size;
  return size;
}

SDL_Surface* SvgRasterizer::Rasterize(const std::string& path, const std::string& stylesheet, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const auto intrinsic = IntrinsicSize(path);
  if (!intrinsic) return nullptr;
  RsvgHandle* handle = Open(path);
  if (!handle) return nullptr;
  GError* error = nullptr;
  if (!stylesheet.empty() &&
      !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(stylesheet.data()), stylesheet.size(),
                                  &error)) {
    WarnOnce(path + " (stylesheet)", error ? error->message : "bad stylesheet");
    // A bad stylesheet is not fatal: the art is drawn without it. The error goes back to null
    // because the render call below reuses the variable.
    if (error) g_error_free(error), error = nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    g_object_unref(handle);
    return nullptr;
  }
  SDL_FillRect(surface, nullptr, 0);
  // Cairo's ARGB32 and SDL's ARGB8888 lay out a pixel alike, so no copy is needed, but the surface
  // must outlive the cairo target.
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                CAIRO_FORMAT_ARGB32, width, height, surface->pitch);
  cairo_t* cr = cairo_create(target);
  // Each axis has its own scale: a 100 x 50 drawing asked for at 200 x 200 is scaled by 2 across
  // and 4 down.
  cairo_scale(cr, width / intrinsic->x, height / intrinsic->y);
  const RsvgRectangle viewport{0, 0, intrinsic->x, intrinsic->y};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  // Cairo must finish writing before Unpremultiply touches the same pixels.
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  g_object_unref(handle);
  if (!ok) {
    WarnOnce(path, error ? error->message : "render failed");
    if (error) g_error_free(error);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  Unpremultiply(surface);
  return surface;
}

}  // namespace engine
