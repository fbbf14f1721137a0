/*
 * Defines the destructor where GameObject is complete, as unique_ptr needs.
 */
#include "engine/scene.h"

#include "engine/game_object.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
