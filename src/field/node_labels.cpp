/*
 * Builds the UI parts that float over a node and stores them in the node's own fields, through
 * which Node later changes them. The parts hang off one root per node that NodeLabelAnchor moves,
 * so they keep fixed offsets from the node on the canvas. The level badge and the icon are hidden
 * by disabling them, the gold popup by deactivating its objects.
 */
#include "field/node_labels.h"

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "field/node.h"
#include "field/node_gold_popup.h"
#include "field/node_label_anchor.h"
#include "field/node_level_badge.h"

namespace brimvale {

namespace {
engine::ui::RectTransform& Rect(engine::GameObject* parent, const char* name, glm::vec2 size, glm::vec2 at) {
  engine::GameObject* object = engine::CreateGameObject(name, parent);
  auto& rect = object->AddComponent<engine::ui::RectTransform>();
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(at);
  return rect;
}
}  // namespace

engine::GameObject* NodeLabels::CreateCanvas(engine::GameObject* parent) {
  engine::GameObject* object = engine::CreateGameObject("NodeLabels", parent);
  auto& canvas = object->AddComponent<engine::ui::Canvas>();
  canvas.sortOrder = -100;
  return object;
}

void NodeLabels::Attach(Node& node, engine::GameObject& canvas) {
  engine::GameObject* root = engine::CreateGameObject("NodeLabel", &canvas);
  auto& rootRect = root->AddComponent<engine::ui::RectTransform>();
  // NodeLabelAnchor writes canvas points straight into the anchored position, so other anchors
  // would shift the whole group.
  rootRect.anchorMin = rootRect.anchorMax = glm::vec2(0.0f);
  rootRect.sizeDelta = glm::vec2(180.0f);
  root->AddComponent<NodeLabelAnchor>().target = &node.gameObject();

  auto& badge = Rect(root, "LevelBadge", {64, 56}, {58, -62}).gameObject().AddComponent<engine::ui::Image>();
  badge.color = {0.16f, 0.11f, 0.16f, 0.78f};
  // Keeps the badge out of UI hit tests, like the other parts, so labels do not take the pointer
  // from the field under them.
  badge.raycastTarget = false;
  auto& level = Rect(&badge.gameObject(), "Level", {64, 56}, {0, 0}).gameObject().AddComponent<engine::ui::Text>();
  level.text = Node::kEmptyLabel;
  level.fontSize = kLevelFontSize;
  level.bold = true;
  level.wordWrap = false;
  level.raycastTarget = false;
  node.levelText = &level;
  // This sits on the badge's own object, so it must hide the badge by disabling image and text;
  // deactivating the object would also stop the check that brings it back.
  auto& shown = badge.gameObject().AddComponent<NodeLevelBadge>();
  shown.badge = &badge;
  shown.level = &level;

  auto& icon = Rect(root, "Type", {52, 52}, {-60, -62}).gameObject().AddComponent<engine::ui::Image>();
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  icon.SetEnabled(false);
  node.typeImage = &icon;

  // Gold on a dark pill, so it reads over cream tiles and bright glows alike.
  auto& pill = Rect(root, "GoldBack", {170, 50}, {0, 70}).gameObject().AddComponent<engine::ui::Image>();
  pill.sprite = "art/ui/toast.svg";
  pill.color = {0.16f, 0.11f, 0.16f, 0.72f};
  pill.raycastTarget = false;
  pill.gameObject().SetActive(false);
  auto& popupText = Rect(&pill.gameObject(), "Gold", {260, 50}, {0, 0}).gameObject().AddComponent<engine::ui::Text>();
  popupText.fontSize = 36.0f;
  popupText.bold = true;
  popupText.color = {1.0f, 0.86f, 0.3f, 1.0f};
  popupText.wordWrap = false;
  popupText.raycastTarget = false;
  popupText.gameObject().SetActive(false);
  // Placed on the root because the popup deactivates the pill and the text, while its own updates
  // have to go on.
  auto& popup = root->AddComponent<NodeGoldPopup>();
  popup.text = &popupText;
  popup.backing = &pill;
  node.ResourceText = &popup;
}

}  // namespace brimvale
