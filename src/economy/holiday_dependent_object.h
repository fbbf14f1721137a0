#pragma once

#include "core/shared_types.h"
#include "engine/component.h"

namespace brimvale {

// Shows its object only while its holiday runs, decided once when the object starts.
class HolidayDependentObject : public engine::Component {
 public:
  Holiday HolidayDependency = Holiday::Valentines;

  void OnStart() override;
};

}  // namespace brimvale
