#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace engine {
class GameObject;
}

namespace vorn::general {

struct PoolableObject {
  std::string id;
  engine::TemplateFactory toPool;  // builds one inactive copy under the given parent
  int amountToPool = 0;
};

// Reusable scene objects keyed by name; a returned object goes back under its own name.
class ObjectPool : public engine::Component {
 public:
  static ObjectPool* Instance();

  std::vector<PoolableObject> objectsToPool;
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;

  void OnCreate() override;
  void OnDestroy() override;

  engine::GameObject* GetFromPool(const std::string& id);
  void ReturnToPool(engine::GameObject* object, bool changeParent = true);
  std::size_t PooledCount(const std::string& id) const;

 private:
  const PoolableObject* Find(const std::string& id) const;
  engine::GameObject* MakeCopy(const PoolableObject& poolable);
};

}  // namespace vorn::general
