/*
 * Holds the parts of the serializer that need no templates: type names and JSON excerpts for error
 * messages, string quoting, and the parse step. Parse turns the JSON library's exceptions into
 * SerializationError, so malformed text and a misfitting member reach the caller as the same type.
 */
#include "core/serialization/serializer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vorn::serialization {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  // Messages name the record kind, not where it lives.
  if (const auto colons = name.rfind("::"); colons != std::string::npos && name.find('<') == std::string::npos)
    name = name.substr(colons + 2);
  return name;
}

std::string QuoteJsonString(std::string_view text) {
  // With the replace handler, invalid UTF-8 becomes the replacement character; the default handler
  // would throw.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DescribeJson(const nlohmann::json& value) {
  constexpr std::size_t kMaxShown = 60;
  if (value.is_object()) return value.empty() ? "an empty object" : "an object";
  if (value.is_array()) return value.empty() ? "an empty array" : "an array";
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The limit counts bytes of the dumped text, including the quotes around a string.
  if (text.size() > kMaxShown) text = text.substr(0, kMaxShown) + "...";
  return text;
}

nlohmann::json Serializer::Parse(std::string_view json, const std::string& context) {
  try {
    return nlohmann::json::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& error) {
    std::string detail = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
    if (const auto close = detail.find("] "); detail.starts_with("[json.exception") && close != std::string::npos)
      detail = detail.substr(close + 2);
    // The path is empty because no member has been reached yet.
    throw SerializationError(context, "", "invalid JSON: " + detail);
  }
}

}  // namespace vorn::serialization
