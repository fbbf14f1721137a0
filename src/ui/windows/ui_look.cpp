/*
 * Builds the game's UI objects in code. Small helpers add one rectangle, image, label or button,
 * and the larger builders combine them: BuildWindow and BuildPopup both start from BuildModal's
 * inactive root and switch it on last, if asked. Other code finds parts by child name, such as
 * Panel, Title, Body, Frame and Close, so renaming a child here breaks those lookups.
 */
#include "ui/windows/ui_look.h"

#include "core/shared_types.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_sprites.h"
#include "ui/windows/message.h"

namespace brimvale {

using engine::GameObject;
using namespace engine::ui;

namespace {
// <sprite=N> in a label shows the icon of currency N. Set when the program loads, so every
// label drawn by a tool or a test finds them too.
[[maybe_unused]] const bool kCurrencySpritesSet = [] {
  // The keys are the Resource enum's values, so the number in a label's tag must follow that enum.
  TextSprites::SetDefaults({{static_cast<int>(Resource::Gold), "art/icons/gold.svg"},
                            {static_cast<int>(Resource::Gems), "art/icons/gem.svg"}});
  return true;
}();
}  // namespace

RectTransform& UiLook::AddRect(GameObject* object, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
  auto& rt = object->AddComponent<RectTransform>();
  // With both anchors at one point the rectangle does not stretch with its parent, and sizeDelta
  // is its full size.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return rt;
}

RectTransform& UiLook::AddStretched(GameObject* object) {
  auto& rt = object->AddComponent<RectTransform>();
  // The anchors span the whole parent and the zero sizeDelta adds nothing, so the rectangle
  // follows the parent's size.
  rt.anchorMin = glm::vec2(0.0f);
  rt.anchorMax = glm::vec2(1.0f);
  rt.sizeDelta = glm::vec2(0.0f);
  return rt;
}

GameObject* UiLook::MakeChild(GameObject* parent, const std::string& name, bool active) {
  return engine::CreateGameObject(name, parent, active);
}

Image& UiLook::AddImage(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                        glm::vec2 position) {
  GameObject* object = MakeChild(parent, name);
  AddRect(object, size, position);
  auto& image = object->AddComponent<Image>();
  image.sprite = sprite;
  // Images from here let taps through unless the caller turns this back on, as BuildWindow does
  // for its close icon.
  image.raycastTarget = false;
  return image;
}

Image& UiLook::AddFullScreenImage(GameObject* parent, const std::string& name, const std::string& sprite,
                                  glm::vec4 color) {
  GameObject* object = MakeChild(parent, name);
  AddStretched(object);
  // Unlike AddImage, this leaves raycastTarget at its default, which BuildModal's backdrop relies
  // on to catch taps.
  auto& image = object->AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  return image;
}

Text& UiLook::AddLabel(GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                       glm::vec2 size, glm::vec2 position, glm::vec4 color, bool bold) {
  GameObject* object = MakeChild(parent, name);
  AddRect(object, size, position);
  auto& label = object->AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  // Inside a button the label lies over the image, so it must not take the tap.
  label.raycastTarget = false;
  return label;
}

Button& UiLook::AddButton(GameObject* parent, const std::string& name, const std::string& label, glm::vec2 position,
                          const std::string& sprite, glm::vec2 size) {
  GameObject* object = MakeChild(parent, name);
  AddRect(object, size, position);
  auto& image = object->AddComponent<Image>();
  image.sprite = sprite;
  auto& button = object->AddComponent<Button>();
  button.targetGraphic = &image;
  // The label is inset from the button's edges: a 300 by 110 button gives it 260 by 90, raised 4
  // above the centre.
  AddLabel(object, "Label", label, 44.0f, size - glm::vec2(40.0f, 20.0f), {0.0f, 4.0f}, kWhite, true);
  return button;
}

GameObject* UiLook::BuildModal(GameObject* parent, const std::string& name, const std::string& panelName,
                               const std::string& sprite, glm::vec2 size) {
  // The root is returned inactive, so callers can still add and wire components, as ConfirmPopup
  // does with its cancel link.
  GameObject* root = MakeChild(parent, name, false);
  AddStretched(root);
  // The backdrop catches taps so that nothing behind the panel reacts.
  AddFullScreenImage(root, "Backdrop", "", kDim);
  GameObject* panel = MakeChild(root, panelName);
  AddRect(panel, size);
  panel->AddComponent<Image>().sprite = sprite;
  return root;
}

GameObject* UiLook::BuildWindow(GameObject* parent, const std::string& name, const std::string& title, bool active) {
  GameObject* root = BuildModal(parent, name, "Frame", "art/ui/window_frame.svg", kWindowSize);
  GameObject* frame = root->FindChild("Frame");
  // The middle of the header band, measured up from the frame's centre: 700 - 75 = 625.
  const float headerCentre = kWindowSize.y * 0.5f - kWindowHeaderHeight * 0.5f;
  AddLabel(frame, "Title", title, 64.0f, {640.0f, 110.0f}, {0.0f, headerCentre + 4.0f}, kWhite, true);
  // The icon's centre lies 90 in from the frame's right edge, at 450 - 90 = 360.
  // WindowCloseButton::AttachTo looks this child up by name.
  auto& close = AddImage(frame, "Close", "art/icons/close.svg", {96.0f, 96.0f},
                         {kWindowSize.x * 0.5f - 90.0f, headerCentre});
  close.raycastTarget = true;
  auto& closeButton = close.gameObject().AddComponent<Button>();
  closeButton.targetGraphic = &close;
  // Switched on last, so hooks that run on activation find the title and close button in place.
  if (active) root->SetActive(true);
  return root;
}

// The title and body are laid out for kPopupSize. ConfirmPopup moves both, and resizes the body,
// when it sets its own panel size.
GameObject* UiLook::BuildPopup(GameObject* parent, const std::string& name, const std::string& title,
                               const std::string& body, bool active) {
  GameObject* root = BuildModal(parent, name, "Panel", "art/ui/popup_frame.svg", kPopupSize);
  GameObject* panel = root->FindChild("Panel");
  AddLabel(panel, "Title", title, 56.0f, {680.0f, 90.0f}, {0.0f, 190.0f}, kFrameLine, true);
  AddLabel(panel, "Body", body, 40.0f, {660.0f, 200.0f}, {0.0f, 40.0f}, kFrameLine);
  if (active) root->SetActive(true);
  return root;
}

// The toast is returned inactive, and its text stays empty until Message::DisplayMessage fills it
// in and activates the object.
GameObject* UiLook::BuildToast(GameObject* parent) {
  GameObject* root = MakeChild(parent, "Message", false);
  AddRect(root, {640.0f, 120.0f});
  auto& group = root->AddComponent<CanvasGroup>();
  // Toasts can be drawn over other UI, so the group, the back and the label all let taps through.
  group.blocksRaycasts = false;
  auto& back = root->AddComponent<Image>();
  back.sprite = "art/ui/toast.svg";
  back.raycastTarget = false;
  auto& label = AddLabel(root, "Text", "", 36.0f, {590.0f, 104.0f}, {}, kWhite, true);
  auto& message = root->AddComponent<Message>();
  message.Display = &label;
  // Message fades this group's alpha, so the back and the label fade together.
  message.Group = &group;
  return root;
}

Image& UiLook::AddLoadingBar(GameObject* parent, glm::vec2 position, float width) {
  // Keeps the bar's 600 to 48 proportions: a width of 300 gives a height of 24.
  const glm::vec2 size{width, width * 48.0f / 600.0f};
  auto& back = AddImage(parent, "LoadingBar", "art/ui/progress_bar_back.svg", size, position);
  // A child of the same size at the default centre position, so it covers the back exactly.
  auto& fill = AddImage(&back.gameObject(), "Fill", "art/ui/progress_bar_fill.svg", size);
  // The fill amount uncovers the image from the left, so progress changes without resizing the
  // rectangle. It starts empty.
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Horizontal;
  fill.fillOrigin = Image::Left;
  fill.SetFillAmount(0.0f);
  return fill;
}

}  // namespace brimvale
