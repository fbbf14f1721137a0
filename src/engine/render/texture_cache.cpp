/*
 * Keeps textures under string keys and makes a missing one from the surface a callback supplies.
 * BeginFrame advances the frame counter that Get stamps on each entry it returns, and both kinds
 * of eviction go by that stamp: one drops what has long gone unused, the other the oldest entries
 * once the byte budget is exceeded. Every path that removes entries also destroys their textures
 * and corrects the byte total.
 */
#include "engine/render/texture_cache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {

namespace {
bool EveryPixelOpaque(SDL_Surface* s) {
  // Only this layout is known to have alpha in the top byte; other formats count as not opaque.
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFFu) return false;
  }
  return true;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t byteBudget) : renderer_(renderer), budget_(byteBudget) {
  SDL_RendererInfo info;
  readable_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

// A software renderer's streaming texture is its own surface, readable in place: what its
// slow paths would draw is drawn from those pixels instead (see software_blit.h).
SDL_Texture* TextureCache::MakeTexture(SDL_Surface* surface) {
  // Other renderers, and surfaces in another format, take SDL's ordinary conversion.
  if (!readable_ || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    return SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  entries_.clear();
  bytes_ = 0;
  ++drops_;
}

const TextureCache::Entry& TextureCache::Get(const std::string& key, const std::function<SDL_Surface*()>& make) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  ++rasterizations_;
  Entry entry;
  entry.lastUsed = frame_;
  // A key that was evicted and made again gets a new id, which tells the new texture from the old.
  entry.id = nextId_++;
  if (SDL_Surface* surface = make()) {
    entry.texture = MakeTexture(surface);
    if (entry.texture) {
      SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      entry.opaque = EveryPixelOpaque(surface);
      entry.width = surface->w;
      entry.height = surface->h;
      // Four bytes a pixel: 256 x 128 counts as 131072.
      entry.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4u;
    } else {
      spdlog::error("cannot make a texture: {}", SDL_GetError());
    }
    // The callback hands over its surface, which is freed whether or not a texture came of it.
    SDL_FreeSurface(surface);
  }
  bytes_ += entry.bytes;
  // Stored even without a texture, so a failing callback is not run again until the entry is
  // dropped.
  auto& stored = entries_[key] = entry;
  // Cannot remove the entry just stored, because it carries the current frame's stamp; the
  // reference returned below depends on that.
  if (bytes_ > budget_) EvictOverBudget();
  return stored;
}

void TextureCache::BeginFrame() {
  // Sweeps only every quarter of the keeping time. If that were 400 frames, an entry last used in
  // frame 50 would survive the sweep at 400 and go at 500.
  if (++frame_ % (kUnusedFramesKept / 4) == 0) EvictUnused();
}

void TextureCache::EvictUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed >= frame_ - kUnusedFramesKept) {
      ++it;
      continue;
    }
    bytes_ -= it->second.bytes;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    // Erasing yields the next entry, so the loop steps forward itself only when it keeps one.
    it = entries_.erase(it);
    ++drops_;
  }
}

void TextureCache::EvictOverBudget() {
  std::vector<std::pair<long, std::string>> byAge;
  // Entries used in this frame are spared, as they may still be about to be drawn, so the total
  // can stay above the budget.
  for (const auto& [key, entry] : entries_)
    if (entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, key);
  // Sorts by last use, oldest first, with the key deciding between equals.
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [age, key] : byAge) {
    if (bytes_ <= budget_) break;
    auto it = entries_.find(key);
    bytes_ -= it->second.bytes;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    ++drops_;
  }
}

}  // namespace engine
