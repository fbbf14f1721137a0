#pragma once

#include <string_view>

namespace brimvale {

// The merge field's scene settings, from assets/config/field.json. World units; the camera
// shows 10 units of height.
struct NodeGridSettings {
  struct Area {
    float x = 0.0f;  // left edge (spawn area) or centre (battle zone)
    float y = 0.0f;  // bottom edge (spawn area) or centre (battle zone)
    float width = 1.0f;
    float height = 1.0f;
    template <class V>
    void Fields(V& v) {
      v("x", x);
      v("y", y);
      v("width", width);
      v("height", height);
    }
  };
  struct Point {
    float x = 0.0f;
    float y = 0.0f;
    template <class V>
    void Fields(V& v) {
      v("x", x);
      v("y", y);
    }
  };

  int columns = 4;
  int rows = 5;
  Area spawnArea{-2.5f, -2.05f, 5.0f, 4.4f};
  float gridDistance = 30.0f;
  Area battleZone{0.0f, 3.35f, 2.4f, 1.0f};
  Point spawnerPosition{0.0f, -3.45f};
  float baseSpawnDelay = 10.0f;
  float automergeDelay = 1.0f;

  template <class V>
  void Fields(V& v) {
    v("columns", columns);
    v("rows", rows);
    v("spawnArea", spawnArea);
    v("gridDistance", gridDistance);
    v("battleZone", battleZone);
    v("spawnerPosition", spawnerPosition);
    v("baseSpawnDelay", baseSpawnDelay);
    v("automergeDelay", automergeDelay);
  }

  static constexpr std::string_view kConfigName = "field";
  // Throws naming the file and member when the file is missing or broken; a grid needs at
  // least one column and two rows (the row spacing divides by rows - 1).
  static NodeGridSettings Load();
  static NodeGridSettings Parse(std::string_view json, std::string_view context);
};

}  // namespace brimvale
