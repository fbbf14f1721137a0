/*
 * Runs one frame: with a pacer, MayDraw can refuse it before the build and ShouldDraw after it.
 */
#include "engine/renderer.h"

#include "engine/frame_pacer.h"

namespace engine {

void Renderer::Render() {
  if (!enabled) return;
  if (!pacer) {
    RenderFrame();
    return;
  }
  if (!pacer->MayDraw()) return;
  const bool changed = BuildFrame();
  if (pacer->ShouldDraw(changed)) DrawBuiltFrame();
}

}  // namespace engine
