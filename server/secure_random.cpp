/*
 * Fills buffers from the kernel's random source and can write the bytes as hex text.
 */
#include "secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace backend {

void SecureRandom::Fill(void* out, std::size_t size) {
  auto* cursor = static_cast<unsigned char*>(out);
  while (size > 0) {
    // The kernel may return fewer bytes than asked for, or be interrupted by a signal, so the loop
    // continues until the buffer is full.
    const ssize_t got = getrandom(cursor, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("getrandom failed");
    }
    cursor += got;
    size -= static_cast<std::size_t>(got);
  }
}

std::string SecureRandom::Hex(std::size_t bytes, bool upper_case) {
  std::vector<unsigned char> raw(bytes);
  Fill(raw.data(), raw.size());
  const char* digits = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes * 2);
  for (unsigned char byte : raw) {
    // High half first: byte 0xA7 gives 'A' then '7' in upper case.
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 0xf]);
  }
  return out;
}

}  // namespace backend
