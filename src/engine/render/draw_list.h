#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// One thing a frame draws, with everything that decides how it looks, so that two frames can be
// compared before either is drawn. Textures are named by their cache id, never by address alone:
// a freed texture's address may come back for different pixels.
struct DrawCommand {
  enum class Kind : std::uint8_t { Clear, Fill, Copy, Geometry };
  Kind kind = Kind::Fill;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  bool clipped = false;
  bool wholeSource = true;
  SDL_Color color{255, 255, 255, 255};  // the fill colour, or the texture's modulation
  SDL_Texture* texture = nullptr;
  std::uint64_t textureId = 0;
  SDL_FRect dst{};
  SDL_Rect src{};
  SDL_Rect clip{};
  int firstVertex = 0;
  int vertexCount = 0;

  bool operator==(const DrawCommand& other) const;
};

// A frame as a list of commands, built first and drawn afterwards.
struct DrawList {
  std::vector<DrawCommand> commands;
  std::vector<SDL_Vertex> vertices;

  void Clear() {
    commands.clear();
    vertices.clear();
  }
  bool operator==(const DrawList& other) const;
};

// Draws a built list through SDL. With the surface a software renderer draws into, what SDL
// draws slowly there (turned art, faded copies, blended fills) is drawn into it directly; returns how
// many commands were. region: only the pixels within it, passing over the commands whose
// `bounds` (one per command, when given) miss it.
int SubmitDrawList(SDL_Renderer* renderer, const DrawList& list, SDL_Surface* directTarget = nullptr,
                   const SDL_Rect* region = nullptr, const std::vector<SDL_Rect>* bounds = nullptr);

}  // namespace engine
