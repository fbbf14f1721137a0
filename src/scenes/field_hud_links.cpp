/*
 * Returns the listener holder of an object, adding one when absent, so repeated calls share it.
 */
#include "scenes/field_hud_links.h"

#include "engine/game_object.h"

namespace brimvale {

FieldHudLinks& FieldHudLinks::On(engine::GameObject& object) {
  if (auto* links = object.GetComponent<FieldHudLinks>()) return *links;
  return object.AddComponent<FieldHudLinks>();
}

}  // namespace brimvale
