#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorn::online_services {

// Display label -> text summarising an account's progress, in the order the lines were added.
class ReadableAccountInfo {
 public:
  using Entry = std::pair<std::string, std::string>;

  // A label added again keeps its place and takes the new text.
  void Set(const std::string& label, std::string text) {
    for (auto& [existing, value] : entries_)
      if (existing == label) {
        value = std::move(text);
        return;
      }
    entries_.emplace_back(label, std::move(text));
  }
  std::optional<std::string> Get(const std::string& label) const {
    for (const auto& [existing, value] : entries_)
      if (existing == label) return value;
    return std::nullopt;
  }
  bool Contains(const std::string& label) const { return Get(label).has_value(); }
  std::size_t Count() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace vorn::online_services
