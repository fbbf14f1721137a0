#pragma once

namespace vorn::save {

// How a stored record is handed over when it is exported to another account.
struct SaveDataExportOptions {
  bool makeAuthoritative = true;
  double version = 1000.0;
};

}  // namespace vorn::save
