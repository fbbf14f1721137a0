/*
 * Converts between screen pixels and world units for an orthographic view, and chooses the current
 * camera. Enabled cameras keep themselves in one shared list, which the lookup scans on each call.
 * The conversions share a single pixels-per-unit scale taken from the shared screen size, so both
 * axes scale alike and a resize shows in the next call.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/screen.h"

namespace engine {

namespace {
int g_width = 540;
int g_height = 960;
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
  // The floor of 1 keeps aspect() from dividing by zero and the pixel scale above zero.
  g_width = std::max(1, width);
  g_height = std::max(1, height);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float denom = glm::dot(normal, ray.direction);
  if (std::abs(denom) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  // With normal (0,0,1) through z = 0 and a ray from z = 10 along -Z, denom is -1 and enter is 10.
  // From z = -10 it is -10, written out although the result is false.
  enter = -(glm::dot(normal, ray.origin) + distance) / denom;
  return enter > 0.0f;
}

// The enabled camera tagged "MainCamera", else the one with the lowest depth.
Camera* Camera::main() {
  Camera* best = nullptr;
  // Pairs compare tag first, so a tagged camera at depth 5 beats an untagged one at -3; on a tie
  // the one enabled earlier stays.
  auto rank = [](const Camera* c) { return std::pair(c->gameObject().tag == "MainCamera" ? 0 : 1, c->depth); };
  for (Camera* c : Cameras())
    if (c->isActiveAndEnabled() && (!best || rank(c) < rank(best))) best = c;
  return best;
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

float Camera::PixelsPerWorldUnit() const { return static_cast<float>(Screen::height()) / (2.0f * orthographicSize); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec2 screenPoint, float worldZ) const {
  const float ppu = PixelsPerWorldUnit();
  const glm::vec3 eye = transform().position();
  const float x = eye.x + (screenPoint.x - Screen::width() * 0.5f) / ppu;
  // Screen y grows downwards, hence the minus: at 960 pixels and size 5 a unit is 96 pixels, so
  // row 0 lies 5 units above the eye.
  const float y = eye.y - (screenPoint.y - Screen::height() * 0.5f) / ppu;
  return {x, y, worldZ};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const glm::vec3 eye = transform().position();
  glm::vec3 onNear = ScreenToWorldPoint(screenPoint, eye.z);
  return Ray{onNear, glm::vec3(0.0f, 0.0f, -1.0f)};
}

glm::vec2 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const float ppu = PixelsPerWorldUnit();
  const glm::vec3 eye = transform().position();
  return {Screen::width() * 0.5f + (world.x - eye.x) * ppu, Screen::height() * 0.5f - (world.y - eye.y) * ppu};
}

}  // namespace engine
