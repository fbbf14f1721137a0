/*
 * Looks the widget table up by its type among the objects.
 */
#include "scenes/field_hud_widgets.h"

#include "core/object_finder.h"

namespace brimvale {

FieldHudWidgets* FieldHudWidgets::Find() { return ObjectFinder::FindObjectOfType<FieldHudWidgets>(); }

}  // namespace brimvale
