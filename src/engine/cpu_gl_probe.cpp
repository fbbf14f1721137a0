/*
 * Finds out which GL renderer SDL would pick by forking a child that opens a hidden window and
 * sends the name back through a pipe. The parent collects bytes until the pipe closes or the
 * deadline passes, then reaps the child. A separate check matches such a name against known CPU
 * rasterizers.
 */
#include "engine/cpu_gl_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// In the child: open a hidden window with the default renderer and write its GL renderer name.
[[noreturn]] void ReportDefaultGlRenderer(int out) {
  std::string name;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
      if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const std::string_view driver = info.name ? info.name : "";
        // glGetString needs a current GL context, which only SDL's GL backends provide; with
        // another backend the name stays empty.
        if (driver.starts_with("opengl") && getString)
          if (const unsigned char* reported = getString(kGlRenderer)) name = reinterpret_cast<const char*>(reported);
      }
    }
  }
  // A write may take only part of the data, so it repeats until the whole name is out or the pipe
  // fails.
  for (std::size_t written = 0; written < name.size();) {
    const ssize_t n = write(out, name.data() + written, name.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  _exit(0);  // no exit handlers: they belong to the parent
}

}  // namespace

bool NamesCpuRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (std::string_view cpu : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader"})
    if (lower.find(cpu) != std::string::npos) return true;
  return false;
}

std::string ProbeDefaultGlRenderer(double timeoutSeconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    ReportDefaultGlRenderer(pipeEnds[1]);
  }
  // The parent must drop its copy of the write end, or read would not report end of file once the
  // child exits.
  close(pipeEnds[1]);
  std::string name;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  bool finished = false;
  while (!finished) {
    // The time left is worked out anew each round, so a child that sends slowly cannot stretch the
    // total wait. Less than a millisecond truncates to 0 and counts as expired.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd readable{pipeEnds[0], POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    std::array<char, 256> chunk;
    const ssize_t n = read(pipeEnds[0], chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n > 0) name.append(chunk.data(), static_cast<std::size_t>(n));
    finished = n <= 0;  // the child closed its end: it is done
  }
  close(pipeEnds[0]);
  if (!finished) {
    kill(child, SIGKILL);
    // A name cut short by the timeout is dropped rather than returned as if complete.
    name.clear();
  }
  // Reaps the child on both paths, so that no zombie process remains.
  waitpid(child, nullptr, 0);
  return name;
}

}  // namespace engine
