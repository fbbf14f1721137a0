/*
 * Keeps the object tree and its activation state consistent. Ownership sits in the parent's child
 * list, or in the scene's root list for a root, and moving an object means taking its unique_ptr
 * out of one list and putting it into another. Changes of activeSelf_ or of parent are compared
 * with the state in the hierarchy, and enable or disable hooks run only where that state really
 * changed.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

// Children go before this object's own components, so a child's teardown still finds its parent's
// components in place.
GameObject::~GameObject() {
  MarkDestroyed();
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Below an inactive parent only the flag changes, as the object was inactive in the hierarchy
  // before and stays so.
  const bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  if (parentActive && IsAlive()) PropagateActivation(active);
}

// Runs the hooks of a subtree whose active-in-hierarchy state just changed.
void GameObject::PropagateActivation(bool nowActive) {
  // Loops by index and reads the size anew each time, because a hook may add components or
  // children and make the vector reallocate.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.IsAlive()) continue;
    if (nowActive)
      c.RunEnable();
    else
      c.RunDisable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    GameObject& child = *children_[i];
    // A child that is switched off itself was inactive before and after, so its subtree has
    // nothing to be told.
    if (child.activeSelf_ && child.IsAlive()) child.PropagateActivation(nowActive);
  }
}

// The owner is set and the component stored before any hook runs, so a hook can already use its
// object. On an inactive object the hooks wait for PropagateActivation.
void GameObject::Attach(std::unique_ptr<Component> component) {
  if (!IsAlive()) throw std::logic_error("AddComponent on a destroyed object: " + name_);
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  if (activeInHierarchy()) c.RunEnable();
}

// Only marks the subtree; nothing leaves the lists here, so loops running over them stay valid.
void GameObject::MarkForDestroy() {
  destroyPending_ = true;
  MarkDestroyed();
  for (auto& c : components_)
    if (c->IsAlive()) c->MarkForDestroy();
  for (auto& child : children_) child->MarkForDestroy();
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& child : children_)
    if (child->IsAlive() && child->name_ == name) return child.get();
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

std::unique_ptr<GameObject> GameObject::DetachSelf() {
  auto& siblings = Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) throw std::logic_error("object missing from its parent: " + name_);
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// Refuses cycles first, since a parent taken from the object's own subtree would cut that subtree
// off from the scene. A null parent keeps the current scene_.
void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->IsChildOf(*this)))
    throw std::logic_error("an object cannot become a child of itself: " + name_);
  // The active state and the world pose are read while the old parent is still in place; after the
  // move they would describe the new one.
  const bool wasActive = activeInHierarchy();
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  std::unique_ptr<GameObject> self = DetachSelf();
  parent_ = parent;
  if (parent) {
    SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && IsAlive()) PropagateActivation(nowActive);
}

int GameObject::GetSiblingIndex() const {
  auto& siblings = const_cast<GameObject*>(this)->Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::unique_ptr<GameObject> self = DetachSelf();
  // The size is taken after detaching. Among three siblings, SetAsLastSibling passes 3, which is
  // clamped to 2, the end of the two that remain.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace engine
