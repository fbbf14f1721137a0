/*
 * Offers sign-in, linking and account lookup as static calls over state shared by the whole
 * process, so no caller holds an instance. A call takes a completion and a failure callback for
 * the one who asked, while the static events tell everyone else. The screens rely on this split:
 * the recovery button passes empty callbacks and redraws on AccountStateUpdatedAction, and the
 * player-info panel waits for PrimaryAuthenticationCompleteAction. A recovery identity that
 * belongs to another account is reported through MultipleAccountsDetectedAction, which the
 * accounts screen's controller answers with further calls here.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "online/auth_component.h"
#include "online/auth_multiple_accounts_info.h"
#include "online/authenticate_error.h"
#include "online/remote_user_serialized_data.h"
#include "platform/playfab_client_types.h"

namespace vorn::online_services {

// Signs the player in through the authentication components, links further identities to the
// account, fetches its combined info and announces every change of account state. One
// authentication or link process runs at a time.
class AuthenticationController {
 public:
  using OnComplete = std::function<void()>;
  using OnFail = std::function<void(const AuthenticateError&)>;
  using OnPayload = std::function<void(const platform::playfab::GetPlayerCombinedInfoResultPayload&)>;
  using Payload = platform::playfab::GetPlayerCombinedInfoResultPayload;
  using RequestParams = platform::playfab::GetPlayerCombinedInfoRequestParams;

  static void Initialize();
  static void EnableLoadingUi(bool enable);

  static AuthComponent* GetAuthComponent(int id);
  // Can be null, so test it before use; the recovery button's controller switches its object off
  // in that case.
  static AuthComponent* GetPlatformFirstPartyAuthComponent();

  // Both callbacks take no argument here, so a failure arrives without an AuthenticateError,
  // unlike in the calls below.
  static void CreateNewLocalAccount(OnComplete onComplete, OnComplete onFail, bool nullCallbacksOnSceneChange);
  static void AuthenticatePrimary(OnComplete onComplete, OnFail onFail, bool nullCallbacksOnSceneChange);
  static void AuthenticateComponent(int authId, bool allowCreateAccount, OnComplete onComplete, OnFail onFail,
                                    bool nullCallbacksOnSceneChange);
  static void AuthenticateComponent(AuthComponent* component, bool allowCreateAccount, OnComplete onComplete,
                                    OnFail onFail, bool nullCallbacksOnSceneChange);
  // The recovery button links with forceLink false. The accounts screen passes true after the
  // player has chosen, because the identity may then already belong to the other account and has
  // to be moved.
  static void LinkAccount(int authId, bool forceLink, OnComplete onComplete, OnFail onFail,
                          bool nullCallbacksOnSceneLoad);
  static void LinkAccount(AuthComponent* component, bool forceLink, OnComplete onComplete, OnFail onFail,
                          bool nullCallbacksOnSceneLoad);
  // The payload goes to onComplete by reference, so a callback that needs it later has to copy it,
  // as MultipleAccountsInfo does.
  static void GetPlayerAccountInfo(AuthComponent* forSpecificAuthComponent, std::optional<RequestParams> infoRequestParams,
                                   OnPayload onComplete, OnFail onFail, bool nullCallbacksOnSceneChange);

  static RequestParams DefaultGetAccountInfoRequestParams();

  // The unique_ptrs own the components. The raw AuthComponent pointers handed out elsewhere in
  // this class are for use only and must not be deleted.
  static const std::vector<std::unique_ptr<AuthComponent>>& AuthComponents();
  static bool IsAuthenticating();
  static bool LoadingUiEnabled();
  static bool PrimaryAccountExists();
  static bool PrimaryAccountIsActive();
  static const std::optional<Payload>& PrimaryAccountPlayerCombinedInfo();
  static bool IsAuthenticated();
  // Empty when there is no id to give; the player-info panel then shows an empty text.
  static std::optional<std::string> PlayerId();
  static std::optional<std::string> DeviceId();
  static AuthComponent* PrimaryAuthComponent();

  // The save manager listens to the two that carry user data.
  static engine::Event<const RemoteUserSerializedData&> RefreshedRemoteUserDataAction;
  static engine::Event<> StartedAuthenticateProcessAction;
  static engine::Event<> EndedAuthenticateProcessAction;
  static engine::Event<> AuthenticateUnhandledErrorAction;
  static engine::Event<> AccountStateUpdatedAction;
  static engine::Event<AuthComponent&> AccountNotFoundAction;
  static engine::Event<> PrimaryAuthenticationCompleteAction;
  static engine::Event<AuthComponent&> AuthenticationCompleteAction;
  static engine::Event<const AuthMultipleAccountsInfo&> MultipleAccountsDetectedAction;
  static engine::Event<const RemoteUserSerializedData&> MigratedToNewAccountAction;

  // A fresh start, as for a new process.
  static void Reset();
};

}  // namespace vorn::online_services
