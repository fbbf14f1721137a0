#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Turns SVG files into pixels with librsvg. Paths are relative to the assets folder.
class SvgRasterizer {
 public:
  // The drawing's own size in pixels (from its width/height or viewBox); none when the file
  // cannot be read. Remembered per path.
  std::optional<glm::vec2> IntrinsicSize(const std::string& path);
  // A new surface (straight alpha, ARGB8888) of exactly width x height, the drawing stretched
  // to fill it; null when the file cannot be read or the size is not positive.
  SDL_Surface* Rasterize(const std::string& path, const std::string& stylesheet, int width, int height);

  static std::filesystem::path Resolve(const std::string& path);

 private:
  std::map<std::string, std::optional<glm::vec2>> sizes_;
};

}  // namespace engine
