/*
 * Shows one of a list of backdrop pictures: the public setters move the remembered index, and Show
 * writes the matching path to the renderer.
 */
#include "ui/transitions/background_swapper.h"

#include "engine/render/sprite_renderer.h"

namespace brimvale {

std::vector<std::string> BackgroundSwapper::LeagueBackgrounds(int count) {
  std::vector<std::string> paths;
  for (int id = 0; id < count; ++id) paths.push_back("art/backgrounds/background_" + std::to_string(id) + ".svg");
  return paths;
}

void BackgroundSwapper::SetBackground(int id) {
  if (id >= 0 && id < static_cast<int>(backgroundImages.size())) current = id;
  Show(current);
}

void BackgroundSwapper::NextBackground() {
  // Keeps the modulo below from dividing by zero. With five pictures the index after 4 is (4 + 1)
  // % 5 = 0.
  if (backgroundImages.empty()) return;
  current = (current + 1) % static_cast<int>(backgroundImages.size());
  Show(current);
}

void BackgroundSwapper::Show(int id) {
  if (!backgroudRenderer || id < 0 || id >= static_cast<int>(backgroundImages.size())) return;
  backgroudRenderer->sprite = backgroundImages[static_cast<std::size_t>(id)];
}

}  // namespace brimvale
