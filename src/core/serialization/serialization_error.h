#pragma once

#include <stdexcept>
#include <string>

namespace vorn::serialization {

// A text that cannot be read as the record it should hold. The message names where
// (file or record kind), which member (for example Tamers[3].DragonLevels[1]) and what was found.
class SerializationError : public std::runtime_error {
 public:
  SerializationError(std::string context, std::string path, std::string problem)
      : std::runtime_error(Compose(context, path, problem)),
        context_(std::move(context)),
        path_(std::move(path)),
        problem_(std::move(problem)) {}

  const std::string& context() const { return context_; }
  const std::string& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string Compose(const std::string& context, const std::string& path, const std::string& problem) {
    std::string text = context;
    if (!path.empty()) text += (text.empty() ? "" : ": ") + path;
    if (!problem.empty()) text += (text.empty() ? "" : ": ") + problem;
    return text;
  }

  std::string context_;
  std::string path_;
  std::string problem_;
};

}  // namespace vorn::serialization
