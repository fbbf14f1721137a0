#pragma once

#include <string>
#include <vector>

namespace brimvale {

// The splash screen's scene settings, shipped in assets/config/splash.json.
struct SplashSettings {
  static constexpr const char* ConfigName = "splash";

  float displayTime = 4.0f;
  std::string titleText;
  std::vector<std::string> protips;

  template <class V>
  void Fields(V& v) {
    v("displayTime", displayTime);
    v("titleText", titleText);
    v("protips", protips);
  }

  // The shipped settings; the defaults above (no tips) when the file is missing.
  static SplashSettings Load();
};

}  // namespace brimvale
