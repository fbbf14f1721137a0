#pragma once

#include <optional>

#include "online/auth_multiple_accounts_info.h"

namespace vorn::online_services {

class AuthComponent;
class MultipleAccountsDisplay;

// The accounts screen's controller. When a recovery identity turns out to belong to another
// account: fetches both accounts' summaries for the player to choose from, then moves the other
// identity into the kept account.
class MultipleAccountsController {
 public:
  static void Initialize();
  static void Reset();

  static const std::optional<AuthMultipleAccountsInfo>& CurrentAuthMultipleAccountsInfo();
  // The screen found at the first valid scene, or null before it.
  static MultipleAccountsDisplay* Display();

  static void OnMultipleAccountsDetected(const AuthMultipleAccountsInfo& info);

 private:
  static void OnLoadedFirstValidScene();
  static void OnChosePrimaryAccount();
  static void OnChoseRecoveryAccount();
  static void OnCancelButtonPressed();
  static void ResolveAccounts(AuthComponent* mainAccount, AuthComponent* linkAccount);
};

}  // namespace vorn::online_services
