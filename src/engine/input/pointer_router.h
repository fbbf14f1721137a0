#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/pointer_events.h"

namespace engine {

class GameObject;

// Turns presses, moves and releases of pointers into handler calls on the objects under them.
// The object hit at the press keeps the pointer: drags go on to it wherever the pointer goes.
// Moves are gathered and sent once per frame (Flush), so a drag gets one OnDrag per frame.
class PointerRouter {
 public:
  // Pixels the pointer must travel before a press becomes a drag (and stops being a click).
  static float DragThreshold();

  void Press(std::int64_t pointerId, glm::vec2 position);
  void Move(std::int64_t pointerId, glm::vec2 position);
  void Release(std::int64_t pointerId, glm::vec2 position);
  // Sends the gathered moves as drags.
  void Flush();
  // A wheel turn goes to the first object under the pointer that scrolls.
  void Scroll(glm::vec2 position, glm::vec2 notches);
  // Ends every press without a click, as when the pointer is lost.
  void CancelAll();

  bool IsDown(std::int64_t pointerId) const;
  std::size_t pressedCount() const;

  // The first hit of the first raycaster (by priority) that hits anything.
  static GameObject* HitTest(glm::vec2 position, std::vector<RaycastHit2D>& scratch);

 private:
  struct Pointer {
    std::int64_t id = 0;
    bool down = false;
    bool moved = false;
    bool dragging = false;
    bool pastThreshold = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 sentPosition{0.0f};
    Ref<GameObject> pressObject;
    Ref<GameObject> clickObject;
    Ref<GameObject> dragObject;
  };

  Pointer* Find(std::int64_t pointerId);
  Pointer& Acquire(std::int64_t pointerId);
  void SendMove(Pointer& p);
  PointerEventData MakeData(const Pointer& p, glm::vec2 delta) const;

  std::vector<Pointer> pointers_;
  std::vector<RaycastHit2D> hits_;
};

}  // namespace engine
