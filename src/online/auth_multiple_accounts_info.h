#pragma once

namespace vorn::online_services {

class AuthComponent;

// An identity whose link failed because it belongs to another account.
class AuthMultipleAccountsInfo {
 public:
  AuthMultipleAccountsInfo(AuthComponent* primary, AuthComponent* recoverable)
      : primary_(primary), recoverable_(recoverable) {}

  AuthComponent* PrimaryAuthComponent() const { return primary_; }
  AuthComponent* RecoverableAuthComponent() const { return recoverable_; }

 private:
  AuthComponent* primary_;
  AuthComponent* recoverable_;
};

}  // namespace vorn::online_services
