#pragma once

#include <string>

namespace brimvale {

// The game's links out, from assets/config/links.json: the community chat and the store page.
struct GameLinks {
  std::string communityLink;
  std::string playStoreLink;

  // A missing or unreadable file is logged and gives empty links, which open nothing.
  static GameLinks Load();
};

}  // namespace brimvale
