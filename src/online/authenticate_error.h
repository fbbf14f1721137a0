/*
 * Gives sign-in callers a small error value to branch on, in place of the service's own long list
 * of codes.
 */
#pragma once

#include "platform/playfab_client_types.h"

namespace vorn::online_services {

enum class AuthenticateErrorType { Connectivity = 0, AccountResolveIssue = 1, AccountDoesntExist = 2, UserCancelled = 3 };

struct AuthenticateError {
  AuthenticateErrorType Error = AuthenticateErrorType::Connectivity;

  static AuthenticateError FromServiceError(const platform::playfab::PlayFabError& error);
};

}  // namespace vorn::online_services
