#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whether a GL driver, by the renderer name it reports, draws on the CPU (Mesa's llvmpipe and
// softpipe, its classic software rasterizer, SwiftShader). SDL's own software renderer draws the
// same frames there for less CPU, and without the driver's JIT, threads and copies (~100 MB).
bool NamesCpuRasterizer(std::string_view glRenderer);

// The GL renderer name SDL's default renderer would report for a window on this display, asked
// in a child process so that the GL driver is loaded there and not here (once loaded, a driver
// stays). Empty when the default renderer is not GL or the probe fails or takes too long.
// Call before this process initialises SDL's video.
std::string ProbeDefaultGlRenderer(double timeoutSeconds = 3.0);

}  // namespace engine
