#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace brimvale {

// The level badge in a node's corner. An empty node's label says "?", which reads as a
// riddle on the field; the badge is not drawn then, so an empty node looks empty.
class NodeLevelBadge : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> badge;
  engine::Ref<engine::ui::Text> level;

  void OnLateUpdate() override;
};

}  // namespace brimvale
