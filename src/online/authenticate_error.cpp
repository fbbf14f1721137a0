/*
 * Sorts service error codes into the few outcomes callers act on, folding both already-claimed
 * codes into AccountResolveIssue.
 */
#include "online/authenticate_error.h"

namespace vorn::online_services {

AuthenticateError AuthenticateError::FromServiceError(const platform::playfab::PlayFabError& error) {
  namespace code = platform::playfab::error_code;
  switch (error.Error) {
    case code::AccountNotFound: return {AuthenticateErrorType::AccountDoesntExist};
    case code::LinkedAccountAlreadyClaimed:
    case code::LinkedIdentifierAlreadyClaimed: return {AuthenticateErrorType::AccountResolveIssue};
    case code::Empty: return {AuthenticateErrorType::UserCancelled};
    // Unlisted codes count as connectivity trouble, which the first sign-in pass retries on a
    // timer.
    default: return {AuthenticateErrorType::Connectivity};
  }
}

}  // namespace vorn::online_services
