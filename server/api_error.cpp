/*
 * Maps error codes to their names, numbers and HTTP statuses, and writes an ApiError as the JSON
 * body of an answer.
 */
#include "api_error.h"

namespace backend {

ErrorDescription Describe(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidParams: return {"InvalidParams", 1000, 400};
    case ErrorCode::AccountNotFound: return {"AccountNotFound", 1001, 400};
    case ErrorCode::AccountAlreadyLinked: return {"AccountAlreadyLinked", 1011, 400};
    case ErrorCode::LinkedAccountAlreadyClaimed: return {"LinkedAccountAlreadyClaimed", 1012, 400};
    case ErrorCode::InvalidFacebookToken: return {"InvalidFacebookToken", 1013, 400};
    case ErrorCode::NotAuthenticated: return {"NotAuthenticated", 1074, 401};
    case ErrorCode::NotAuthorized: return {"NotAuthorized", 1089, 403};
    // This backend's own, beside the service's codes.
    case ErrorCode::DataKeyTooLong: return {"DataKeyTooLong", 1400, 400};
    case ErrorCode::AccountDataTooLarge: return {"AccountDataTooLarge", 1401, 400};
    case ErrorCode::InternalError: return {"InternalServerError", 1110, 500};
  }
  // Reached only by a value outside the enum, which is then reported as an internal error.
  return {"InternalServerError", 1110, 500};
}

std::string_view HttpStatusName(int http_status) {
  switch (http_status) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "RequestEntityTooLarge";
    case 500: return "InternalServerError";
    // Unlisted statuses fall into two groups: 409 gives "BadRequest" and 503 gives
    // "InternalServerError".
    default: return http_status < 500 ? "BadRequest" : "InternalServerError";
  }
}

nlohmann::json ApiError::ToJson() const {
  const ErrorDescription description = Describe(code);
  // An http_status set on the error changes only the first two members: InvalidParams with 413
  // gives code 413 and "RequestEntityTooLarge", but keeps errorCode 1000.
  nlohmann::json out = {{"code", Status()},
                        {"status", HttpStatusName(Status())},
                        {"error", description.name},
                        {"errorCode", description.number},
                        {"errorMessage", message}};
  if (!details.is_null()) out["errorDetails"] = details;
  return out;
}

// Without a field, the message replaces the general text. With one, the general text stays and the
// message goes into the details as a list under the field's name: ("too long", "Key") gives
// {"Key": ["too long"]}.
ApiError ApiError::BadRequest(std::string message, std::string_view field) {
  ApiError error{ErrorCode::InvalidParams, "Invalid input parameters"};
  if (field.empty()) {
    error.message = std::move(message);
  } else {
    error.details = {{std::string(field), {std::move(message)}}};
  }
  return error;
}

}  // namespace backend
