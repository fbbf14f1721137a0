/*
 * Gives the camera two callbacks, one for an image's alpha and one for its object's active state.
 */
#include "ui/transitions/camera_transition_image.h"

#include "core/game_camera.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/image.h"

namespace vorn::ui {

void CameraTransitionImage::Bind(brimvale::GameCamera& camera, engine::ui::Image& transitionImage) {
  // The callbacks outlive this call, so they capture a Ref by value and test it before use.
  engine::Ref<engine::ui::Image> image(&transitionImage);
  camera.setTransitionImageAlpha = [image](float alpha) {
    if (image) image->color.a = alpha;
  };
  camera.setTransitionImageActive = [image](bool active) {
    if (image) image->gameObject().SetActive(active);
  };
}

}  // namespace vorn::ui
