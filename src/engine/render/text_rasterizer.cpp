/*
 * Renders a text request by measuring its runs, laying them out with LayoutText and copying each
 * piece into a single surface. Measuring and drawing go through the same Font and icon sizes, so
 * the layout matches what is drawn. Fonts and icon surfaces are cached and freed in the
 * destructor, while the finished surface belongs to the caller.
 */
#include "engine/render/text_rasterizer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/text_layout.h"
#include "engine/resources.h"
#include "engine/ui/text_sprites.h"

namespace engine {

namespace {
SDL_Color ToSdl(const glm::vec4& c) {
  // Clamps before scaling, so values outside 0 to 1 cannot wrap around in a byte; 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

TextRasterizer::TextRasterizer(SvgRasterizer& svg) : svg_(svg) {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Set only if SDL_ttf was started here, so the destructor does not shut down a library that
    // was already running.
    ownsTtf_ = true;
  }
}

TextRasterizer::~TextRasterizer() {
  // Fonts have to be closed before TTF_Quit, which is why it comes last.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  for (auto& [key, icon] : icons_)
    if (icon) SDL_FreeSurface(icon);
  if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(int pixelSize, bool bold) {
  auto key = std::pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto path = Resources::AssetsRoot() / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) spdlog::error("cannot open font {}: {}", path.string(), TTF_GetError());
  // A failed open is cached as null, so it is tried and logged once per size and weight.
  fonts_[key] = font;
  return font;
}

float TextRasterizer::IconWidth(int index, int height) {
  const std::string path = ui::TextSprites::PathFor(index);
  if (path.empty()) return 0.0f;
  const auto size = svg_.IntrinsicSize(path);
  // Keeps the icon's proportions at the given height: a 24 x 16 drawing at height 20 is 30 wide.
  // Rounding up gives whole pixels, so the layout reserves exactly the width Icon rasterises.
  return size ? std::ceil(height * size->x / size->y) : 0.0f;
}

SDL_Surface* TextRasterizer::Icon(int index, int height) {
  auto key = std::pair(index, height);
  if (auto it = icons_.find(key); it != icons_.end()) return it->second;
  const std::string path = ui::TextSprites::PathFor(index);
  SDL_Surface* icon = nullptr;
  if (const int width = static_cast<int>(IconWidth(index, height)); width > 0) {
    icon = svg_.Rasterize(path, "", width, height);
    ++iconRasterizations_;
  }
  // The cache owns the surface. Null is stored too, so an icon that cannot be drawn is not tried
  // again at this height.
  icons_[key] = icon;
  return icon;
}

SDL_Surface* TextRasterizer::Rasterize(const TextRequest& request) {
  if (!request.runs || request.runs->empty() || request.pixelSize <= 0) return nullptr;
  TTF_Font* regular = Font(request.pixelSize, request.bold);
  if (!regular) return nullptr;
  const int iconHeight = TTF_FontHeight(regular);
  // A bold request makes every run bold; otherwise each run decides for itself.
  auto font = [&](bool bold) { return Font(request.pixelSize, request.bold || bold); };

  TextMeasure measure;
  measure.width = [&](const std::string& s, bool bold) {
    int w = 0, h = 0;
    TTF_Font* f = font(bold);
    if (f) TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  measure.spriteWidth = [&](int index) { return IconWidth(index, iconHeight); };
  const auto lines = LayoutText(*request.runs, measure, static_cast<float>(request.wrapWidth));

  float widest = 0.0f;
  for (const auto& line : lines) widest = std::max(widest, line.width);
  const int lineSkip = TTF_FontLineSkip(regular);
  const int width = static_cast<int>(std::ceil(widest));
  // Lines are one skip apart but the last needs only the font's height: 3 lines with a skip of 20
  // and a height of 18 take 58 pixels.
  const int height = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(regular);
  if (width <= 0 || height <= 0) return nullptr;

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = 0;
  for (const auto& line : lines) {
    // Shares out the space left beside the widest line: with 100 against 60, an alignment of 0.5
    // starts the line at 20.
    const int lineX = static_cast<int>(std::lround((widest - line.width) * request.lineAlign));
    for (const auto& piece : line.pieces) {
      SDL_Surface* part = nullptr;
      bool owned = false;
      if (piece.run.kind == ui::RichTextRun::Kind::Sprite) {
        part = Icon(piece.run.spriteIndex, iconHeight);
      } else if (TTF_Font* f = font(piece.run.bold)) {
        const SDL_Color color = piece.run.color ? ToSdl(*piece.run.color) : request.color;
        part = TTF_RenderUTF8_Blended(f, piece.run.text.c_str(), color);
        owned = true;
      }
      // An icon or text that could not be made is left out, but its place in the line stays
      // reserved.
      if (!part) continue;
      // Pieces do not overlap: copying keeps the glyphs' own alpha instead of darkening it.
      SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
      SDL_Rect at{lineX + static_cast<int>(std::lround(piece.x)), y, part->w, part->h};
      SDL_BlitSurface(part, nullptr, out, &at);
      // Rendered text is new each time and freed here; icons stay in the cache for later requests.
      if (owned) SDL_FreeSurface(part);
    }
    y += lineSkip;
  }
  return out;
}

}  // namespace engine
