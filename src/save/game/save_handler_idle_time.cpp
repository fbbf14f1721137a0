/*
 * Records when the game state was captured, turns that moment into readable text for the account
 * information, and hands it to IdleTimeManager when a save is applied. It keeps no scene
 * reference, since capture and apply both go through static calls. The text follows the device's
 * locale, with a fixed layout when none is chosen.
 */
#include "save/game/save_handler_idle_time.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include <fmt/format.h>

#include "economy/idle_time_manager.h"
#include "engine/implementation_registry.h"
#include "platform/tamper_resistant_clock.h"

namespace vorn::save {

namespace {

// The culture the device is set to; the C locale stands for none chosen.
std::locale DeviceLocale() {
  // The constructor throws when the system cannot provide the locale. The classic one, named "C",
  // then leads to the fixed layout in GeneralDateTimeText.
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

}  // namespace

std::string SaveHandlerIdleTime::GeneralDateTimeText(const platform::LocalDateTime& dateTime) {
  const std::locale locale = DeviceLocale();
  const std::string name = locale.name();
  if (name == "C" || name == "POSIX" || name.starts_with("C."))
    // What the invariant culture writes.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", dateTime.month, dateTime.day, dateTime.year,
                       dateTime.hour, dateTime.minute, dateTime.second);
  // Going through epoch seconds lets localtime_r fill in the weekday and daylight saving fields as
  // well, which a locale's format may use. The cast drops any fraction of a second.
  const auto seconds = static_cast<std::time_t>(platform::TamperResistantClock::ToEpochSeconds(dateTime));
  std::tm parts{};
  localtime_r(&seconds, &parts);
  std::ostringstream out;
  // put_time takes its format from the stream's locale, so this must come before the output.
  out.imbue(locale);
  out << std::put_time(&parts, "%x %X");
  return out.str();
}

void SaveHandlerIdleTime::AddToReadableAccountInfo(const SaveDataIdleTime& data,
                                                   online_services::ReadableAccountInfo& readableAccountInfo) {
  SerializableDateTime savedAt = data._serializableDateTime;
  readableAccountInfo.Set(LastSaveLabel, GeneralDateTimeText(savedAt.DateTime()));
}

void SaveHandlerIdleTime::ApplyDataToGameState(const SaveDataIdleTime& saveData) {
  SerializableDateTime savedAt = saveData._serializableDateTime;
  brimvale::IdleTimeManager::OnRecoverFromIdle(savedAt.DateTime());
}

SaveDataIdleTime SaveHandlerIdleTime::GetSaveDataFromGameState() {
  SaveDataIdleTime data;
  data._serializableDateTime = SerializableDateTime(brimvale::IdleTimeManager::CurrentTime());
  return data;
}

REGISTER_IMPLEMENTATION(vorn::save::ISaveHandler, SaveHandlerIdleTime)

}  // namespace vorn::save
