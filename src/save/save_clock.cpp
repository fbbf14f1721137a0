/*
 * Routes each request for the time through one process-wide source that can be replaced, and falls
 * back to the shared clock while that source is empty.
 */
#include "save/save_clock.h"

#include "engine/run_on_load.h"

namespace vorn::save {

namespace {
// Built on first use, so it is ready even for a caller running during static initialization.
SaveClock::Source& Override() {
  static SaveClock::Source source;
  return source;
}
}  // namespace

platform::LocalDateTime SaveClock::Now() {
  if (const auto& source = Override()) return source();
  return platform::TamperResistantClock::Shared().Now();
}

void SaveClock::SetSource(Source source) { Override() = std::move(source); }
void SaveClock::ResetSource() { Override() = nullptr; }

}  // namespace vorn::save

ENGINE_STATIC_RESET("SaveClock", [] { vorn::save::SaveClock::ResetSource(); })
