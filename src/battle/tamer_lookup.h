#pragma once

#include <map>
#include <string>

#include "battle/tamer.h"

namespace brimvale {

// Every tamer of the data file by its ID, filled once per process.
class TamerLookup {
 public:
  static TamerLookup& Instance();
  static void ResetStatics();

  // Only the first call has effect.
  void Initialise(const TamerDictionaryData& data);
  bool initialised() const { return initialised_; }
  // Logs "Tamer does not exist in dictionary." and returns null for an unknown ID.
  const Tamer* FindTamerForID(const std::string& id) const;

 private:
  std::map<std::string, Tamer> tamerDictionary;
  bool initialised_ = false;
};

}  // namespace brimvale
