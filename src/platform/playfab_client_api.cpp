#include "platform/playfab_client_api.h"

#include "engine/engine.h"

namespace platform {

void PlayFabClientApi::WritePlayerEvent(const playfab::WriteClientPlayerEventRequest&,
                                        OnResult<playfab::WriteEventResponse>, OnError onError) {
  playfab::PlayFabError error;
  error.ErrorName = "NotImplemented";
  error.ErrorMessage = "This client does not report play events";
  // Never inside the call that asked, like every other answer.
  engine::Engine::Current().mainThreadQueue()->Post([error, onError = std::move(onError)] {
    if (onError) onError(error);
  });
}

}  // namespace platform
