#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/event.h"
#include "online/auth_component_meta.h"
#include "platform/playfab_client_types.h"

namespace vorn::online_services {

// One sign-in identity of the player's account. The controller drives it only through
// Authenticate, LinkAccount and RefreshState; subclasses talk to the platform and the backend.
class AuthComponent {
 public:
  using OnComplete = std::function<void()>;
  using OnLoginComplete = std::function<void(const platform::playfab::LoginResult&)>;
  using OnFail = std::function<void(const platform::playfab::PlayFabError&)>;

  AuthComponent() = default;
  virtual ~AuthComponent() = default;
  AuthComponent(const AuthComponent&) = delete;
  AuthComponent& operator=(const AuthComponent&) = delete;

  engine::Event<AuthComponent&> RequestReauthoriseAction;

  bool IsAuthenticated() const { return isAuthenticated_; }
  const std::optional<platform::playfab::LoginResult>& LoginResult() const { return loginResult_; }
  AuthComponentMeta& Meta();

  virtual bool ValidOnCurrentPlatform() const = 0;
  virtual bool IsPrimaryAuth() const = 0;
  virtual bool IsFirstPartyLogin() const { return false; }
  virtual bool CanCurrentlyCallAuth() const { return true; }
  virtual std::optional<std::string> PlatformUserId() = 0;
  virtual AuthComponentMeta CreateMeta() const = 0;
  virtual void OnLinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) = 0;
  virtual void OnAuthenticate(bool allowCreateAccount, OnLoginComplete onComplete, OnFail onFail) = 0;
  virtual bool IsPlatformAuthenticated(const std::optional<platform::playfab::UserAccountInfo>& userAccountInfo) const = 0;
  // The name the controller's log lines use.
  virtual const char* ClassName() const = 0;

  void Authenticate(bool allowCreateAccount, OnComplete onComplete, OnFail onFail);
  void LinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail);
  void RefreshState(const std::optional<platform::playfab::UserAccountInfo>& userAccountInfo);

 protected:
  // The program's own failure (an abandoned platform sign-in): code 0, no message.
  static platform::playfab::PlayFabError EmptyError() { return {}; }

  // Runs `then` at once when the platform is signed in already, otherwise after `signIn`
  // succeeds; a failed sign-in runs `onSignInFailed`.
  using PlatformSignIn = std::function<void(OnComplete onSignedIn, OnComplete onSignInFailed)>;
  static void AfterPlatformSignIn(bool signedIn, const PlatformSignIn& signIn, OnComplete then,
                                  OnComplete onSignInFailed);

 private:
  bool isAuthenticated_ = false;
  std::optional<platform::playfab::LoginResult> loginResult_;
  std::optional<AuthComponentMeta> cachedMeta_;
};

}  // namespace vorn::online_services
