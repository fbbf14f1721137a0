#pragma once

#include <string>

#include "core/data/game_data.h"
#include "core/progression/progression_data.h"
#include "core/serialization/serializer.h"

namespace brimvale {

// Reads and checks every game-data file, in the order the game has always read them.
// A missing or broken file throws one SerializationError naming the file and the field.
class GameDataReader {
 public:
  struct Result {
    GameData data;
    ProgressionData progression;  // CreatureProgression.json with DragonData.json's kinds
  };

  static Result ReadAll();

  // How error messages name a text asset: the file the game reads, wherever the assets are.
  static std::string DisplayPath(const std::string& assetName);
  // Loads and deserializes one text asset ("NotificationData" -> NotificationData). A member
  // the record does not declare Optional must be in the file.
  template <class T>
  static T Read(const std::string& assetName) {
    return vorn::serialization::Serializer::Deserialize<T>(LoadText(assetName), DisplayPath(assetName),
                                                           vorn::serialization::MissingMembers::AreErrors);
  }
  static std::string LoadText(const std::string& assetName);
};

}  // namespace brimvale
