/*
 * Builds the tutorial banner as a picture with a guide and an instruction label, handing the label
 * back through a reference so the caller can fill it.
 */
#include "scenes/screens/tutorial_banner.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"

namespace brimvale::scenes {

engine::GameObject* BuildTutorialBanner(engine::GameObject* canvas, glm::vec2 at, engine::Ref<engine::ui::Text>& label,
                                        glm::vec2 size) {
  engine::GameObject* banner = UiLook::MakeChild(canvas, "TutorialBanner", false);
  UiLook::AddRect(banner, size, at);
  auto& back = banner->AddComponent<engine::ui::Image>();
  back.sprite = "art/ui/toast.svg";
  // Neither the backing nor an empty label says anything yet, so the banner stays inactive until a
  // caller shows it.
  back.raycastTarget = false;
  UiLook::AddImage(banner, "Guide", "art/creatures/kind_0.svg", {130.0f, 130.0f}, {-420.0f, 4.0f});
  label = &UiLook::AddLabel(banner, "Instruction", "", 40.0f, {800.0f, 150.0f}, {60.0f, 0.0f}, UiLook::kWhite, true);
  return banner;
}

}  // namespace brimvale::scenes
