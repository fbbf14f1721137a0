/*
 * Defines the shared toast event and registers the reset that disconnects its handlers.
 */
#include "core/toast_request.h"

#include "engine/run_on_load.h"

namespace brimvale {
engine::Event<const std::string&, float> ToastRequest::OnShowMessage;
}  // namespace brimvale

ENGINE_STATIC_RESET("ToastRequest", brimvale::ToastRequest::ResetStatics)
