/*
 * Declares the scene tree's node and the typed component lookups over it. Ownership runs downwards
 * through unique_ptr lists, while the parent and scene pointers only point back up. Components
 * enter through AddComponent and Attach, and the lookups walk the lists in order, passing over
 * components that are no longer alive.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Scene;
class Engine;

// A node of a scene: owns its components and its children. Components are told of their
// creation when the object first becomes active, so a builder can configure an inactive
// object completely before any hook runs.
class GameObject : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  // Children marked for destruction stay in this list until they are removed, so childCount and
  // GetChild can include them; FindChild skips them.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  // The index is not checked and must be below childCount().
  GameObject* GetChild(std::size_t i) const { return children_[i].get(); }
  GameObject* FindChild(const std::string& name) const;
  // Null parent makes it a root of its scene. Keeps the world position when asked to.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject& ancestor) const;

  // The reference stays valid when components_ grows, because the component itself lives on the
  // heap. On an active object the enable hooks have run by the time this returns, so anything they
  // need must come through the constructor arguments or be set up while the object is inactive.
  // Throws on a destroyed object.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  // Returns the first match in the order of adding. The dynamic_cast also finds a component
  // through a base class or interface T.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches depth first, this object's own components before its children's. The active test is
  // repeated at each level, so an inactive branch is skipped whole.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (child->IsAlive())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // Starts with this object itself and takes no notice of the active state.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void MarkForDestroy();
  void PropagateActivation(bool nowActive);
  void SetSceneRecursive(Scene* scene);
  // Hands over ownership: the caller must put the result into a list again, or the object is
  // deleted when the pointer goes out of scope.
  std::unique_ptr<GameObject> DetachSelf();
  std::vector<std::unique_ptr<GameObject>>& Siblings();

  std::string name_;
  Scene* scene_;
  // Null for a root, whose owner is the scene's root list; such an object needs a non-null scene_.
  GameObject* parent_ = nullptr;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
