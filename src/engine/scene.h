#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }
  std::size_t rootCount() const { return roots_.size(); }

 private:
  friend class GameObject;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Builds the objects of a scene; registered once per build index.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
  int buildIndex;
  std::string name;
  SceneBuilder builder;
};

// Handle of a background load; the load itself still completes at the end of a frame.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0.0f;
};

}  // namespace engine
