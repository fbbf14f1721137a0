#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The one text form the earlier versions left behind, line by line:
//   BRIMVALE-SAVE 1
//   tag<TAB>type<TAB>value        type: string int float double bool
// with \\, \t and \n escaped in tags and values.
class LegacySaveFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using LegacyValue = std::variant<std::string, int, float, double, bool>;

class LegacySaveFile {
 public:
  static constexpr const char* Header = "BRIMVALE-SAVE 1";
  static constexpr const char* DefaultRelativePath = "Brimvale/saveData.txt";

  // <data dir>/Brimvale/saveData.txt
  static std::filesystem::path DefaultPath();

  static bool Exists(const std::filesystem::path& file);
  // Every tag of the file. A file that is missing or lacks the header counts as absent; a line
  // that does not read loses only its own tag. Both are logged with the file and line.
  static std::optional<LegacySaveFile> Load(const std::filesystem::path& file);
  // Line by line: CRLF and a missing last line end are accepted; a line that does not fit is
  // passed over and listed in Skipped(). Throws LegacySaveFileError only for a missing header.
  static LegacySaveFile Parse(std::string_view text);

  bool HasTag(const std::string& tag) const { return values_.contains(tag); }
  const LegacyValue* Find(const std::string& tag) const;
  std::size_t Count() const { return values_.size(); }
  const std::map<std::string, LegacyValue>& Values() const { return values_; }

  // The tag's value as T (std::string, int, float, double or bool). A float or double
  // accepts any number; anything else of another type throws LegacySaveFileError.
  template <class T>
  T Read(const std::string& tag) const;

  static std::string Escape(std::string_view text);

  // "line 4: expected tag, type and value separated by tabs", one per line passed over.
  const std::vector<std::string>& Skipped() const { return skipped_; }

 private:
  std::map<std::string, LegacyValue> values_;
  std::vector<std::string> skipped_;
};

}  // namespace platform
