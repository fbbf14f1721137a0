/*
 * Maps sprite indices to paths through two shared tables: lookups and Set use the current one, and
 * the defaults are kept apart so that a reset can restore them.
 */
#include "engine/ui/text_sprites.h"

#include <map>

namespace engine::ui {

namespace {
std::map<int, std::string>& Defaults() {
  static std::map<int, std::string> defaults;
  return defaults;
}
std::map<int, std::string>& Table() {
  // Copies the defaults on first use only; later ones arrive by assignment.
  static std::map<int, std::string> table = Defaults();
  return table;
}
}  // namespace

std::string TextSprites::PathFor(int index) {
  auto it = Table().find(index);
  return it == Table().end() ? std::string() : it->second;
}

void TextSprites::Set(int index, std::string path) { Table()[index] = std::move(path); }
void TextSprites::SetDefaults(std::map<int, std::string> defaults) {
  Defaults() = std::move(defaults);
  Table() = Defaults();
}
void TextSprites::ResetToDefaults() { Table() = Defaults(); }

}  // namespace engine::ui
