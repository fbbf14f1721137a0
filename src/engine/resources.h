#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Builds one object from a template registered under a resource path ("Vorn/LoadingScreen",
// "Dragons/<DragonID>"). The object is returned inactive so the caller can place it first.
using TemplateFactory = std::function<GameObject*(GameObject* parent)>;

class Resources {
 public:
  // assets/ folder: $BRIMVALE_ASSETS, else the install prefix's (share/brimvale/assets beside
  // bin/), else an assets/ folder above the program (a build tree), else the source tree's.
  static std::filesystem::path AssetsRoot();
  static void SetAssetsRoot(std::filesystem::path root);

  // "TamerData" -> assets/data/TamerData.json
  static std::optional<std::string> LoadTextAsset(const std::string& name);
  static std::filesystem::path TextAssetPath(const std::string& name);
  // "tutorial" -> assets/config/tutorial.json
  static std::optional<std::string> LoadConfig(const std::string& name);
  static std::filesystem::path ConfigPath(const std::string& name);
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);

  static void RegisterTemplate(const std::string& path, TemplateFactory factory);
  static bool HasTemplate(const std::string& path);
  // Builds the template and activates it; null when nothing is registered under the path.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  static GameObject* InstantiateInactive(const std::string& path, GameObject* parent = nullptr);
  static void ClearTemplates();
};

}  // namespace engine
