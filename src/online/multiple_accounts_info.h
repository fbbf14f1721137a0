#pragma once

#include <optional>
#include <utility>

#include "online/auth_component.h"
#include "platform/playfab_client_types.h"

namespace vorn::online_services {

// The two accounts the player chooses between: the device's and the one a recovery identity
// already belongs to, each with its combined info (account info and user data).
class MultipleAccountsInfo {
 public:
  using CombinedInfo = std::optional<platform::playfab::GetPlayerCombinedInfoResultPayload>;

  MultipleAccountsInfo(AuthComponent* primaryAuthComponent, CombinedInfo primaryCombinedInfo,
                       AuthComponent* recoverableAuthComponent, CombinedInfo recoverableCombinedInfo)
      : primaryAuthComponent_(primaryAuthComponent),
        primaryCombinedInfo_(std::move(primaryCombinedInfo)),
        recoverableAuthComponent_(recoverableAuthComponent),
        recoverableCombinedInfo_(std::move(recoverableCombinedInfo)) {}

  AuthComponent* PrimaryAuthComponent() const { return primaryAuthComponent_; }
  const CombinedInfo& PrimaryCombinedInfo() const { return primaryCombinedInfo_; }
  AuthComponent* RecoverableAuthComponent() const { return recoverableAuthComponent_; }
  const CombinedInfo& RecoverableCombinedInfo() const { return recoverableCombinedInfo_; }

 private:
  AuthComponent* primaryAuthComponent_;
  CombinedInfo primaryCombinedInfo_;
  AuthComponent* recoverableAuthComponent_;
  CombinedInfo recoverableCombinedInfo_;
};

}  // namespace vorn::online_services
