#pragma once

#include <cstdint>

namespace testing_support {

// A small disk for SQLite: while installed, the files SQLite opens may together grow by at
// most `bytes` more than they held when first opened; a write beyond that fails as on a full
// disk (SQLITE_FULL), and files that are deleted or cut give their room back. Open the stores
// under test after installing it.
class QuotaVfs {
 public:
  explicit QuotaVfs(std::int64_t bytes);
  ~QuotaVfs();
  QuotaVfs(const QuotaVfs&) = delete;
  QuotaVfs& operator=(const QuotaVfs&) = delete;

  void SetRoom(std::int64_t bytes);
  std::int64_t Room() const;
};

}  // namespace testing_support
