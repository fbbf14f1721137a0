#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class PreferencesStore;

// A local date and time, as the device shows it.
struct LocalDateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const LocalDateTime&) const = default;
};

// The device's time corrected by an offset (whole seconds) that a monotonic clock keeps, so that
// moving the device clock does not move this clock.
//
// Within one boot the monotonic clock carries the trusted time from run to run, so setting the
// wall clock forward, while the game runs or between two runs, adds nothing. After a reboot the
// monotonic reading starts again and only the wall clock is left: the last offset is kept, and
// the time never goes behind the last trusted time that was stored. A clock set forward while
// the device was off therefore still counts; nothing on the device alone can tell.
class TamperResistantClock {
 public:
  static constexpr const char* kStateKey = "TamperResistantClock_State";
  // Persist at most this often on reads, so frequent reads do not write the store every time.
  static constexpr double kPersistInterval = 5.0;

  struct Sources {
    std::function<double()> wallSeconds;       // seconds since the epoch, as the device clock says
    std::function<double()> monotonicSeconds;  // seconds since boot, counting sleep; never goes back
    std::function<std::string()> bootId;       // changes with every boot
  };

  // The device's clocks: DeviceClock, CLOCK_BOOTTIME, /proc/sys/kernel/random/boot_id.
  static Sources SystemSources();

  // Without a store nothing carries over between runs (the wall clock is trusted at start).
  TamperResistantClock(Sources sources, PreferencesStore* store);

  // The clock of the running game, on the system sources and the shared preferences store.
  static TamperResistantClock& Shared();
  static void SetShared(std::unique_ptr<TamperResistantClock> clock);
  static void ResetShared();

  // Trusted seconds since the epoch.
  double NowSeconds();
  LocalDateTime Now() { return ToLocal(NowSeconds()); }
  // Wall minus trusted time, in whole seconds, as of the last read.
  std::int64_t Offset() const { return offset_; }
  // Writes what the next run needs; reads also do this now and then.
  void Persist();

  static LocalDateTime ToLocal(double epochSeconds);
  static double ToEpochSeconds(const LocalDateTime& local);

 private:
  struct Anchor {
    double trusted = 0.0;
    double monotonic = 0.0;
    std::string bootId;
    std::int64_t offset = 0;
  };
  std::optional<Anchor> LoadStored();
  void Establish();

  Sources sources_;
  PreferencesStore* store_;
  // Trusted time and monotonic reading at the start of this run.
  double anchorTrusted_ = 0.0;
  double anchorMonotonic_ = 0.0;
  std::string bootId_;
  std::int64_t offset_ = 0;
  double lastPersistMonotonic_ = 0.0;
};

}  // namespace platform
