/*
 * Turns save-record operations into user-data requests and passes the replies on to the caller's
 * callbacks. Each operation checks sign-in before sending. Both deletions go through
 * SaveSerializedData as entries without a value, and the bulk one is split into chunks whose
 * replies are counted together.
 */
#include "save/save_controller_remote_playfab.h"

#include <spdlog/spdlog.h>

#include <memory>

#include "engine/implementation_registry.h"
#include "online/authentication_controller.h"
#include "online/playfab_helper.h"
#include "online/playfab_service.h"

namespace vorn::save {

namespace {

using online_services::AuthenticationController;
using platform::playfab::PlayFabError;

// The program's own error for a request that was never sent.
PlayFabError EmptyError() { return PlayFabError{}; }

// Without keys the request names none, which is how LoadAllSerializedData asks for the whole set;
// LoadSerializedEntry passes a list of one.
platform::playfab::GetUserDataRequest UserDataRequest(std::optional<std::vector<std::string>> keys) {
  platform::playfab::GetUserDataRequest request;
  request.PlayFabId = AuthenticationController::PlayerId().value_or("");
  request.Keys = std::move(keys);
  return request;
}

}  // namespace

void SaveControllerRemotePlayfab::LoadSerializedEntry(const std::string& dataKey, OnEntry onFound, OnFail onFail) {
  if (!AuthenticationController::IsAuthenticated()) {
    if (onFail) onFail();
    return;
  }
  online_services::PlayFabService::Client().GetUserData(
      UserDataRequest(std::vector<std::string>{dataKey}),
      [dataKey, onFound = std::move(onFound)](const platform::playfab::GetUserDataResult& result) {
        const auto it = result.Data.find(dataKey);
        // A reply that lacks the key is not an error: the request succeeded, so onFail stays
        // silent too.
        if (it != result.Data.end() && onFound) onFound(it->second.Value);
      },
      [onFail = std::move(onFail)](const PlayFabError&) {
        if (onFail) onFail();
      });
}

void SaveControllerRemotePlayfab::LoadAllSerializedData(OnSerializedData onComplete, OnFail onFail) {
  // Takes a copy of onFail because it serves two paths, the signed-out return just below and the
  // failed request.
  auto fail = [onFail](const PlayFabError& error) {
    spdlog::error("Failed to get user data: {}", error.GenerateErrorReport());
    if (onFail) onFail();
  };
  if (!AuthenticationController::IsAuthenticated()) {
    fail(EmptyError());
    return;
  }
  online_services::PlayFabService::Client().GetUserData(
      UserDataRequest(std::nullopt),
      [onComplete = std::move(onComplete)](const platform::playfab::GetUserDataResult& result) {
        if (onComplete)
          onComplete(playfab::helper::PlayFabHelper::ConvertPlayFabUserDataToSerializedData(result.Data));
      },
      std::move(fail));
}

void SaveControllerRemotePlayfab::SaveSerializedData(const RemoteUserSerializedData& userData, OnComplete onComplete,
                                                     OnFailMessage onFail) {
  if (!AuthenticationController::IsAuthenticated()) {
    if (onFail) onFail(EmptyError().ErrorMessage);
    return;
  }
  platform::playfab::UpdateUserDataRequest request;
  // Entries without a value are passed on unchanged, since they are what the deletions rely on.
  // The number of entries is not checked against UploadEntryLimit here, so a caller with more must
  // split them first, as DeleteAllData does.
  request.Data = userData.DataEntries;
  online_services::PlayFabService::Client().UpdateUserData(
      request,
      [onComplete = std::move(onComplete)](const platform::playfab::UpdateUserDataResult&) {
        if (onComplete) onComplete();
      },
      [onFail = std::move(onFail)](const PlayFabError& error) {
        if (onFail) onFail(error.ErrorMessage);
      });
}

void SaveControllerRemotePlayfab::DeleteData(const std::string& dataKey, OnComplete onComplete, OnFail onFail) {
  // The message is logged here because the caller's OnFail has no parameter to carry it.
  SaveSerializedData(
      RemoteUserSerializedData(RemoteUserSerializedData::Entries{{dataKey, std::nullopt}}), std::move(onComplete),
      [dataKey, onFail = std::move(onFail)](const std::string& message) {
        spdlog::error("Delete remote data entry: '{}' failed. Reason: {}", dataKey, message);
        if (onFail) onFail();
      });
}

void SaveControllerRemotePlayfab::DeleteAllData(const std::vector<std::string>& allDataKeys, OnComplete onComplete,
                                                OnFail onFail) {
  auto fail = [onFail](const std::string& message) {
    spdlog::error("Delete all remote data failed. Reason: {}", message);
    if (onFail) onFail();
  };
  // Signed out, nothing is sent, and the caller hears of it once rather than once per chunk.
  if (!AuthenticationController::IsAuthenticated()) {
    fail(EmptyError().ErrorMessage);
    return;
  }
  // With no keys there would be no chunk, hence no reply to trigger onComplete, so it is called
  // directly.
  if (allDataKeys.empty()) {
    if (onComplete) onComplete();
    return;
  }
  // A chunk is opened only when a key needs it. With a limit of 10, 23 keys give chunks of 10, 10
  // and 3. With 20 keys, index moves to 2 after the second chunk fills, but no empty third one is
  // added.
  std::vector<RemoteUserSerializedData::Entries> chunks;
  std::size_t index = 0;
  for (const auto& key : allDataKeys) {
    if (index == chunks.size()) chunks.emplace_back();
    chunks[index][key] = std::nullopt;
    // Counts the entries held rather than the keys read: a key repeated within a chunk overwrites
    // itself and takes no extra room.
    if (chunks[index].size() == static_cast<std::size_t>(UploadEntryLimit())) ++index;
  }
  struct Progress {
    std::size_t finished = 0;
    bool failed = false;
  };
  // Shared by the callbacks of all chunks, which may run after this method has returned.
  auto progress = std::make_shared<Progress>();
  // Fixed before the first send, so a reply that arrives while later chunks are still going out is
  // not taken for the last one.
  const std::size_t total = chunks.size();
  for (auto& chunk : chunks) {
    SaveSerializedData(
        RemoteUserSerializedData(std::move(chunk)),
        [progress, total, onComplete] {
          // Only successes are counted. Of three chunks, the third success brings finished to 3
          // and completes; if one fails, finished stops at 2 and onComplete is never called.
          if (++progress->finished == total && !progress->failed && onComplete) onComplete();
        },
        [progress, fail](const std::string& message) {
          progress->failed = true;
          fail(message);
        });
  }
}

REGISTER_IMPLEMENTATION(SaveControllerRemote, SaveControllerRemotePlayfab)

}  // namespace vorn::save
