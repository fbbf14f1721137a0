/*
 * Keeps one settings object for the whole process and registers a reset that restores its default
 * values.
 */
#include "platform/launch_settings.h"

#include "engine/run_on_load.h"

namespace platform {

LaunchSettings& LaunchSettings::Current() {
  static LaunchSettings settings;
  return settings;
}

}  // namespace platform

ENGINE_STATIC_RESET("LaunchSettings", [] { platform::LaunchSettings::Current() = platform::LaunchSettings{}; })
