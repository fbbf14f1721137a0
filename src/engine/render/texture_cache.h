#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

// Textures made from rasterised art and text, kept by what they show. A texture is made once
// per key; when the cache grows past its budget, the textures unused for longest go first.
class TextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // null when making it failed (remembered, not retried)
    int width = 0;
    int height = 0;
    std::size_t bytes = 0;
    mutable long lastUsed = 0;
    std::uint64_t id = 0;  // never reused, unlike the texture's address
    bool opaque = false;   // every pixel fully covers: drawn without blending when not faded
  };

  explicit TextureCache(SDL_Renderer* renderer, std::size_t byteBudget = 96u << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for the key; `make` draws a surface (taken over here) only when it is missing.
  const Entry& Get(const std::string& key, const std::function<SDL_Surface*()>& make);
  bool Contains(const std::string& key) const { return entries_.count(key) > 0; }
  // Keeps an entry a caller remembered from an earlier Get as used in this frame.
  void MarkUsed(const Entry& entry) const { entry.lastUsed = frame_; }
  // Counts the times entries were dropped: an Entry reference taken while it read the same is
  // still good.
  std::uint64_t drops() const { return drops_; }

  // Marks the start of a frame; textures used in the current frame are never evicted. Now and
  // then the ones no frame has used for a while go: what a scene no longer shows, the sizes an
  // animation passed through.
  void BeginFrame();
  static constexpr long kUnusedFramesKept = 600;
  // How many times something was rasterised into this cache.
  long rasterizations() const { return rasterizations_; }
  std::size_t size() const { return entries_.size(); }
  std::size_t bytes() const { return bytes_; }
  void Clear();
  // Whether the textures' pixels can be read in place (SDL's software renderer).
  bool readable() const { return readable_; }

 private:
  SDL_Texture* MakeTexture(SDL_Surface* surface);
  void EvictOverBudget();
  void EvictUnused();

  SDL_Renderer* renderer_;
  std::size_t budget_;
  bool readable_ = false;
  std::size_t bytes_ = 0;
  long frame_ = 0;
  long rasterizations_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t drops_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
