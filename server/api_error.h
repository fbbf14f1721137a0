#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace backend {

// The service's error names and numbers that callers rely on.
enum class ErrorCode {
  InvalidParams,
  AccountNotFound,
  AccountAlreadyLinked,
  LinkedAccountAlreadyClaimed,
  InvalidFacebookToken,
  NotAuthenticated,
  NotAuthorized,
  DataKeyTooLong,
  AccountDataTooLarge,
  InternalError,
};

struct ErrorDescription {
  std::string_view name;
  int number;
  int http_status;
};

ErrorDescription Describe(ErrorCode code);
// Reason word in the service's style ("BadRequest", "Unauthorized").
std::string_view HttpStatusName(int http_status);

// Thrown by a call to answer with an error; the handler turns it into the error shape.
struct ApiError {
  ErrorCode code;
  std::string message;
  nlohmann::json details = nullptr;
  int http_status = 0;  // 0: the code's own status

  int Status() const { return http_status ? http_status : Describe(code).http_status; }
  nlohmann::json ToJson() const;

  static ApiError BadRequest(std::string message, std::string_view field = {});
};

}  // namespace backend
