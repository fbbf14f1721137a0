#pragma once

#include <SDL.h>

namespace engine::software {

// Pixel loops for what SDL's software renderer does slowly: turned art, which it rasterises
// as triangles through a generic per-pixel path many times slower than a copy, faded or tinted
// copies, and blended fills. They write straight into the renderer's target surface, which must be 32-bit RGB with
// blue in the low byte (ARGB8888 or the RGB888 of an X11 window); anything else is refused and
// left to SDL.

// 32-bit pixels with straight alpha, blue in the low byte.
struct Texels {
  const Uint32* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0;
  int height = 0;
};

bool CanDrawInto(const SDL_Surface* target);

// The art of `texels` mapped onto a parallelogram given as six vertices of two triangles
// (0 1 2, 0 2 3: corners 0, 1, 2 and 3 in turn), one colour on all of them; false when the
// vertices are not such a quad. Texels are taken nearest, as SDL's own triangles take them.
bool DrawQuad(SDL_Surface* target, const SDL_Rect* clip, const Texels& texels, const SDL_Vertex* vertices,
              int vertexCount, SDL_BlendMode blend);

// Art mapped onto triangles (three vertices each, one colour on all of them), as a radial fill's
// fan is drawn; false when the vertices are not so.
bool DrawTriangles(SDL_Surface* target, const SDL_Rect* clip, const Texels& texels, const SDL_Vertex* vertices,
                   int vertexCount, SDL_BlendMode blend);

// The art's texels from `source` put down texel for pixel with their top left at `at`, tinted
// and faded by `colour`, blended (SDL_BLENDMODE_BLEND) or not (SDL_BLENDMODE_NONE); false for
// any other blend mode or target.
bool CopyUpright(SDL_Surface* target, const SDL_Rect* clip, const Texels& texels, const SDL_Rect& source,
                 SDL_Point at, SDL_Color colour, SDL_BlendMode blend);

// A rectangle blended over the target (SDL_BLENDMODE_BLEND; SDL takes even an opaque one
// through its per-pixel blend), placed on whole pixels as SDL places it.
void BlendFill(SDL_Surface* target, const SDL_Rect* clip, const SDL_FRect& area, SDL_Color color);

}  // namespace engine::software
