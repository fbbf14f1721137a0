#pragma once

#include <functional>

#include "platform/tamper_resistant_clock.h"

namespace vorn::save {

// The local date and time that stamps save records: the tamper-resistant clock, unless a test
// puts its own source in place.
class SaveClock {
 public:
  using Source = std::function<platform::LocalDateTime()>;

  static platform::LocalDateTime Now();
  static void SetSource(Source source);
  static void ResetSource();
};

}  // namespace vorn::save
