#pragma once

#include <glm/glm.hpp>

#include "engine/object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace brimvale::scenes {

// The tutorial's instruction banner with its guide, inactive; `label` receives the text.
engine::GameObject* BuildTutorialBanner(engine::GameObject* canvas, glm::vec2 at, engine::Ref<engine::ui::Text>& label,
                                        glm::vec2 size = {1020.0f, 170.0f});

}  // namespace brimvale::scenes
