/*
 * Hides a node's level badge while its text is the empty label, and writes the enabled flags only
 * on a change.
 */
#include "field/node_level_badge.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "field/node.h"

namespace brimvale {

void NodeLevelBadge::OnLateUpdate() {
  if (!badge || !level) return;
  const bool shown = level->text != Node::kEmptyLabel;
  if (badge->enabled() != shown) badge->SetEnabled(shown);
  if (level->enabled() != shown) level->SetEnabled(shown);
}

}  // namespace brimvale
