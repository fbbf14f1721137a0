#pragma once

#include <string>

namespace platform {

// Settings of this run chosen on the command line, for the layers below the program.
struct LaunchSettings {
  std::string backendUrl = "http://127.0.0.1:8790";
  std::string titleId = "BRIMVALE";
  std::string platform = "desktop";  // "desktop" or "android" (stand-in phone services)
  std::string facebookUser;           // stand-in Facebook sign-in name; empty: cancelled
  std::string googleUser;             // stand-in Google Play Games sign-in name
  bool headless = false;

  static LaunchSettings& Current();
  bool IsAndroid() const { return platform == "android"; }
};

}  // namespace platform
