/*
 * Builds the shared parts of the economy screens on top of UiLook: scrolling lists, row cards,
 * headings and badges. Each helper creates its objects under the given parent and returns what the
 * caller still needs to fill, show or wire up.
 */
#include "economy/screens/economy_look.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/windows/ui_look.h"

namespace brimvale {

using engine::GameObject;

EconomyLook::ScrollList EconomyLook::AddScrollList(GameObject* parent, const std::string& name, glm::vec2 size,
                                                   glm::vec2 position) {
  GameObject* viewport = UiLook::MakeChild(parent, name);
  auto& viewRect = UiLook::AddRect(viewport, size, position);
  // An invisible surface, so a drag between the rows still scrolls.
  viewport->AddComponent<engine::ui::Image>().color = glm::vec4(0.0f);
  viewport->AddComponent<engine::ui::RectMask>();
  auto& scroll = viewport->AddComponent<engine::ui::ScrollRect>();

  GameObject* content = UiLook::MakeChild(viewport, "Content");
  auto& contentRect = content->AddComponent<engine::ui::RectTransform>();
  // Both anchors sit on the viewport's top edge and the pivot is at the content's top, so a longer
  // list grows downwards and its first row stays put.
  contentRect.anchorMin = {0.0f, 1.0f};
  contentRect.anchorMax = {1.0f, 1.0f};
  contentRect.pivot = {0.5f, 1.0f};
  // The width is relative to the stretched anchors, so 0 means as wide as the viewport; the height
  // is absolute. A viewport of 800 by 600 starts with content of 800 by 600.
  contentRect.sizeDelta = {0.0f, size.y};
  contentRect.SetAnchoredPosition({0.0f, 0.0f});
  scroll.content = &contentRect;
  scroll.viewport = &viewRect;
  return {&scroll, content};
}

GameObject* EconomyLook::AddRowCard(GameObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
  GameObject* row = UiLook::MakeChild(parent, name);
  UiLook::AddRect(row, size, position);
  auto& back = row->AddComponent<engine::ui::Image>();
  back.color = kRowCream;
  // Lets pointer input pass through the card's background to what lies behind it.
  back.raycastTarget = false;
  // A thin darker line along the bottom gives the flat card some depth.
  auto& edge = UiLook::AddImage(row, "Edge", "", {size.x, 6.0f}, {0.0f, -size.y * 0.5f + 3.0f});
  // The strip is 6 high and centred 3 above the card's lower edge: on a card 200 high it sits at
  // -97 and covers -100 to -94.
  edge.color = {0.851f, 0.769f, 0.627f, 1.0f};  // #D9C4A0
  return row;
}

engine::ui::Text& EconomyLook::AddHeading(GameObject* parent, const std::string& name, const std::string& text,
                                          glm::vec2 position, float width) {
  auto& label = UiLook::AddLabel(parent, name, text, 44.0f, {width, 64.0f}, position, UiLook::kFrameLine, true);
  label.alignment = engine::ui::TextAnchor::MiddleLeft;
  return label;
}

GameObject* EconomyLook::AddBadge(GameObject* parent, glm::vec2 position, float size) {
  auto& badge = UiLook::AddImage(parent, "Badge", "art/ui/badge.svg", {size, size}, position);
  badge.gameObject().SetActive(false);
  return &badge.gameObject();
}

engine::ui::Text& EconomyLook::ButtonLabel(engine::ui::Button& button) {
  // The button must have a child named "Label" that carries a Text, as the result is dereferenced
  // directly.
  return *button.gameObject().FindChild("Label")->GetComponent<engine::ui::Text>();
}

}  // namespace brimvale
