#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace backend {

// Reading and writing of bodies and answers. They carry save records of a few KB each, which the
// library walks a byte at a time (validating UTF-8 as it goes). Plain documents (strings of
// printable ASCII without escapes, integers, literals) take a quick path here; everything else is
// handed to the library, so that the result is always exactly the library's.
class JsonText {
 public:
  // A discarded value when the text is not JSON.
  static nlohmann::json Parse(std::string_view text);
  // Compact, with invalid UTF-8 replaced.
  static std::string Dump(const nlohmann::json& value);
  static void AppendTo(std::string& out, const nlohmann::json& value);
};

}  // namespace backend
