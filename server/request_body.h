#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// Typed reads of a call's JSON body; a missing required field or a wrong type is InvalidParams.
class RequestBody {
 public:
  explicit RequestBody(const nlohmann::json& body) : body_(body) {}
  // Parses the text and insists on a JSON object.
  static nlohmann::json Parse(const std::string& text);

  std::string RequiredString(const char* field) const;
  std::optional<std::string> OptionalString(const char* field) const;
  bool OptionalBool(const char* field, bool fallback) const;
  std::optional<std::int64_t> OptionalInteger(const char* field) const;
  std::vector<std::string> OptionalStringList(const char* field) const;
  // Null when absent.
  const nlohmann::json* OptionalObject(const char* field) const;
  RequestBody RequiredObject(const char* field) const;

 private:
  const nlohmann::json* Find(const char* field) const;

  const nlohmann::json& body_;
};

}  // namespace backend
