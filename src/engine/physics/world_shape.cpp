/*
 * Builds placed circles and boxes and tests them against points, rays and each other. Overlap
 * first compares the axis-aligned bounds, then picks a routine by the two kinds; RaycastShape
 * either intersects the plane and tests the point, or traces the outline in 2D. The box maths
 * relies on axes that are unit length and perpendicular, and the bounds are filled in only by the
 * two factories, so changing a shape's fields afterwards leaves them stale.
 */
#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kParallel = 1e-6f;

// Plain dot products give box coordinates only because the axes are unit length and perpendicular.
glm::vec2 ToLocal(const WorldShape& box, glm::vec2 world) {
  const glm::vec2 d = world - box.center;
  return {glm::dot(d, box.axisX), glm::dot(d, box.axisY)};
}

// Half the box's extent projected on a unit axis.
float ProjectedRadius(const WorldShape& box, glm::vec2 axis) {
  // For half extents (2, 1), unrotated, and a diagonal axis (0.707, 0.707) this is 1.414 + 0.707,
  // about 2.12.
  return box.halfExtents.x * std::abs(glm::dot(box.axisX, axis)) + box.halfExtents.y * std::abs(glm::dot(box.axisY, axis));
}

bool CircleCircle(const WorldShape& a, const WorldShape& b, Penetration* out) {
  const glm::vec2 d = b.center - a.center;
  const float reach = a.radius + b.radius;
  const float dist2 = glm::dot(d, d);
  // Squares are compared, so a miss costs no root. Radii 1 and 2 with centres 2.5 apart: 6.25 < 9,
  // depth 0.5.
  if (dist2 >= reach * reach) return false;
  if (out) {
    const float dist = std::sqrt(dist2);
    // Coinciding centres give no direction; a fixed one avoids dividing by zero.
    out->normal = dist > 1e-6f ? d / dist : glm::vec2(0.0f, 1.0f);
    out->depth = reach - dist;
  }
  return true;
}

// Normal points from the box towards the circle.
bool BoxCircle(const WorldShape& box, const WorldShape& circle, Penetration* out) {
  const glm::vec2 local = ToLocal(box, circle.center);
  // The point of the box nearest the circle's centre; it equals local, making diff zero, when the
  // centre is inside.
  const glm::vec2 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const glm::vec2 diff = local - clamped;
  const float dist2 = glm::dot(diff, diff);
  if (dist2 >= circle.radius * circle.radius) return false;
  if (!out) return true;
  if (dist2 > 1e-12f) {
    const float dist = std::sqrt(dist2);
    const glm::vec2 n = diff / dist;
    out->normal = box.axisX * n.x + box.axisY * n.y;
    out->depth = circle.radius - dist;
  } else {
    // Centre inside the box: leave through the nearest face.
    const glm::vec2 room = box.halfExtents - glm::abs(local);
    // With half extents (2, 1) and local (1.5, 0.2) the room is (0.5, 0.8): the way out is along
    // +axisX, and the depth is 0.5 plus the radius, which clears the whole circle.
    if (room.x < room.y) {
      out->normal = box.axisX * (local.x < 0.0f ? -1.0f : 1.0f);
      out->depth = room.x + circle.radius;
    } else {
      out->normal = box.axisY * (local.y < 0.0f ? -1.0f : 1.0f);
      out->depth = room.y + circle.radius;
    }
  }
  return true;
}

// Separating axis test: two rectangles are apart exactly when their projections are apart on one
// of the four edge directions. The axis with the least overlap gives the shortest push.
bool BoxBox(const WorldShape& a, const WorldShape& b, Penetration* out) {
  const glm::vec2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
  const glm::vec2 d = b.center - a.center;
  float best = std::numeric_limits<float>::max();
  glm::vec2 bestAxis{0.0f, 1.0f};
  for (const glm::vec2& axis : axes) {
    const float overlap = ProjectedRadius(a, axis) + ProjectedRadius(b, axis) - std::abs(glm::dot(d, axis));
    if (overlap <= 0.0f) return false;
    if (overlap < best) {
      best = overlap;
      // The sign is chosen so the normal runs from a to b, as Separate expects.
      bestAxis = glm::dot(d, axis) < 0.0f ? -axis : axis;
    }
  }
  if (out) {
    out->normal = bestAxis;
    out->depth = best;
  }
  return true;
}

// Solves |m + t * dir| = radius for the nearer root. Radius 1 at the origin, ray from (-3, 0)
// along (1, 0): cc = 8, b = -3, disc = 1, so t = 2. Starting inside counts as a hit at 0.
bool RayCircle2D(const WorldShape& c, glm::vec2 origin, glm::vec2 dir, float& t) {
  const glm::vec2 m = origin - c.center;
  const float cc = glm::dot(m, m) - c.radius * c.radius;
  if (cc <= 0.0f) {
    t = 0.0f;
    return true;
  }
  const float a = glm::dot(dir, dir);
  if (a < kParallel) return false;
  const float b = glm::dot(m, dir);
  const float disc = b * b - a * cc;
  // The origin is known to be outside here, so b > 0 means the ray is heading away.
  if (b > 0.0f || disc < 0.0f) return false;
  t = (-b - std::sqrt(disc)) / a;
  return true;
}

// Narrows [enter, leave] by the box's two slabs in its own axes. Half extents (1, 1), ray from
// (-3, 0) along (1, 0): x gives 2 to 4, y is parallel and within, so t = 2.
bool RayBox2D(const WorldShape& box, glm::vec2 origin, glm::vec2 dir, float& t) {
  const glm::vec2 o = ToLocal(box, origin);
  const glm::vec2 d{glm::dot(dir, box.axisX), glm::dot(dir, box.axisY)};
  // Starting at 0 makes a box behind the origin miss and an origin inside the box hit at 0.
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to the slab would divide by about zero; it is either between the faces all
    // along or misses.
    if (std::abs(d[i]) < kParallel) {
      if (std::abs(o[i]) > box.halfExtents[i]) return false;
      continue;
    }
    float t0 = (-box.halfExtents[i] - o[i]) / d[i];
    float t1 = (box.halfExtents[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  t = enter;
  return true;
}

}  // namespace

WorldShape WorldShape::Circle(glm::vec2 center, float z, float radius) {
  WorldShape s;
  s.kind = Kind::Circle;
  s.center = center;
  s.z = z;
  s.radius = radius;
  s.boundsMin = center - glm::vec2(radius);
  s.boundsMax = center + glm::vec2(radius);
  return s;
}

WorldShape WorldShape::Box(glm::vec2 center, float z, glm::vec2 halfExtents, glm::vec2 axisX, glm::vec2 axisY) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.z = z;
  s.halfExtents = halfExtents;
  s.axisX = axisX;
  s.axisY = axisY;
  // Reach of the turned box along world x and y: half extents (1, 1) at 45 degrees give about
  // 1.414 each way.
  const glm::vec2 reach = glm::abs(axisX) * halfExtents.x + glm::abs(axisY) * halfExtents.y;
  s.boundsMin = center - reach;
  s.boundsMax = center + reach;
  return s;
}

// The edge counts as inside, unlike in Overlap.
bool WorldShape::ContainsPoint(glm::vec2 point) const {
  if (kind == Kind::Circle) {
    const glm::vec2 d = point - center;
    return glm::dot(d, d) <= radius * radius;
  }
  const glm::vec2 local = ToLocal(*this, point);
  return std::abs(local.x) <= halfExtents.x && std::abs(local.y) <= halfExtents.y;
}

// Exact comparison, so the smallest change counts as a move. The bounds are left out because they
// follow from the other fields.
bool WorldShape::SamePlacement(const WorldShape& o) const {
  return kind == o.kind && center == o.center && z == o.z && radius == o.radius && halfExtents == o.halfExtents &&
         axisX == o.axisX && axisY == o.axisY;
}

bool Overlap(const WorldShape& a, const WorldShape& b, Penetration* out) {
  // Using <= keeps shapes that merely share an edge from overlapping, in line with the exact
  // tests.
  if (a.boundsMax.x <= b.boundsMin.x || b.boundsMax.x <= a.boundsMin.x || a.boundsMax.y <= b.boundsMin.y ||
      b.boundsMax.y <= a.boundsMin.y)
    return false;
  using K = WorldShape::Kind;
  if (a.kind == K::Circle && b.kind == K::Circle) return CircleCircle(a, b, out);
  if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b, out);
  if (a.kind == K::Box) return BoxCircle(a, b, out);
  const bool hit = BoxCircle(b, a, out);
  // BoxCircle's normal runs from box to circle, but here the circle is the first shape.
  if (hit && out) out->normal = -out->normal;
  return hit;
}

bool RaycastShape(const WorldShape& shape, const Ray& ray, float maxDistance, float& distance) {
  if (std::abs(ray.direction.z) > kParallel) {
    // From z = -10 with direction.z = 1, a shape at z = 0 gives t = 10. Negative t lies behind the
    // origin. The caller's distance is written only on a hit.
    const float t = (shape.z - ray.origin.z) / ray.direction.z;
    if (t < 0.0f || t > maxDistance) return false;
    const glm::vec3 p = ray.GetPoint(t);
    if (!shape.ContainsPoint({p.x, p.y})) return false;
    distance = t;
    return true;
  }
  const glm::vec2 origin{ray.origin.x, ray.origin.y};
  const glm::vec2 dir{ray.direction.x, ray.direction.y};
  float t = 0.0f;
  const bool hit = shape.kind == WorldShape::Kind::Circle ? RayCircle2D(shape, origin, dir, t)
                                                          : RayBox2D(shape, origin, dir, t);
  if (!hit || t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
