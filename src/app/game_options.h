#pragma once

#include <cstdint>
#include <string>

namespace brimvale::app {

struct GameOptions {
  bool headless = false;
  long frames = -1;
  double speed = 1.0;
  std::string screenshot;
  std::string dataDir;
  std::string backend = "http://127.0.0.1:8790";
  std::string titleId = "BRIMVALE";
  std::string platform = "desktop";
  std::uint64_t seed = 0;  // 0: seeded from the clock
  bool autoplay = false;
  bool frameStats = false;
  int backupSeconds = 0;  // 0: the save manager's own period
  std::string facebookUser;
  std::string googleUser;
  std::string clock;  // empty: the device clock as it is
};

}  // namespace brimvale::app
