/*
 * Turns a call's text into a JSON object and reads typed fields from it. The optional readers look
 * a field up through Find, then check its type and throw a BadRequest naming the field if it is
 * wrong. The required readers build on the optional ones and add the check for absence.
 */
#include "request_body.h"

#include "api_error.h"
#include "json_text.h"

namespace backend {

nlohmann::json RequestBody::Parse(const std::string& text) {
  nlohmann::json parsed = JsonText::Parse(text);
  // Tested before the object check, because a discarded value is not an object either and would
  // get the wrong message.
  if (parsed.is_discarded()) throw ApiError::BadRequest("The request body is not valid JSON");
  if (!parsed.is_object()) throw ApiError::BadRequest("The request body must be a JSON object");
  return parsed;
}

// An explicit null counts as absent. The pointer leads into the parsed body, so it must not
// outlive it.
const nlohmann::json* RequestBody::Find(const char* field) const {
  const auto it = body_.find(field);
  if (it == body_.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string RequestBody::RequiredString(const char* field) const {
  auto value = OptionalString(field);
  // An empty string is refused just like a missing one.
  if (!value || value->empty()) throw ApiError::BadRequest(std::string(field) + " is required", field);
  return *value;
}

std::optional<std::string> RequestBody::OptionalString(const char* field) const {
  const nlohmann::json* value = Find(field);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw ApiError::BadRequest(std::string(field) + " must be a string", field);
  return value->get<std::string>();
}

bool RequestBody::OptionalBool(const char* field, bool fallback) const {
  const nlohmann::json* value = Find(field);
  if (!value) return fallback;
  if (!value->is_boolean()) throw ApiError::BadRequest(std::string(field) + " must be true or false", field);
  return value->get<bool>();
}

std::optional<std::int64_t> RequestBody::OptionalInteger(const char* field) const {
  const nlohmann::json* value = Find(field);
  if (!value) return std::nullopt;
  // A number written as 5.0 parses as floating point and is refused; 5 passes.
  if (!value->is_number_integer()) throw ApiError::BadRequest(std::string(field) + " must be an integer", field);
  return value->get<std::int64_t>();
}

// An absent field and an empty list both give an empty vector.
std::vector<std::string> RequestBody::OptionalStringList(const char* field) const {
  const nlohmann::json* value = Find(field);
  std::vector<std::string> out;
  if (!value) return out;
  if (!value->is_array()) throw ApiError::BadRequest(std::string(field) + " must be a list of strings", field);
  for (const auto& item : *value) {
    if (!item.is_string()) throw ApiError::BadRequest(std::string(field) + " must be a list of strings", field);
    out.push_back(item.get<std::string>());
  }
  return out;
}

const nlohmann::json* RequestBody::OptionalObject(const char* field) const {
  const nlohmann::json* value = Find(field);
  if (value && !value->is_object()) throw ApiError::BadRequest(std::string(field) + " must be an object", field);
  return value;
}

RequestBody RequestBody::RequiredObject(const char* field) const {
  const nlohmann::json* value = OptionalObject(field);
  if (!value) throw ApiError::BadRequest(std::string(field) + " is required", field);
  // The new body refers to part of the same JSON, which must stay alive while it is used.
  return RequestBody(*value);
}

}  // namespace backend
