/*
 * Passes deletion requests to the save manager; a full deletion raises the start event first and
 * then the completed or failed one, while a local deletion raises none.
 */
#include "save/delete_data_controller.h"

#include "engine/object.h"
#include "save/save_manager.h"

namespace brimvale::save {

void DeleteDataController::OnRequestDeleteAllData() {
  startDeleteDataEvent.Invoke();
  // The answer may come after this screen is gone.
  engine::Ref<DeleteDataController> self(this);
  vorn::save::SaveManager::DeleteLocalAndRemoteSavedData(
      [self] {
        if (self) self->completeDeleteDataEvent.Invoke();
      },
      [self] {
        if (self) self->failedDeleteDataEvent.Invoke();
      });
}

void DeleteDataController::OnRequestDeleteLocalData() { vorn::save::SaveManager::DeleteLocalData(); }

}  // namespace brimvale::save
