#pragma once

#include <cstdlib>
#include <string>

#include "engine/sdl_renderer.h"

// To look at what was measured: VARIABLE=FILE.png writes the last frame, and FILE-sdl.png the
// same frame drawn by SDL alone (no fast paths, nothing kept), to compare with.
inline void SaveBenchShots(const char* variable, engine::SdlRenderer& renderer) {
  const char* shot = std::getenv(variable);
  if (!shot) return;
  renderer.SaveScreenshot(shot);
  renderer.fastPaths = false;
  renderer.RenderFrame();
  std::string plain(shot);
  plain.insert(plain.size() > 4 ? plain.size() - 4 : plain.size(), "-sdl");
  renderer.SaveScreenshot(plain);
  renderer.fastPaths = true;
}
