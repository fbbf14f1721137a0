#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/pointer_events.h"
#include "ui/effects/link_opener.h"

namespace brimvale {

// Opens its link in the browser when tapped.
class OpenHyperlinks : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::string link;
  std::shared_ptr<LinkOpener> opener = std::make_shared<LinkOpener>();

  bool OpenLink();
  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace brimvale
