/*
 * Signs identities in to the game service and links them to accounts, with one process at a time
 * holding a shared flag. The public methods wrap the caller's callbacks, then start an AuthProcess
 * or a LinkProcess. An AuthProcess hands over to a LinkProcess when an unknown identity can join
 * the current account, or when a recovered account still lacks this device. While the primary's
 * account is active, success passes through an account refresh, which updates the components and
 * the cached payload before the caller is told. Initialize must run first, since it builds the
 * component list that the lookups read.
 */
#include "online/authentication_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "core/startup_step.h"
#include "engine/engine.h"
#include "engine/implementation_registry.h"
#include "engine/run_on_load.h"
#include "online/loading_screen_hook.h"
#include "online/playfab_helper.h"
#include "online/playfab_service.h"

namespace vorn::online_services {

using platform::playfab::PlayFabError;
using Controller = AuthenticationController;
using Payload = AuthenticationController::Payload;
using vorn::playfab::helper::PlayFabHelper;

engine::Event<const RemoteUserSerializedData&> Controller::RefreshedRemoteUserDataAction;
engine::Event<> Controller::StartedAuthenticateProcessAction;
engine::Event<> Controller::EndedAuthenticateProcessAction;
engine::Event<> Controller::AuthenticateUnhandledErrorAction;
engine::Event<> Controller::AccountStateUpdatedAction;
engine::Event<AuthComponent&> Controller::AccountNotFoundAction;
engine::Event<> Controller::PrimaryAuthenticationCompleteAction;
engine::Event<AuthComponent&> Controller::AuthenticationCompleteAction;
engine::Event<const AuthMultipleAccountsInfo&> Controller::MultipleAccountsDetectedAction;
engine::Event<const RemoteUserSerializedData&> Controller::MigratedToNewAccountAction;

namespace {

constexpr const char* OneProcessAtATime =
    "Can't run more than one authenticate process at a time. It'd be a bloody nightmare";
constexpr const char* UseForceLink =
    "If you want to link Primary to current account, use forceLink. There shouldn't be a scenario where you would "
    "want to link primary but not force it";

using Done = std::function<void()>;
using Failed = std::function<void(const PlayFabError&)>;
using PayloadDone = std::function<void(const Payload&)>;

// Everything the controller remembers between calls. Reset replaces it as a whole, so a new field
// placed here is cleared without further work.
struct State {
  std::vector<std::unique_ptr<AuthComponent>> components;
  bool isAuthenticating = false;
  const void* flagOwner = nullptr;  // the process that set the flag
  bool loadingUiEnabled = false;
  // Set by a successful login or link of the primary, and cleared when the primary's login finds
  // no account and no other identity is signed in to link it to.
  bool primaryAccountExists = false;
  // Tells whether the current session came from the primary identity. A recovery login turns it
  // off until the primary is linked into that account.
  bool primaryAccountIsActive = false;
  // Last payload read while the primary's account was active. It stays in place when another
  // identity signs in afterwards.
  std::optional<Payload> primaryAccountPlayerCombinedInfo;
};

// The function-local static is built on first use, so startup hooks can call in without depending
// on the order of static initialisation.
State& S() {
  static State state;
  return state;
}

PlayFabError EmptyError() { return {}; }

// An error without text is logged by its number: code 7 with an empty message gives "code 7".
std::string MessageOf(const PlayFabError& error) {
  return error.ErrorMessage.empty() ? "code " + std::to_string(error.Error) : error.ErrorMessage;
}

void SetInProgress(bool value) {
  // The screen is touched only while its use is enabled; the flag below changes either way,
  // because the one-process rule depends on it.
  if (S().loadingUiEnabled) LoadingScreenHook::Show(value);
  S().isAuthenticating = value;
}

// Takes over the flag without looking at the previous owner, so callers must first check that
// isAuthenticating is false.
void Acquire(const void* process) {
  S().flagOwner = process;
  SetInProgress(true);
}

// A process clears only the flag it set itself: one that ends after a later process started
// must not open the door for a third.
void Release(const void* process) {
  // The owner is compared by address and not dereferenced. A process that has already given the
  // flag up can therefore call this again without effect.
  if (!S().isAuthenticating || S().flagOwner != process) return;
  S().flagOwner = nullptr;
  SetInProgress(false);
}

bool AnyComponentAuthenticated() {
  return std::any_of(S().components.begin(), S().components.end(),
                     [](const auto& c) { return c->IsAuthenticated(); });
}

// Declared ahead because the process classes below call these functions, while the functions in
// turn create those processes.
void GetCombinedInfo(AuthComponent* component, std::optional<Controller::RequestParams> params, PayloadDone onComplete,
                     Failed onFail);
void RefreshAccountInfo(PayloadDone onComplete, Failed onFail);
void RunLink(AuthComponent& component, bool forceLink, Done onComplete, Failed onFail);

// One login attempt, from taking the flag to reporting the outcome. The callbacks it hands out
// hold shared pointers to it, which keep it alive while the service works.
class AuthProcess : public std::enable_shared_from_this<AuthProcess> {
 public:
  AuthProcess(AuthComponent& component, Done onComplete, Failed onFail)
      : component_(component), onComplete_(std::move(onComplete)), onFail_(std::move(onFail)) {}

  void Start(bool allowCreateAccount) {
    spdlog::info("Start authenticating component: {}", component_.ClassName());
    Acquire(this);
    Controller::StartedAuthenticateProcessAction.Invoke();
    // RunAuthentication keeps no pointer to the process, so these captures are what carry it
    // through to the answer.
    auto self = shared_from_this();
    component_.Authenticate(
        allowCreateAccount, [self] { self->LoggedIn(); }, [self](const PlayFabError& e) { self->LoginFailed(e); });
  }

 private:
  void LoggedIn() {
    const bool primary = component_.IsPrimaryAuth();
    if (primary) S().primaryAccountExists = true;
    // The session now belongs to whichever identity logged in last, so a recovery login makes the
    // primary's account inactive here.
    S().primaryAccountIsActive = primary;
    // Linking is needed only for a recovery login on a device not known to have an account. With
    // primaryAccountExists set, the recovery login completes and the device keeps its own account.
    if (primary || S().primaryAccountExists) {
      Complete();
      return;
    }
    // A recovery identity signed in while this device has no account: bring the device's
    // identity into that account.
    Release(this);
    // The link has to be forced, as LinkProcess refuses an unforced primary. Once linked, the
    // primary counts as active and Complete goes on to refresh the account info.
    LinkThenComplete(*Controller::PrimaryAuthComponent(), true);
  }

  void LoginFailed(const PlayFabError& error) {
    // Any error but a missing account ends the attempt here; a missing account may still be
    // settled by linking.
    if (error.Error != platform::playfab::error_code::AccountNotFound) {
      Fail(error);
      Controller::AuthenticateUnhandledErrorAction.Invoke();
      return;
    }
    // The flag must be free before a link starts, or LinkProcess would refuse to run beside this
    // very process.
    Release(this);
    // With some identity already signed in, one that has no account is added to the current
    // account instead of being reported as missing. The link is not forced, so an identity claimed
    // elsewhere comes back as an error.
    if (AnyComponentAuthenticated()) {
      LinkThenComplete(component_, false);
      return;
    }
    // The flag is already free, so onFail may start the next process straight away, as the startup
    // flow does with the recovery identity. End then leaves the flag of that new process alone.
    Fail(error);
    if (component_.IsPrimaryAuth()) S().primaryAccountExists = false;
    Controller::AccountNotFoundAction.Invoke(component_);
  }

  // Runs the link as a process of its own, with its own hold on the flag, and brings its outcome
  // back to this one so that the original caller gets the answer.
  void LinkThenComplete(AuthComponent& linked, bool forceLink) {
    auto self = shared_from_this();
    RunLink(
        linked, forceLink, [self] { self->Complete(); },
        [self](const PlayFabError& e) {
          Controller::AuthenticateUnhandledErrorAction.Invoke();
          self->Fail(e);
        });
  }

  void Complete() {
    // The refresh would read the account of the current session. When that is not the primary's,
    // the cached payload is left as it was and only the caller is told.
    if (!S().primaryAccountIsActive) {
      End();
      if (onComplete_) onComplete_();
      return;
    }
    auto self = shared_from_this();
    RefreshAccountInfo(
        [self](const Payload&) {
          // Ending first frees the flag, so the caller's callback and the event handlers can start
          // another process.
          self->End();
          if (self->onComplete_) self->onComplete_();
          Controller::PrimaryAuthenticationCompleteAction.Invoke();
          Controller::AuthenticationCompleteAction.Invoke(self->component_);
          spdlog::info("Successfully authenticated auth component {}", self->component_.ClassName());
        },
        [self](const PlayFabError& e) {
          // Ended before Fail, so onFail finds the flag free; the second End inside Fail then does
          // nothing.
          self->End();
          Controller::AuthenticateUnhandledErrorAction.Invoke();
          self->Fail(e);
        });
  }

  void Fail(const PlayFabError& error) {
    spdlog::error("Failed to authenticate auth component {}. Error: {}", component_.ClassName(), MessageOf(error));
    // The callback runs before End. After a plain login error the flag is still set at this point,
    // so a handler that starts a new process at once is refused and has to wait.
    if (onFail_) onFail_(error);
    End();
  }

  void End() {
    // Some paths come through here twice; the guard keeps the ended event to one per process.
    if (ended_) return;
    ended_ = true;
    // Raised before the release, so while this process holds the flag its handlers still see
    // IsAuthenticating as true.
    Controller::EndedAuthenticateProcessAction.Invoke();
    Release(this);
  }

  // Borrowed: the controller's component list owns it.
  AuthComponent& component_;
  Done onComplete_;
  Failed onFail_;
  bool ended_ = false;
};

// One attempt to attach an identity to an account. It checks the rules before taking the flag, so
// a refused link reaches the caller through onFail without contacting the component.
class LinkProcess : public std::enable_shared_from_this<LinkProcess> {
 public:
  LinkProcess(AuthComponent& component, bool forceLink, Done onComplete, Failed onFail)
      : component_(component), forceLink_(forceLink), onComplete_(std::move(onComplete)), onFail_(std::move(onFail)) {}

  void Start() {
    spdlog::info("Start linking  auth component: {}", component_.ClassName());
    if (S().isAuthenticating) {
      spdlog::error(OneProcessAtATime);
      // Passing false marks a refusal made here, which raises no event; the caller still gets
      // onFail.
      Fail(EmptyError(), false);
      return;
    }
    const bool primary = component_.IsPrimaryAuth();
    // Two cases are refused: a primary without force, and another identity while the primary's
    // account is not active. A forced primary passes even with no active primary account, which is
    // what recovery on a new device relies on.
    if ((primary && !forceLink_) || (!primary && !S().primaryAccountIsActive)) {
      spdlog::error(UseForceLink);
      Fail(EmptyError(), false);
      return;
    }
    Acquire(this);
    Controller::StartedAuthenticateProcessAction.Invoke();
    auto self = shared_from_this();
    component_.LinkAccount(
        forceLink_, [self] { self->Linked(); }, [self](const PlayFabError& e) { self->Fail(e, true); });
  }

 private:
  void Linked() {
    const bool primary = component_.IsPrimaryAuth();
    // Attaching the primary makes the current account this device's account, and the flags must
    // say so before the refresh, which caches its payload only while the primary is active.
    if (primary) {
      S().primaryAccountExists = true;
      S().primaryAccountIsActive = true;
    }
    auto self = shared_from_this();
    RefreshAccountInfo(
        [self, primary](const Payload& payload) {
          // Released before any handler runs, so that those handlers can start a process of their
          // own.
          Release(self.get());
          Controller::AuthenticationCompleteAction.Invoke(self->component_);
          if (self->onComplete_) self->onComplete_();
          // Gaining the primary means the device may have moved to another account. Listeners get
          // that account's user data from the payload just read, after the cache was updated.
          if (primary) {
            Controller::PrimaryAuthenticationCompleteAction.Invoke();
            Controller::MigratedToNewAccountAction.Invoke(
                PlayFabHelper::ConvertPlayFabUserDataToSerializedData(payload.UserData));
          }
          spdlog::info("Successfully linked auth component {}", self->component_.ClassName());
          self->EndLink();
        },
        [self](const PlayFabError& e) {
          Controller::AuthenticateUnhandledErrorAction.Invoke();
          // The link itself succeeded and only the refresh failed. Passing false keeps Fail from
          // treating the error as a link conflict or raising the unhandled event a second time.
          self->Fail(e, false);
        });
  }

  void Fail(const PlayFabError& error, bool fromComponentLink) {
    spdlog::error("Failed to link auth component {}. Error: {}", component_.ClassName(), MessageOf(error));
    if (onFail_) onFail_(error);
    // Ends the link before the events below, so a handler for the account conflict can start a new
    // process.
    EndLink();
    if (!fromComponentLink) return;
    namespace code = platform::playfab::error_code;
    // Both codes mean that the identity belongs to another account. Listeners receive the primary
    // and the refused identity, so that the player can be offered a choice; other codes go out as
    // unhandled.
    if (error.Error == code::LinkedAccountAlreadyClaimed || error.Error == code::LinkedIdentifierAlreadyClaimed)
      Controller::MultipleAccountsDetectedAction.Invoke(
          AuthMultipleAccountsInfo(Controller::PrimaryAuthComponent(), &component_));
    else
      Controller::AuthenticateUnhandledErrorAction.Invoke();
  }

  // A link refused because another process runs leaves that process's flag alone.
  void EndLink() {
    Release(this);
    // Clearing the callbacks lets go of what they captured, such as the AuthProcess that waited
    // for this link.
    onComplete_ = {};
    onFail_ = {};
  }

  AuthComponent& component_;
  bool forceLink_;
  Done onComplete_;
  Failed onFail_;
};

// Entry point for logins. A second login is refused synchronously through onFail, before this
// function returns, so callers must be ready for that.
void RunAuthentication(AuthComponent& component, bool allowCreateAccount, Done onComplete, Failed onFail) {
  if (S().isAuthenticating) {
    if (onFail) onFail(EmptyError());
    spdlog::error(OneProcessAtATime);
    return;
  }
  // The process must be created by make_shared, as Start calls shared_from_this.
  std::make_shared<AuthProcess>(component, std::move(onComplete), std::move(onFail))->Start(allowCreateAccount);
}

// Has no check for a running process, because LinkProcess::Start makes it and reports through the
// same failure path.
void RunLink(AuthComponent& component, bool forceLink, Done onComplete, Failed onFail) {
  std::make_shared<LinkProcess>(component, forceLink, std::move(onComplete), std::move(onFail))->Start();
}

void GetCombinedInfo(AuthComponent* component, std::optional<Controller::RequestParams> params, PayloadDone onComplete,
                     Failed onFail) {
  const auto& primaryInfo = S().primaryAccountPlayerCombinedInfo;
  // No component means the current session. A given component needs no login if the cached account
  // info already lists it.
  const bool onCurrentAccount =
      !component || (primaryInfo && component->IsPlatformAuthenticated(primaryInfo->AccountInfo));
  // Copies both callbacks, since onFail is also handed to the login and the request may go out
  // long after this function has returned.
  auto send = [params = std::move(params), onComplete, onFail] {
    platform::playfab::GetPlayerCombinedInfoRequest request;
    request.InfoRequestParameters = params.value_or(Controller::RequestParams{});
    request.InfoRequestParameters.GetUserAccountInfo = true;  // the account info is always read
    PlayFabService::Client().GetPlayerCombinedInfo(
        request,
        [onComplete](const platform::playfab::GetPlayerCombinedInfoResult& result) {
          if (onComplete) onComplete(result.InfoResultPayload);
        },
        onFail);
  };
  if (onCurrentAccount)
    send();
  else
    RunAuthentication(*component, false, send, onFail);
}

// Passes no component, so the request goes out directly. Naming one could start a login, which
// would be refused while the calling process holds the flag.
void RefreshAccountInfo(PayloadDone onComplete, Failed onFail) {
  GetCombinedInfo(
      nullptr, Controller::DefaultGetAccountInfoRequestParams(),
      [onComplete](const Payload& payload) {
        // The order matters: components and cache are updated before listeners and the caller are
        // told, so both read the new state.
        for (const auto& component : S().components) component->RefreshState(payload.AccountInfo);
        if (S().primaryAccountIsActive) S().primaryAccountPlayerCombinedInfo = payload;
        Controller::AccountStateUpdatedAction.Invoke();
        if (onComplete) onComplete(payload);
        Controller::RefreshedRemoteUserDataAction.Invoke(
            PlayFabHelper::ConvertPlayFabUserDataToSerializedData(payload.UserData));
      },
      std::move(onFail));
}

// The caller's callbacks, held until the first outcome or, when asked, until the active scene
// changes; a late outcome then reaches nobody while the process still runs to its end.
template <class... Args>
struct CallerCallbacks {
  // At most one of the two callbacks gets called, because the wrappers empty both before calling
  // either.
  std::function<void(Args...)> onComplete;
  Controller::OnFail onFail;
  engine::Subscription sceneChange;

  void Drop() {
    onComplete = {};
    onFail = {};
    sceneChange.Disconnect();
  }
};

// Puts the caller's callbacks in shared storage, so that the success wrapper, the failure wrapper
// and the scene handler act on the same pair. Without an engine there is no scene event to watch,
// and they wait for the outcome.
template <class... Args>
std::shared_ptr<CallerCallbacks<Args...>> Hold(std::function<void(Args...)> onComplete, Controller::OnFail onFail,
                                               bool dropOnSceneChange) {
  auto held = std::make_shared<CallerCallbacks<Args...>>();
  held->onComplete = std::move(onComplete);
  held->onFail = std::move(onFail);
  if (dropOnSceneChange && engine::Engine::Exists()) {
    // The handler holds a weak pointer because the storage owns the subscription; a strong one
    // would make the two keep each other alive.
    std::weak_ptr<CallerCallbacks<Args...>> weak = held;
    held->sceneChange = engine::Engine::Current().activeSceneChanged.Connect([weak](engine::Scene&) {
      if (auto callbacks = weak.lock()) callbacks->Drop();
    });
  }
  return held;
}

template <class... Args>
std::function<void(Args...)> CompleteWith(std::shared_ptr<CallerCallbacks<Args...>> held) {
  return [held](Args... args) {
    // Moved to a local before Drop clears the storage, so the callback can still run, and by then
    // a second outcome finds nothing to call.
    auto onComplete = std::move(held->onComplete);
    held->Drop();
    if (onComplete) onComplete(args...);
  };
}

template <class... Args>
Failed FailWith(std::shared_ptr<CallerCallbacks<Args...>> held) {
  return [held](const PlayFabError& error) {
    auto onFail = std::move(held->onFail);
    held->Drop();
    // Service errors are turned into the caller's smaller error type here, at the outer edge; the
    // processes work with the raw codes.
    if (onFail) onFail(AuthenticateError::FromServiceError(error));
  };
}

// A missing component is the caller's mistake; it is reported like an abandoned sign-in.
bool Present(AuthComponent* component, const Failed& onFail) {
  if (component) return true;
  spdlog::error("No authentication component with that id");
  onFail(EmptyError());
  return false;
}

}  // namespace

// Rebuilds the component list and requires exactly one primary. With none or several it empties
// the list and throws, so later lookups return null.
void Controller::Initialize() {
  auto& state = S();
  state.primaryAccountIsActive = false;
  // Registry order is name order: device, editor, Facebook, Google Play Games.
  state.components.clear();
  for (auto& component : engine::ImplementationRegistry<AuthComponent>::CreateAll())
    if (component->ValidOnCurrentPlatform()) state.components.push_back(std::move(component));
  const auto primaries = std::count_if(state.components.begin(), state.components.end(),
                                       [](const auto& c) { return c->IsPrimaryAuth(); });
  if (primaries != 1) {
    state.components.clear();
    const std::string message = "Online Services only allows one primary authentication component. Found " +
                                std::to_string(primaries) + " valid primary auth components";
    spdlog::critical(message);
    throw std::runtime_error(message);
  }
  // Moves the primary to the front, where PrimaryAuthComponent expects it, and keeps the others in
  // order: A, B, C with B as primary becomes B, A, C with ids 0, 1, 2.
  std::stable_partition(state.components.begin(), state.components.end(),
                        [](const auto& c) { return c->IsPrimaryAuth(); });
  for (std::size_t i = 0; i < state.components.size(); ++i) state.components[i]->Meta().Id = static_cast<int>(i);
}

// Takes effect at once: switching off hides the screen even during a process, and switching on
// shows it if one is running.
void Controller::EnableLoadingUi(bool enable) {
  S().loadingUiEnabled = enable;
  if (!enable)
    LoadingScreenHook::Show(false);
  else if (S().isAuthenticating)
    LoadingScreenHook::Show(true);
}

AuthComponent* Controller::GetAuthComponent(int id) {
  const auto& components = S().components;
  // The sign is tested before the cast, as -1, the id of a component not yet numbered, would turn
  // into a huge index.
  if (id < 0 || static_cast<std::size_t>(id) >= components.size()) return nullptr;
  return components[static_cast<std::size_t>(id)].get();
}

AuthComponent* Controller::GetPlatformFirstPartyAuthComponent() {
  for (const auto& component : S().components)
    if (component->IsFirstPartyLogin()) return component.get();
  return nullptr;
}

void Controller::CreateNewLocalAccount(OnComplete onComplete, OnComplete onFail, bool nullCallbacksOnSceneChange) {
  // This caller wants no error details, so the adapter drops them. onFail is tested because
  // calling an empty std::function throws.
  auto held = Hold<>(
      std::move(onComplete), [onFail](const AuthenticateError&) { if (onFail) onFail(); },
      nullCallbacksOnSceneChange);
  if (!Present(PrimaryAuthComponent(), FailWith(held))) return;
  RunAuthentication(*PrimaryAuthComponent(), true, CompleteWith(held), FailWith(held));
}

void Controller::AuthenticatePrimary(OnComplete onComplete, OnFail onFail, bool nullCallbacksOnSceneChange) {
  // With account creation off, a device without an account reports AccountDoesntExist and the
  // caller decides what comes next.
  AuthenticateComponent(PrimaryAuthComponent(), false, std::move(onComplete), std::move(onFail),
                        nullCallbacksOnSceneChange);
}

void Controller::AuthenticateComponent(int authId, bool allowCreateAccount, OnComplete onComplete, OnFail onFail,
                                       bool nullCallbacksOnSceneChange) {
  AuthenticateComponent(GetAuthComponent(authId), allowCreateAccount, std::move(onComplete), std::move(onFail),
                        nullCallbacksOnSceneChange);
}

void Controller::AuthenticateComponent(AuthComponent* component, bool allowCreateAccount, OnComplete onComplete,
                                       OnFail onFail, bool nullCallbacksOnSceneChange) {
  auto held = Hold<>(std::move(onComplete), std::move(onFail), nullCallbacksOnSceneChange);
  if (!Present(component, FailWith(held))) return;
  RunAuthentication(*component, allowCreateAccount, CompleteWith(held), FailWith(held));
}

void Controller::LinkAccount(int authId, bool forceLink, OnComplete onComplete, OnFail onFail,
                             bool nullCallbacksOnSceneLoad) {
  LinkAccount(GetAuthComponent(authId), forceLink, std::move(onComplete), std::move(onFail), nullCallbacksOnSceneLoad);
}

void Controller::LinkAccount(AuthComponent* component, bool forceLink, OnComplete onComplete, OnFail onFail,
                             bool nullCallbacksOnSceneLoad) {
  auto held = Hold<>(std::move(onComplete), std::move(onFail), nullCallbacksOnSceneLoad);
  if (!Present(component, FailWith(held))) return;
  RunLink(*component, forceLink, CompleteWith(held), FailWith(held));
}

void Controller::GetPlayerAccountInfo(AuthComponent* forSpecificAuthComponent,
                                      std::optional<RequestParams> infoRequestParams, OnPayload onComplete,
                                      OnFail onFail, bool nullCallbacksOnSceneChange) {
  auto held = Hold<const Payload&>(std::move(onComplete), std::move(onFail), nullCallbacksOnSceneChange);
  // Skips the Present check used by the login and link calls, because a null component is valid
  // here and means the current account.
  GetCombinedInfo(forSpecificAuthComponent, std::move(infoRequestParams), CompleteWith(held), FailWith(held));
}

Controller::RequestParams Controller::DefaultGetAccountInfoRequestParams() {
  RequestParams params;
  params.GetUserAccountInfo = true;
  // User data is requested because the refresh passes it on to listeners; the fallback in
  // GetCombinedInfo asks for account info only.
  params.GetUserData = true;
  return params;
}

const std::vector<std::unique_ptr<AuthComponent>>& Controller::AuthComponents() { return S().components; }
bool Controller::IsAuthenticating() { return S().isAuthenticating; }
bool Controller::LoadingUiEnabled() { return S().loadingUiEnabled; }
bool Controller::PrimaryAccountExists() { return S().primaryAccountExists; }
bool Controller::PrimaryAccountIsActive() { return S().primaryAccountIsActive; }
const std::optional<Payload>& Controller::PrimaryAccountPlayerCombinedInfo() {
  return S().primaryAccountPlayerCombinedInfo;
}
// True from the first payload cached until Reset, so it says that account data was obtained, not
// that the primary is active now.
bool Controller::IsAuthenticated() { return S().primaryAccountPlayerCombinedInfo.has_value(); }

std::optional<std::string> Controller::PlayerId() {
  const auto& info = S().primaryAccountPlayerCombinedInfo;
  // The service may leave the account info out of a payload, so both levels are checked.
  if (!info || !info->AccountInfo) return std::nullopt;
  return info->AccountInfo->PlayFabId;
}

std::optional<std::string> Controller::DeviceId() {
  AuthComponent* primary = PrimaryAuthComponent();
  return primary ? primary->PlatformUserId() : std::nullopt;
}

AuthComponent* Controller::PrimaryAuthComponent() {
  // Relies on Initialize having placed the primary first; before that, or after Reset, the list is
  // empty and the result is null.
  return S().components.empty() ? nullptr : S().components.front().get();
}

void Controller::Reset() {
  S() = State{};
  // These five events share one type and fit in a single loop; the rest carry arguments and are
  // disconnected one by one. A new event has to be added here, or its listeners survive a reset.
  for (auto* event : {&StartedAuthenticateProcessAction, &EndedAuthenticateProcessAction,
                      &AuthenticateUnhandledErrorAction, &AccountStateUpdatedAction,
                      &PrimaryAuthenticationCompleteAction})
    event->DisconnectAll();
  RefreshedRemoteUserDataAction.DisconnectAll();
  MigratedToNewAccountAction.DisconnectAll();
  AccountNotFoundAction.DisconnectAll();
  AuthenticationCompleteAction.DisconnectAll();
  MultipleAccountsDetectedAction.DisconnectAll();
}

}  // namespace vorn::online_services

ENGINE_RUN_ON_LOAD(brimvale::StartupStep::AuthenticationController, "AuthenticationController", [] { vorn::online_services::AuthenticationController::Initialize(); })
ENGINE_STATIC_RESET("AuthenticationController", [] { vorn::online_services::AuthenticationController::Reset(); })
