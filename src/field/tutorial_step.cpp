/*
 * Shows or hides a step's objects together, passing over references that are empty.
 */
#include "field/tutorial_step.h"

#include "engine/game_object.h"

namespace brimvale {

void TutorialStep::ShowObjects(bool shown) const {
  for (const auto& object : TutorialObjects)
    if (object) object->SetActive(shown);
}

}  // namespace brimvale
