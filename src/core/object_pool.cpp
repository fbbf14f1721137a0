/*
 * Keeps lists of inactive scene objects by id, so that they are handed out and taken back instead
 * of built anew. OnCreate claims the single instance place and fills the lists; GetFromPool takes
 * the entry that has waited longest or builds a copy, and ReturnToPool appends to the list that
 * matches the object's name. This relies on MakeCopy naming each copy after its id: an object
 * renamed while it is out goes back to a different list.
 */
#include "core/object_pool.h"

#include <spdlog/spdlog.h>

#include "core/scene_instance.h"
#include "engine/engine.h"

namespace vorn::general {

using Instances = brimvale::SceneInstance<ObjectPool>;

ObjectPool* ObjectPool::Instance() { return Instances::Get(); }

void ObjectPool::OnCreate() {
  // A surplus pool has been destroyed by Claim at this point, so it must not go on to build
  // copies.
  if (!Instances::Claim(this)) return;
  for (const auto& poolable : objectsToPool) {
    auto& list = pool[poolable.id];
    for (int i = 0; i < poolable.amountToPool; ++i) {
      engine::GameObject* copy = MakeCopy(poolable);
      if (!copy) break;
      copy->SetActive(false);
      list.emplace_back(copy);
    }
  }
}

void ObjectPool::OnDestroy() { Instances::Release(this); }

const PoolableObject* ObjectPool::Find(const std::string& id) const {
  for (const auto& poolable : objectsToPool)
    if (poolable.id == id) return &poolable;
  return nullptr;
}

engine::GameObject* ObjectPool::MakeCopy(const PoolableObject& poolable) {
  if (!poolable.toPool) return nullptr;
  engine::GameObject* copy = poolable.toPool(&gameObject());
  if (!copy) return nullptr;
  copy->SetName(poolable.id);
  return copy;
}

engine::GameObject* ObjectPool::GetFromPool(const std::string& id) {
  const PoolableObject* poolable = Find(id);
  if (!poolable) {
    spdlog::error("Object does not exist");
    return nullptr;
  }
  auto& list = pool[id];
  engine::GameObject* object = nullptr;
  if (!list.empty()) {
    engine::Ref<engine::GameObject> first = list.front();
    list.erase(list.begin());
    if (first) {
      object = first.get();
      object->SetParent(nullptr);
      object->SetActive(true);
      return object;
    }
  }
  // Empty, or the pooled copy was destroyed meanwhile: a fresh one, still under the pool.
  object = MakeCopy(*poolable);
  if (object) object->SetActive(true);
  return object;
}

void ObjectPool::ReturnToPool(engine::GameObject* object, bool changeParent) {
  if (!object || !object->IsAlive()) return;
  pool[object->name()].emplace_back(object);
  if (changeParent) object->SetParent(&gameObject());
  object->SetActive(false);
}

std::size_t ObjectPool::PooledCount(const std::string& id) const {
  auto it = pool.find(id);
  if (it == pool.end()) return 0;
  std::size_t live = 0;
  // References to destroyed objects stay in the list until GetFromPool reaches them, so they are
  // left out of the count.
  for (const auto& ref : it->second) live += ref ? 1 : 0;
  return live;
}

}  // namespace vorn::general
