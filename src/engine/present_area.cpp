#include "engine/present_area.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Changed pixels are gathered on a grid of tiles: a frame's many small changes become a few
// rectangles, each one request to the display.
constexpr int kTile = 16;
// How far ahead the matching looks for a command that moved in the order.
constexpr std::size_t kLookAhead = 48;

bool SameVertices(const DrawCommand& a, const DrawList& listA, const DrawCommand& b, const DrawList& listB) {
  if (a.vertexCount != b.vertexCount) return false;
  const auto endA = static_cast<std::size_t>(a.firstVertex + a.vertexCount);
  const auto endB = static_cast<std::size_t>(b.firstVertex + b.vertexCount);
  if (a.firstVertex < 0 || b.firstVertex < 0 || endA > listA.vertices.size() || endB > listB.vertices.size())
    return false;
  for (int i = 0; i < a.vertexCount; ++i) {
    const SDL_Vertex& u = listA.vertices[static_cast<std::size_t>(a.firstVertex + i)];
    const SDL_Vertex& v = listB.vertices[static_cast<std::size_t>(b.firstVertex + i)];
    if (u.position.x != v.position.x || u.position.y != v.position.y || u.tex_coord.x != v.tex_coord.x ||
        u.tex_coord.y != v.tex_coord.y || u.color.r != v.color.r || u.color.g != v.color.g ||
        u.color.b != v.color.b || u.color.a != v.color.a)
      return false;
  }
  return true;
}

// Alike on screen: a geometry's vertices may sit elsewhere in the other list's store.
bool DrawsAlike(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
  const DrawCommand& x = a.commands[i];
  DrawCommand y = b.commands[j];
  if (x.kind != DrawCommand::Kind::Geometry) return x == y;
  if (!SameVertices(x, a, y, b)) return false;
  y.firstVertex = x.firstVertex;
  return x == y;
}

// A fingerprint of what a command draws, its vertices' values included and not where they are
// stored: commands alike have the same one, so most that differ are told apart without a
// comparison. Floats go in by their bits (-0 and 0 differ here: that only bounds more).
std::uint64_t Fingerprint(const DrawList& list, const DrawCommand& c) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  const auto bits = [](float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return std::uint64_t{u};
  };
  mix(static_cast<std::uint64_t>(c.kind) | static_cast<std::uint64_t>(c.blend) << 8 |
      std::uint64_t{c.clipped} << 40 | std::uint64_t{c.wholeSource} << 41);
  mix(std::uint64_t{c.color.r} | std::uint64_t{c.color.g} << 8 | std::uint64_t{c.color.b} << 16 |
      std::uint64_t{c.color.a} << 24);
  mix(c.textureId);
  mix(bits(c.dst.x) | bits(c.dst.y) << 32);
  mix(bits(c.dst.w) | bits(c.dst.h) << 32);
  if (!c.wholeSource) mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.src.x)) ^ static_cast<std::uint64_t>(c.src.w) << 32);
  if (c.clipped) mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.clip.x)) ^ static_cast<std::uint64_t>(c.clip.y) << 32);
  if (c.kind == DrawCommand::Kind::Geometry) {
    mix(static_cast<std::uint64_t>(c.vertexCount));
    const auto first = static_cast<std::size_t>(std::max(c.firstVertex, 0));
    const std::size_t end = std::min(list.vertices.size(), first + static_cast<std::size_t>(std::max(c.vertexCount, 0)));
    for (std::size_t v = first; v < end; ++v) {
      const SDL_Vertex& x = list.vertices[v];
      mix(bits(x.position.x) | bits(x.position.y) << 32);
      mix(bits(x.tex_coord.x) | bits(x.tex_coord.y) << 32);
    }
  }
  return h;
}

std::vector<std::uint64_t> Fingerprints(const DrawList& list) {
  std::vector<std::uint64_t> out(list.commands.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = Fingerprint(list, list.commands[i]);
  return out;
}

// Marks, per list, the commands the other list does not share. The shared ones are matched in
// order (a common subsequence, not always the longest: a shorter one only bounds more).
void MarkUnshared(const DrawList& a, const DrawList& b, std::vector<bool>& lonelyA, std::vector<bool>& lonelyB) {
  const std::size_t n = a.commands.size(), m = b.commands.size();
  lonelyA.assign(n, true);
  lonelyB.assign(m, true);
  const std::vector<std::uint64_t> ha = Fingerprints(a), hb = Fingerprints(b);
  const auto alike = [&](std::size_t i, std::size_t j) { return ha[i] == hb[j] && DrawsAlike(a, i, b, j); };
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (alike(i, j)) {
      lonelyA[i++] = false;
      lonelyB[j++] = false;
      continue;
    }
    // The nearer of: a[i] further on in b, b[j] further on in a. Whatever is passed over stays lonely.
    std::size_t skipB = 0, skipA = 0;
    for (std::size_t k = 1; k <= kLookAhead && (j + k < m || i + k < n); ++k) {
      if (j + k < m && alike(i, j + k)) {
        skipB = k;
        break;
      }
      if (i + k < n && alike(i + k, j)) {
        skipA = k;
        break;
      }
    }
    if (skipB > 0) {
      j += skipB;
    } else if (skipA > 0) {
      i += skipA;
    } else {
      ++i;
      ++j;
    }
  }
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

SDL_Rect Outward(float x0, float y0, float x1, float y1) {
  const int left = static_cast<int>(std::floor(std::min(x0, x1))) - 1;
  const int top = static_cast<int>(std::floor(std::min(y0, y1))) - 1;
  const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + 1;
  const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + 1;
  return {left, top, right - left, bottom - top};
}

class TileGrid {
 public:
  TileGrid(int width, int height)
      : width_(width), height_(height), columns_((width + kTile - 1) / kTile), rows_((height + kTile - 1) / kTile),
        marked_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

  void Mark(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    const int c1 = (r.x + r.w - 1) / kTile, r1 = (r.y + r.h - 1) / kTile;
    for (int row = r.y / kTile; row <= r1; ++row)
      std::fill_n(marked_.begin() + row * columns_ + r.x / kTile, c1 - r.x / kTile + 1, std::uint8_t{1});
  }

  // Runs of marked tiles along each row, a run that continues one of the same span above it
  // joined to it.
  std::vector<SDL_Rect> Rects() const {
    std::vector<SDL_Rect> out;
    std::vector<std::size_t> above, here;  // runs ending on the row before, and on this one
    for (int row = 0; row < rows_; ++row) {
      here.clear();
      for (int c = 0; c < columns_;) {
        if (!marked_[static_cast<std::size_t>(row * columns_ + c)]) {
          ++c;
          continue;
        }
        const int start = c;
        while (c < columns_ && marked_[static_cast<std::size_t>(row * columns_ + c)]) ++c;
        SDL_Rect run{start * kTile, row * kTile, std::min(c * kTile, width_) - start * kTile,
                     std::min((row + 1) * kTile, height_) - row * kTile};
        const auto joins = std::find_if(above.begin(), above.end(), [&](std::size_t k) {
          return out[k].x == run.x && out[k].w == run.w;
        });
        if (joins != above.end()) {
          out[*joins].h = run.y + run.h - out[*joins].y;
          here.push_back(*joins);
        } else {
          out.push_back(run);
          here.push_back(out.size() - 1);
        }
      }
      above.swap(here);
    }
    return out;
  }

 private:
  int width_, height_, columns_, rows_;
  std::vector<std::uint8_t> marked_;
};

}  // namespace

SDL_Rect CommandBounds(const DrawCommand& c, const DrawList& list, int width, int height) {
  const SDL_Rect target{0, 0, width, height};
  SDL_Rect r = target;
  switch (c.kind) {
    case DrawCommand::Kind::Clear: return target;  // clearing knows no clip
    case DrawCommand::Kind::Fill:
    case DrawCommand::Kind::Copy: r = Outward(c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h); break;
    case DrawCommand::Kind::Geometry: {
      const auto first = static_cast<std::size_t>(std::max(c.firstVertex, 0));
      const std::size_t end = std::min(list.vertices.size(), first + static_cast<std::size_t>(std::max(c.vertexCount, 0)));
      if (first >= end) return SDL_Rect{0, 0, 0, 0};
      float x0 = list.vertices[first].position.x, x1 = x0, y0 = list.vertices[first].position.y, y1 = y0;
      for (std::size_t v = first + 1; v < end; ++v) {
        x0 = std::min(x0, list.vertices[v].position.x);
        x1 = std::max(x1, list.vertices[v].position.x);
        y0 = std::min(y0, list.vertices[v].position.y);
        y1 = std::max(y1, list.vertices[v].position.y);
      }
      // A vertex beyond any sensible screen (NaN or huge): the whole target, to be safe.
      if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) ||
          std::max({std::abs(x0), std::abs(x1), std::abs(y0), std::abs(y1)}) > 1e6f)
        return target;
      r = Outward(x0, y0, x1, y1);
      break;
    }
  }
  if (c.clipped) r = Intersect(r, c.clip);
  return Intersect(r, target);
}

std::vector<SDL_Rect> ChangedArea(const DrawList& now, const DrawList& before, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const bool opensWithClear = !now.commands.empty() && now.commands.front().kind == DrawCommand::Kind::Clear;
  if (!opensWithClear) return {SDL_Rect{0, 0, width, height}};
  std::vector<bool> lonelyNow, lonelyBefore;
  MarkUnshared(now, before, lonelyNow, lonelyBefore);
  TileGrid grid(width, height);
  for (std::size_t i = 0; i < now.commands.size(); ++i)
    if (lonelyNow[i]) grid.Mark(CommandBounds(now.commands[i], now, width, height));
  for (std::size_t i = 0; i < before.commands.size(); ++i)
    if (lonelyBefore[i]) grid.Mark(CommandBounds(before.commands[i], before, width, height));
  return grid.Rects();
}

}  // namespace engine
