#pragma once

#include <nlohmann/json.hpp>

#include "platform/playfab_client_types.h"

// The service's JSON shapes. Readers throw nlohmann::json::exception on a wrong shape.
namespace platform::playfab {

nlohmann::json ToJson(const GetPlayerCombinedInfoRequestParams& params);
nlohmann::json ToJson(const UpdateUserDataRequest& request);

LoginResult ReadLoginResult(const nlohmann::json& data);
UserAccountInfo ReadUserAccountInfo(const nlohmann::json& json);
UserDataMap ReadUserDataMap(const nlohmann::json& json);
GetPlayerCombinedInfoResultPayload ReadCombinedInfoPayload(const nlohmann::json& json);
GetPlayerCombinedInfoResult ReadCombinedInfoResult(const nlohmann::json& data);
GetUserDataResult ReadGetUserDataResult(const nlohmann::json& data);
UpdateUserDataResult ReadUpdateUserDataResult(const nlohmann::json& data);
WriteEventResponse ReadWriteEventResponse(const nlohmann::json& data);
// An error answer, or nothing when the JSON is not one.
std::optional<PlayFabError> ReadError(const nlohmann::json& answer, long httpStatus);

}  // namespace platform::playfab
