/*
 * Adds the bookkeeping common to the sign-in identities around the hooks their subclasses
 * implement. Authenticate records the outcome before telling the caller, while LinkAccount only
 * forwards, so after a link the flag changes through RefreshState.
 */
#include "online/auth_component.h"

namespace vorn::online_services {

// Built on first use rather than in the constructor, where the subclass is not there yet.
AuthComponentMeta& AuthComponent::Meta() {
  if (!cachedMeta_) cachedMeta_ = CreateMeta();
  return *cachedMeta_;
}

void AuthComponent::Authenticate(bool allowCreateAccount, OnComplete onComplete, OnFail onFail) {
  // Both callbacks capture this, so the component must outlive the request. The state is stored
  // first, so onComplete can already read LoginResult.
  OnAuthenticate(
      allowCreateAccount,
      [this, onComplete = std::move(onComplete)](const platform::playfab::LoginResult& result) {
        loginResult_ = result;
        isAuthenticated_ = true;
        if (onComplete) onComplete();
      },
      [this, onFail = std::move(onFail)](const platform::playfab::PlayFabError& error) {
        // Only the flag is cleared; a result from an earlier login stays readable.
        isAuthenticated_ = false;
        if (onFail) onFail(error);
      });
}

void AuthComponent::LinkAccount(bool forceLink, OnComplete onComplete, OnFail onFail) {
  OnLinkAccount(forceLink, std::move(onComplete), std::move(onFail));
}

void AuthComponent::RefreshState(const std::optional<platform::playfab::UserAccountInfo>& userAccountInfo) {
  isAuthenticated_ = IsPlatformAuthenticated(userAccountInfo);
}

void AuthComponent::AfterPlatformSignIn(bool signedIn, const PlatformSignIn& signIn, OnComplete then,
                                        OnComplete onSignInFailed) {
  if (signedIn) {
    // Runs before this function returns, unlike a continuation that waits for a sign-in.
    then();
    return;
  }
  signIn(std::move(then), std::move(onSignInFailed));
}

}  // namespace vorn::online_services
