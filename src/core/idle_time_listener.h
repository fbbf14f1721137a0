#pragma once

namespace brimvale {

// A scene component that makes up for the time the player was away. The idle-time manager
// finds every component of the active scene that implements this.
class IIdleTimeListener {
 public:
  virtual ~IIdleTimeListener() = default;
  virtual void OnRecoverFromIdle(double seconds) = 0;
};

}  // namespace brimvale
