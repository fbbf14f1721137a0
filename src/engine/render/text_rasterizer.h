#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/svg_rasterizer.h"
#include "engine/ui/rich_text.h"

namespace engine {

struct TextRequest {
  const std::vector<ui::RichTextRun>* runs = nullptr;
  int pixelSize = 0;
  bool bold = false;
  SDL_Color color{255, 255, 255, 255};  // for runs without a colour of their own
  float lineAlign = 0.0f;               // 0 left, 0.5 centre, 1 right: lines within the block
  int wrapWidth = 0;                    // pixels; 0: no wrapping
};

// Draws a label's runs into one surface with SDL_ttf, with the inline icons in place.
// Fonts are opened once per pixel size.
class TextRasterizer {
 public:
  explicit TextRasterizer(SvgRasterizer& svg);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // A new surface holding the text, or null when there is nothing to draw.
  SDL_Surface* Rasterize(const TextRequest& request);
  TTF_Font* Font(int pixelSize, bool bold);
  // SVG rasterisations made for inline icons (each icon and size once).
  long iconRasterizations() const { return iconRasterizations_; }

 private:
  SDL_Surface* Icon(int index, int height);
  float IconWidth(int index, int height);

  SvgRasterizer& svg_;
  bool ownsTtf_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::pair<int, int>, SDL_Surface*> icons_;
  long iconRasterizations_ = 0;
};

}  // namespace engine
