#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace brimvale::save {

// The options screen's two ways of erasing progress. A full deletion reports its course
// through the three events.
class DeleteDataController : public engine::Component {
 public:
  engine::Event<> startDeleteDataEvent;
  engine::Event<> completeDeleteDataEvent;
  engine::Event<> failedDeleteDataEvent;

  // Remote and local records; the game then restarts as for a new player.
  void OnRequestDeleteAllData();
  // This device's records only; the running game carries on and saves again.
  void OnRequestDeleteLocalData();
};

}  // namespace brimvale::save
