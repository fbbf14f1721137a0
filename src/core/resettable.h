/*
 * Lets differing objects be reset, and deleted, through one interface.
 */
#pragma once

namespace brimvale {

class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void Reset() = 0;
};

}  // namespace brimvale
