#pragma once

#include <cstddef>
#include <string>

namespace backend {

// Bytes from the kernel's random source (getrandom), for tickets and account ids.
class SecureRandom {
 public:
  static void Fill(void* out, std::size_t size);
  // `bytes` random bytes as lower-case (or upper-case) hex.
  static std::string Hex(std::size_t bytes, bool upper_case = false);
};

}  // namespace backend
