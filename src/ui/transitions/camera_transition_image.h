#pragma once

namespace engine::ui {
class Image;
}
namespace brimvale {
class GameCamera;
}

namespace vorn::ui {

// Lets the field camera fade a full-screen image: its alpha and its object's activity.
class CameraTransitionImage {
 public:
  static void Bind(brimvale::GameCamera& camera, engine::ui::Image& transitionImage);
};

}  // namespace vorn::ui
