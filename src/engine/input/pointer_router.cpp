/*
 * Each press fixes its down, click and drag targets from one hit test, and later moves and the
 * release go to those targets without testing again. Move only stores a position; Flush or Release
 * passes it to SendMove, which decides when a drag starts. Targets are held as Refs, so an object
 * destroyed during a press simply stops receiving calls. Pointer slots are marked free on release
 * and reused by later presses.
 */
#include "engine/input/pointer_router.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/screen.h"

namespace engine {

namespace {

// The threshold scales with screen width: 10 pixels at 1080 wide, 5 at 540, and at least 1 on tiny
// screens.
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceThreshold = 10.0f;

template <class Handler>
bool Handles(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  return false;
}

// Walks up from the hit object to the first one that handles the event.
template <class Handler>
GameObject* FindHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (o->IsAlive() && Handles<Handler>(*o)) return o;
  return nullptr;
}

bool HandlesDrag(const GameObject& o) {
  return Handles<IBeginDragHandler>(o) || Handles<IDragHandler>(o) || Handles<IEndDragHandler>(o);
}

// One object takes the whole drag, chosen by any of the three drag interfaces, so begin, drag and
// end calls cannot be split between a child and its parent.
GameObject* FindDragHandler(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (o->IsAlive() && HandlesDrag(*o)) return o;
  return nullptr;
}

// Calls every live, enabled component of the target that implements Handler, not just the first.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
  GameObject* object = target.get();
  if (!object) return;
  const auto& components = object->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(c)) call(*handler);
    // The handler may have destroyed the object, so the Ref is checked before its components are
    // read again.
    if (!target) return;
  }
}

}  // namespace

float PointerRouter::DragThreshold() {
  return std::max(1.0f, kReferenceThreshold * static_cast<float>(Screen::width()) / kReferenceWidth);
}

GameObject* PointerRouter::HitTest(glm::vec2 position, std::vector<RaycastHit2D>& scratch) {
  for (PointerRaycaster* raycaster : PointerRaycasters::All()) {
    scratch.clear();
    // Later raycasters are not asked once one reports a hit, and its own ordering decides which
    // object is in front.
    raycaster->Raycast(position, scratch);
    if (!scratch.empty()) return scratch.front().object;
  }
  return nullptr;
}

PointerRouter::Pointer* PointerRouter::Find(std::int64_t id) {
  for (Pointer& p : pointers_)
    if (p.down && p.id == id) return &p;
  return nullptr;
}

// Resetting a free slot clears the old press's flags and targets. The returned reference lasts
// only until pointers_ grows.
PointerRouter::Pointer& PointerRouter::Acquire(std::int64_t id) {
  for (Pointer& p : pointers_)
    if (!p.down) {
      p = Pointer{};
      p.id = id;
      return p;
    }
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

PointerEventData PointerRouter::MakeData(const Pointer& p, glm::vec2 delta) const {
  PointerEventData data;
  data.pointerId = static_cast<int>(p.id);
  data.position = p.position;
  data.pressPosition = p.pressPosition;
  data.delta = delta;
  data.dragging = p.dragging;
  data.pressTarget = p.pressObject.get();
  data.dragTarget = p.dragging ? p.dragObject.get() : nullptr;
  return data;
}

void PointerRouter::Press(std::int64_t id, glm::vec2 position) {
  if (Find(id)) Release(id, position);  // a lost release
  GameObject* hit = HitTest(position, hits_);
  Pointer& p = Acquire(id);
  p.down = true;
  p.position = p.pressPosition = p.sentPosition = position;
  p.pressObject = FindHandler<IPointerDownHandler>(hit);
  // The three searches are separate, so a child may take the press while its parent takes the
  // click or the drag.
  p.clickObject = FindHandler<IPointerClickHandler>(hit);
  p.dragObject = FindDragHandler(hit);
  PointerEventData data = MakeData(p, {0.0f, 0.0f});
  Send<IPointerDownHandler>(p.pressObject, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerRouter::Scroll(glm::vec2 position, glm::vec2 notches) {
  const Ref<GameObject> target(FindHandler<IScrollHandler>(HitTest(position, hits_)));
  PointerEventData data;
  data.position = data.pressPosition = position;
  data.scrollDelta = notches;
  Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void PointerRouter::Move(std::int64_t id, glm::vec2 position) {
  if (Pointer* p = Find(id)) {
    p->position = position;
    p->moved = true;
  }
}

// Sends one step covering all movement since the last send. On a 1080-wide screen, a press at x
// 100 moved to 104 and then 112 before the flush gives a delta of 12, which passes the threshold
// of 10: OnBeginDrag and then OnDrag both get that delta.
void PointerRouter::SendMove(Pointer& p) {
  if (!p.moved) return;
  p.moved = false;
  const glm::vec2 delta = p.position - p.sentPosition;
  p.sentPosition = p.position;
  // The flag stays set for the rest of the press, so moving back to the start does not restore the
  // click. It is set even without a drag target.
  if (!p.pastThreshold && glm::length(p.position - p.pressPosition) > DragThreshold()) {
    p.pastThreshold = true;
    if (p.dragObject) {
      p.dragging = true;
      PointerEventData data = MakeData(p, delta);
      Send<IBeginDragHandler>(p.dragObject, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
  }
  if (!p.dragging) return;
  PointerEventData data = MakeData(p, delta);
  Send<IDragHandler>(p.dragObject, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerRouter::Flush() {
  for (std::size_t i = 0; i < pointers_.size(); ++i)
    if (pointers_[i].down) SendMove(pointers_[i]);
}

void PointerRouter::Release(std::int64_t id, glm::vec2 position) {
  Pointer* found = Find(id);
  if (!found) return;
  if (found->position != position) {
    found->position = position;
    found->moved = true;
  }
  // Delivers the last movement first, so a fast swipe pressed and released within one frame still
  // begins its drag and gets no click.
  SendMove(*found);
  // Handlers may press again re-entrantly; work on a copy of the finished press.
  Pointer p = *found;
  // Cleared before the handlers run, so Find no longer sees this press and a new one with the same
  // id is not taken for a lost release.
  found->down = false;
  PointerEventData data = MakeData(p, {0.0f, 0.0f});
  Send<IPointerUpHandler>(p.pressObject, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  if (!p.pastThreshold)
    Send<IPointerClickHandler>(p.clickObject, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (p.dragging) Send<IEndDragHandler>(p.dragObject, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

void PointerRouter::CancelAll() {
  for (Pointer& p : pointers_) {
    if (!p.down) continue;
    // This also keeps SendMove from starting a new drag during the release; a drag already running
    // still gets its OnEndDrag.
    p.pastThreshold = true;  // no click for a lost pointer
    Release(p.id, p.position);
  }
}

bool PointerRouter::IsDown(std::int64_t id) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.down && p.id == id; });
}

std::size_t PointerRouter::pressedCount() const {
  return static_cast<std::size_t>(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; }));
}

}  // namespace engine
