/*
 * Finds the assets folder, reads files below it and keeps the process-wide table of object
 * templates. Loading by name goes through a path helper to AssetsRoot, which searches afresh on
 * each call, and then to ReadFile. A template has to be registered before it is instantiated; an
 * unknown path gives null.
 */
#include "engine/resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/game_object.h"

namespace engine {

namespace {
// Empty means no override, so setting an empty root brings the search back.
std::filesystem::path& RootOverride() {
  static std::filesystem::path root;
  return root;
}
// Built on first use, so static initialisers in other files can register whenever they run.
std::map<std::string, TemplateFactory>& Templates() {
  static std::map<std::string, TemplateFactory> templates;
  return templates;
}
std::filesystem::path ExecutableDir() {
  char buffer[4096];
  // readlink adds no terminator, so one byte of the buffer is kept back for it.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return {};
  buffer[n] = '\0';
  return std::filesystem::path(buffer).parent_path();
}
}  // namespace

std::filesystem::path Resources::AssetsRoot() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("BRIMVALE_ASSETS"); env && *env) return env;
  // Installed: <prefix>/bin/brimvale finds <prefix>/share/brimvale/assets.
  if (const auto installed = (ExecutableDir() / BRIMVALE_ASSETS_FROM_BIN).lexically_normal();
      std::filesystem::exists(installed / "data"))
    return installed;
  // Climbs a folder at a time and stops short of the filesystem root: from /work/build/bin it
  // tries assets there, then in /work/build, then in /work.
  for (auto dir = ExecutableDir(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "assets" / "data")) return dir / "assets";
  }
  return BRIMVALE_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file gives an empty string; nullopt is for one that cannot be opened.
  out << in.rdbuf();
  return out.str();
}

std::filesystem::path Resources::TextAssetPath(const std::string& name) {
  return AssetsRoot() / "data" / (name + ".json");
}
std::optional<std::string> Resources::LoadTextAsset(const std::string& name) { return ReadFile(TextAssetPath(name)); }

std::filesystem::path Resources::ConfigPath(const std::string& name) {
  return AssetsRoot() / "config" / (name + ".json");
}
std::optional<std::string> Resources::LoadConfig(const std::string& name) { return ReadFile(ConfigPath(name)); }

void Resources::RegisterTemplate(const std::string& path, TemplateFactory factory) {
  // Registering a path again replaces its factory.
  Templates()[path] = std::move(factory);
}
bool Resources::HasTemplate(const std::string& path) { return Templates().count(path) > 0; }

GameObject* Resources::InstantiateInactive(const std::string& path, GameObject* parent) {
  auto it = Templates().find(path);
  if (it == Templates().end()) return nullptr;
  return it->second(parent);
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  GameObject* object = InstantiateInactive(path, parent);
  if (object) object->SetActive(true);
  return object;
}

void Resources::ClearTemplates() { Templates().clear(); }

}  // namespace engine
