/*
 * Keeps one process-wide list of raycasters, without duplicates or ownership, and hands out sorted
 * copies.
 */
#include "engine/pointer_events.h"

#include <algorithm>

namespace engine {

namespace {
// Built on first use, so it exists whenever a raycaster registers.
std::vector<PointerRaycaster*>& Registered() {
  static std::vector<PointerRaycaster*> list;
  return list;
}
}  // namespace

void PointerRaycasters::Add(PointerRaycaster* raycaster) {
  if (std::find(Registered().begin(), Registered().end(), raycaster) == Registered().end())
    Registered().push_back(raycaster);
}

void PointerRaycasters::Remove(PointerRaycaster* raycaster) { std::erase(Registered(), raycaster); }

std::vector<PointerRaycaster*> PointerRaycasters::All() {
  // A copy, so callers can loop over it while raycasters come and go; equal priorities keep their
  // registration order.
  auto list = Registered();
  std::stable_sort(list.begin(), list.end(),
                   [](const PointerRaycaster* a, const PointerRaycaster* b) { return a->priority() < b->priority(); });
  return list;
}

}  // namespace engine
