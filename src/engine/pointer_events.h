#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class GameObject;

// What a pointer handler is told. Positions are in window pixels (origin top left).
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 scrollDelta{0.0f};  // wheel notches; y > 0 is away from the player
  bool dragging = false;
  GameObject* pressTarget = nullptr;  // the object that received OnPointerDown
  GameObject* dragTarget = nullptr;   // the object that received OnBeginDrag
};

// Handler interfaces a component implements to receive pointer events on its object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// One hit of a raycaster: the object under the pointer and how near the viewer it is.
struct RaycastHit2D {
  GameObject* object = nullptr;
  float depth = 0.0f;  // smaller is nearer; compared only within one raycaster
};

// Finds what is under a screen point. The input module asks raycasters in ascending
// priority (UI canvases come before world colliders) and takes the first hit.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  virtual int priority() const = 0;
  // Hits nearest first.
  virtual void Raycast(glm::vec2 screenPosition, std::vector<RaycastHit2D>& hits) = 0;
};

// Where raycasters make themselves known to the input module (UI canvases, world colliders).
class PointerRaycasters {
 public:
  static void Add(PointerRaycaster* raycaster);
  static void Remove(PointerRaycaster* raycaster);
  // Sorted by ascending priority.
  static std::vector<PointerRaycaster*> All();
};

}  // namespace engine
