/*
 * Declares a static-only front for changing scenes, with overloads that pick a scene by name or by
 * build index and differ in how much the caller says about the load mode. Its flags and events are
 * static, so the whole program shares one set of them. Code that must react to scene changes
 * subscribes to the two events, while the flag behind HasLoadedValidScene can be written only from
 * inside the class.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/scene.h"

namespace vorn {

struct LoadSceneParameters {
  // Parameters left as constructed ask for Single mode; a caller that wants another mode must set
  // this.
  engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
};

// Every scene change goes through here, so that listeners (the save manager) run before a
// scene is left.
class SceneLoader {
 public:
  static bool PermissionToLoadSceneGiven;
  static bool ThrowUnauthorizedSceneLoadErrors;
  static bool HasLoadedValidScene() { return hasLoadedValidScene_; }
  static engine::Event<> BeforeSceneLoadAction;
  static engine::Event<> LoadedFirstValidSceneAction;

  static void Initialize();
  static void ResetStatics();

  static void LoadScene(const std::string& sceneName);
  static void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode);
  // Among the LoadScene overloads taking a name, this is the one that hands back the operation;
  // the two above return nothing.
  static std::shared_ptr<engine::AsyncOperation> LoadScene(const std::string& sceneName, LoadSceneParameters parameters);
  static void LoadScene(int sceneBuildIndex);
  static void LoadScene(int sceneBuildIndex, engine::LoadSceneMode mode);
  static std::shared_ptr<engine::AsyncOperation> LoadScene(int sceneBuildIndex, LoadSceneParameters parameters);

  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName);
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode);
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& sceneName,
                                                                LoadSceneParameters parameters);
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int sceneBuildIndex);
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int sceneBuildIndex, engine::LoadSceneMode mode);
  static std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(int sceneBuildIndex, LoadSceneParameters parameters);

  static void OnBeforeSceneLoad();
  static void EnableUnauthorizedSceneLoadErrors();

  // The two literals are joined at compile time, so the space ending the first one keeps the
  // sentences apart.
  static constexpr const char* kUnauthorizedLoadMessage =
      "Scene load detected that wasn't initialised through SceneLoader. Some components rely on its events. "
      "Call SceneLoader.LoadScene instead of loading scenes through the engine directly.";

 private:
  static void OnActiveSceneChanged(engine::Scene& scene);
  static bool hasLoadedValidScene_;
};

}  // namespace vorn
