#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/synthetic_mouse.h"
#include "engine/render/software_blit.h"
#include "engine/sdl_renderer.h"
#include "bench_shots.h"
#include "populated_field_scene.h"

namespace {

// One frame of a drag over a full field of top-level dragons, drawn again and again from the
// same list into a surface of the window's format, drawn whole each time: what the pixel
// loops cost, apart from stepping the game and building the list, and the same frame each run
// so that two builds of the loops can be set side by side.
void BM_DrawFieldDragFrame(benchmark::State& state) {
  PopulatedFieldScene scene("brimvale-draw-bench", PopulatedFieldScene::Levels::Top);
  auto renderer = engine::SdlRenderer::Offscreen(540, 960, SDL_PIXELFORMAT_RGB888);
  auto& input = scene.modules->input;
  const glm::vec2 pickUp = scene.PressOnTopLeft();
  for (int i = 0; i < 90; ++i) {  // carried to the field's middle, where its twins light up
    input.Inject(engine::MakeMouseEvent(SDL_MOUSEMOTION, pickUp + (glm::vec2(315, 470) - pickUp) * (i / 90.0f)));
    scene.engine->Step(1.0 / 60.0);
    renderer->RenderFrame();
  }
  if (!PopulatedFieldScene::SomethingHeld()) {
    state.SkipWithError("no dragon was picked up");
    return;
  }
  renderer->partialRedraws = false;
  for (auto _ : state) {
    state.PauseTiming();
    renderer->BuildFrame();
    state.ResumeTiming();
    renderer->DrawBuiltFrame();
  }
  SaveBenchShots("DRAW_BENCH_SHOT", *renderer);
}
BENCHMARK(BM_DrawFieldDragFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

namespace {

// Art of the size a top dragon's aura has, a soft ring: the pixel loops alone, for turned art
// (the ring turning) and for an upright copy at the art's own size (the glow under it), the
// latter through SDL's own blit (0) and the engine's loop (1).
std::vector<Uint32> RingArt(int side) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(side) * side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float r = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / (side / 2.0f);
      const float a = r < 1.0f ? std::max(0.0f, 0.7f - std::abs(r - 0.72f) * 2.0f) : 0.0f;
      pixels[static_cast<std::size_t>(y) * side + x] = (static_cast<Uint32>(a * 255.0f) << 24) | 0xFFE07Au;
    }
  return pixels;
}

constexpr int kAuraSide = 158;

void BM_TurnedAura(benchmark::State& state) {
  const std::vector<Uint32> pixels = RingArt(kAuraSide);
  const engine::software::Texels texels{pixels.data(), kAuraSide, kAuraSide, kAuraSide};
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  float degrees = 0.0f;
  for (auto _ : state) {
    const float a = (degrees += 0.3f) * 3.14159265f / 180.0f, h = kAuraSide / 2.0f;
    const float ax = std::cos(a) * h, ay = std::sin(a) * h, dx = -std::sin(a) * h, dy = std::cos(a) * h;
    auto corner = [&](float sx, float sy, float u, float v) {
      return SDL_Vertex{{270 + ax * sx + dx * sy, 480 + ay * sx + dy * sy}, {255, 255, 255, 255}, {u, v}};
    };
    const SDL_Vertex q[4] = {corner(-1, -1, 0, 0), corner(1, -1, 1, 0), corner(1, 1, 1, 1), corner(-1, 1, 0, 1)};
    const SDL_Vertex quad[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    engine::software::DrawQuad(target, nullptr, texels, quad, 6, SDL_BLENDMODE_BLEND);
  }
  SDL_FreeSurface(target);
}
BENCHMARK(BM_TurnedAura)->Unit(benchmark::kMicrosecond);

void BM_UprightAura(benchmark::State& state) {
  const std::vector<Uint32> pixels = RingArt(kAuraSide);
  const engine::software::Texels texels{pixels.data(), kAuraSide, kAuraSide, kAuraSide};
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kAuraSide, kAuraSide);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kAuraSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const float x = 191, y = 401, s = kAuraSide;
  const SDL_Vertex q[4] = {{{x, y}, {255, 255, 255, 255}, {0, 0}},
                           {{x + s, y}, {255, 255, 255, 255}, {1, 0}},
                           {{x + s, y + s}, {255, 255, 255, 255}, {1, 1}},
                           {{x, y + s}, {255, 255, 255, 255}, {0, 1}}};
  const SDL_Vertex quad[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
  const SDL_Rect at{191, 401, kAuraSide, kAuraSide};
  for (auto _ : state) {
    if (state.range(0)) {
      engine::software::DrawQuad(target, nullptr, texels, quad, 6, SDL_BLENDMODE_BLEND);
    } else {
      SDL_RenderCopy(renderer, texture, nullptr, &at);
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_UprightAura)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
