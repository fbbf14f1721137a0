/*
 * Checks how a GL renderer's name is judged to be a CPU rasterizer, and that probing for the
 * default renderer gives an empty answer and leaves video uninitialized here when SDL has no GL.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/cpu_gl_probe.h"

namespace {

struct RendererName {
  const char* reported;
  bool cpu;
};

TEST(CpuGlProbe, TellsCpuRasterizersFromGpuDriversByTheNameTheyReport) {
  const RendererName cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},  // LLVM-compiled, GPU-drawn
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},
  };
  // Upper case must match too, while LLVM inside a GPU driver's name must not count, and an empty
  // name is no CPU rasterizer.
  for (const RendererName& c : cases) EXPECT_EQ(engine::NamesCpuRasterizer(c.reported), c.cpu) << c.reported;
}

// SDL's dummy video has no GL: the probe says so, and its window never opens in this process.
TEST(CpuGlProbe, AskingWithoutGlAnswersNothingAndLeavesThisProcessWithoutVideo) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(engine::ProbeDefaultGlRenderer(), "");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // An unset variable is unset again rather than left empty, so later tests find the environment
  // as it was.
  if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
