/*
 * Derives trusted time from an anchor, a pair of trusted and monotonic readings, plus the
 * monotonic time elapsed since. Construction sets the anchor from the stored state and the current
 * clocks; later reads only add to it, and the wall clock then affects nothing but the reported
 * offset. The state goes back to the store at construction and on reads spaced by the persist
 * interval, so the next run can continue from it. Store errors are logged and the clock carries on
 * without them.
 */
#include "platform/tamper_resistant_clock.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/run_on_load.h"
#include "platform/device_clock.h"
#include "platform/preferences_store.h"

namespace platform {

namespace {

std::unique_ptr<TamperResistantClock>& SharedSlot() {
  static std::unique_ptr<TamperResistantClock> slot;
  return slot;
}

}  // namespace

TamperResistantClock::Sources TamperResistantClock::SystemSources() {
  Sources sources;
  sources.wallSeconds = [] {
    return std::chrono::duration<double>(DeviceClock::Now().time_since_epoch()).count();
  };
  sources.monotonicSeconds = [] {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  };
  sources.bootId = [] {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;  // empty where the system does not say: every run then counts as a new boot
  };
  return sources;
}

// The store may be null; it is not owned and must outlive the clock.
TamperResistantClock::TamperResistantClock(Sources sources, PreferencesStore* store)
    : sources_(std::move(sources)), store_(store) {
  Establish();
}

TamperResistantClock& TamperResistantClock::Shared() {
  auto& slot = SharedSlot();
  if (!slot) {
    PreferencesStore* store = nullptr;
    try {
      store = &PreferencesStore::Shared();
    } catch (const std::exception& e) {
      spdlog::warn("Clock runs without stored state: {}", e.what());
    }
    slot = std::make_unique<TamperResistantClock>(SystemSources(), store);
  }
  return *slot;
}

// References obtained earlier from Shared() dangle once the slot is replaced or reset.
void TamperResistantClock::SetShared(std::unique_ptr<TamperResistantClock> clock) { SharedSlot() = std::move(clock); }
void TamperResistantClock::ResetShared() { SharedSlot().reset(); }

std::optional<TamperResistantClock::Anchor> TamperResistantClock::LoadStored() {
  if (!store_) return std::nullopt;
  try {
    auto text = store_->Get(kStateKey);
    if (!text) return std::nullopt;
    auto json = nlohmann::json::parse(*text);
    // A missing or mistyped field throws, so a half-filled anchor is never returned.
    Anchor anchor;
    anchor.trusted = json.at("trusted").get<double>();
    anchor.monotonic = json.at("monotonic").get<double>();
    anchor.bootId = json.at("bootId").get<std::string>();
    anchor.offset = json.at("offset").get<std::int64_t>();
    return anchor;
  } catch (const std::exception& e) {
    spdlog::warn("Stored clock state unreadable, trusting the device clock: {}", e.what());
    return std::nullopt;
  }
}

void TamperResistantClock::Establish() {
  const double wall = sources_.wallSeconds();
  const double monotonic = sources_.monotonicSeconds();
  bootId_ = sources_.bootId();
  // Defaults for a first run or unreadable state: trusted time starts as the wall time, with
  // offset 0.
  anchorMonotonic_ = monotonic;
  anchorTrusted_ = wall;

  if (auto stored = LoadStored()) {
    // Two unknown boot ids would compare equal, hence the check for empty. A monotonic reading
    // below the stored one also rules out the same boot.
    const bool sameBoot = !bootId_.empty() && stored->bootId == bootId_ && monotonic >= stored->monotonic;
    if (sameBoot) {
      // With 1000 trusted at monotonic 50 and a reading of 80 now, trusted time is 1030; a wall
      // clock showing 5000 only makes the offset 3970.
      anchorTrusted_ = stored->trusted + (monotonic - stored->monotonic);
    } else {
      // Only the wall clock is left: keep the correction we had and never step behind the
      // last time we trusted.
      anchorTrusted_ = std::max(stored->trusted, wall - static_cast<double>(stored->offset));
    }
  }
  offset_ = std::llround(wall - anchorTrusted_);
  Persist();
}

double TamperResistantClock::NowSeconds() {
  const double monotonic = sources_.monotonicSeconds();
  // The clamp keeps trusted time from falling below the anchor.
  const double now = anchorTrusted_ + std::max(0.0, monotonic - anchorMonotonic_);
  offset_ = std::llround(sources_.wallSeconds() - now);
  if (monotonic - lastPersistMonotonic_ >= kPersistInterval) Persist();
  return now;
}

void TamperResistantClock::Persist() {
  const double monotonic = sources_.monotonicSeconds();
  const double now = anchorTrusted_ + std::max(0.0, monotonic - anchorMonotonic_);
  // Set before the write is tried, so a failing store is tried again by reads only after the
  // interval, not on each one.
  lastPersistMonotonic_ = monotonic;
  if (!store_) return;
  nlohmann::json json{{"trusted", now}, {"monotonic", monotonic}, {"bootId", bootId_}, {"offset", offset_}};
  try {
    store_->Set(kStateKey, json.dump());
  } catch (const std::exception& e) {
    spdlog::warn("Clock state not stored: {}", e.what());
  }
}

LocalDateTime TamperResistantClock::ToLocal(double epochSeconds) {
  // Floor rather than a plain cast, so times before the epoch round down too: -0.5 becomes -1, not
  // 0.
  const time_t t = static_cast<time_t>(std::floor(epochSeconds));
  tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double TamperResistantClock::ToEpochSeconds(const LocalDateTime& local) {
  tm parts{};
  parts.tm_year = local.year - 1900;
  parts.tm_mon = local.month - 1;
  parts.tm_mday = local.day;
  parts.tm_hour = local.hour;
  parts.tm_min = local.minute;
  parts.tm_sec = local.second;
  // Lets the time zone rules decide whether summer time applies. mktime also normalises the parts,
  // so 32 January becomes 1 February.
  parts.tm_isdst = -1;
  return static_cast<double>(mktime(&parts));
}

}  // namespace platform

// Once the slot is emptied, the next Shared() builds a new clock and establishes its anchor again
// from the store.
ENGINE_STATIC_RESET("TamperResistantClock", [] { platform::TamperResistantClock::ResetShared(); })
