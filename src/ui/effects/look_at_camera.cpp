/*
 * Turns towards the main camera's position afresh each update; without a camera the rotation
 * stays.
 */
#include "ui/effects/look_at_camera.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "ui/effects/facing.h"

namespace brimvale {

void LookAtCamera::OnUpdate() {
  if (auto* camera = engine::Camera::main()) Facing::Towards(transform(), camera->transform().position());
}

}  // namespace brimvale
