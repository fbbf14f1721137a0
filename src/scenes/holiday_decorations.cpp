/*
 * Builds one sprite object per table entry under a common root, whatever the current holiday, and
 * gives each a component carrying the holiday its visibility depends on. A new decoration
 * therefore needs only a new entry in the table.
 */
#include "scenes/holiday_decorations.h"

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/shared_types.h"
#include "economy/holiday_dependent_object.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"

namespace brimvale {

namespace {

struct Piece {
  Holiday holiday;
  const char* sprite;
  glm::vec2 size;      // world units
  glm::vec2 position;  // world units, the field's centre at the origin
  float tilt;          // degrees
};

// Kept to the edges of the field, clear of the nodes, the spawner and the bars.
constexpr Piece kPieces[] = {
    {Holiday::Valentines, "art/holidays/heart.svg", {0.5f, 0.5f}, {-2.5f, 2.6f}, -12.0f},
    {Holiday::Valentines, "art/holidays/heart.svg", {0.42f, 0.42f}, {2.5f, 2.45f}, 14.0f},
    {Holiday::Valentines, "art/holidays/heart.svg", {0.36f, 0.36f}, {-2.5f, -2.2f}, 8.0f},
    {Holiday::Halloween, "art/holidays/pumpkin.svg", {0.7f, 0.64f}, {-2.35f, -2.3f}, 0.0f},
    {Holiday::Halloween, "art/holidays/pumpkin.svg", {0.55f, 0.5f}, {2.4f, -2.4f}, 6.0f},
    {Holiday::Halloween, "art/holidays/bat.svg", {0.6f, 0.3f}, {2.5f, 2.45f}, -10.0f},
    {Holiday::Christmas, "art/holidays/holly.svg", {0.6f, 0.4f}, {-2.5f, 2.6f}, -8.0f},
    {Holiday::Christmas, "art/holidays/snowflake.svg", {0.45f, 0.45f}, {2.45f, 2.8f}, 0.0f},
    {Holiday::Christmas, "art/holidays/snowflake.svg", {0.32f, 0.32f}, {-2.5f, -2.3f}, 20.0f},
    {Holiday::Christmas, "art/holidays/holly.svg", {0.7f, 0.46f}, {2.35f, -2.35f}, 10.0f},
};

}  // namespace

void HolidayDecorations::Build() {
  engine::GameObject* root = engine::CreateGameObject("HolidayDecorations");
  int index = 0;
  for (const Piece& piece : kPieces) {
    // The index runs on across holidays, which keeps the names unique: the three hearts end in 0
    // to 2 and the first pumpkin in 3.
    engine::GameObject* object =
        engine::CreateGameObject(std::string(EnumToString(piece.holiday)) + std::to_string(index++), root);
    object->transform().localPosition = {piece.position.x, piece.position.y, 0.0f};
    // The table holds degrees and angleAxis takes radians. Turning about +z keeps the sprite flat;
    // a positive tilt is anticlockwise, so 14.0 leans a heart to the left.
    object->transform().localRotation = glm::angleAxis(glm::radians(piece.tilt), glm::vec3(0.0f, 0.0f, 1.0f));
    auto& renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer.sprite = piece.sprite;
    renderer.size = piece.size;
    // Above the meadow at -100 and the spawner's backdrop and nest at -60 and -55.
    renderer.sortingOrder = -50;
    object->AddComponent<HolidayDependentObject>().HolidayDependency = piece.holiday;
  }
}

}  // namespace brimvale
