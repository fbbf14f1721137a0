/*
 * Reads the tab-separated legacy save text into a map from tag to typed value and hands the values
 * out by type. Load reads the whole file and passes it to Parse, which checks the header, splits
 * the lines and sends each through the UTF-8 check, unescaping and value parsing. Helpers report a
 * bad line by throwing through Fail; Parse catches that per line and stores the message, so only a
 * missing header leaves Parse as an exception, which Load turns into an empty result.
 */
#include "platform/legacy_save_file.h"

#include <spdlog/spdlog.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/data_directory.h"

namespace platform {

namespace {

// Indexed by LegacyValue::index() in Read's error text, so the order must match the alternatives
// of the variant.
constexpr std::array<const char*, 5> kTypeNames{"string", "int", "float", "double", "bool"};

[[noreturn]] void Fail(std::size_t line, const std::string& problem) {
  throw LegacySaveFileError("line " + std::to_string(line) + ": " + problem);
}

// Decodes each sequence to its code point so that its range can be checked too. For C3 A9, the
// lead gives 3 and the next byte 0x29, so the point is (3 << 6) | 0x29 = 0xE9, which is accepted.
// C0 80 decodes to 0, below the smallest two-byte value 0x80, and is refused.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text is refused
    // and not read past.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond the last code point are not UTF-8.
    static constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Runs after the line has been split at its raw tabs, so a tab inside a tag or value has to arrive
// as backslash and t. An unknown escape fails the line instead of being kept as it stands.
std::string Unescape(std::string_view text, std::size_t line) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 == text.size()) Fail(line, "a backslash ends the field");
    switch (text[++i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      default: Fail(line, std::string("unknown escape \\") + text[i]);
    }
  }
  return out;
}

template <class N>
N ParseNumber(const std::string& text, std::size_t line, const char* typeName) {
  N value{};
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars ignores the locale and skips neither spaces nor a plus sign. The test of the end
  // pointer refuses trailing text such as "12abc", and a number out of range for N comes back as
  // an error.
  const auto [at, error] = std::from_chars(begin, end, value);
  if (text.empty() || error != std::errc() || at != end)
    Fail(line, "\"" + text + "\" is not " + (typeName[0] == 'i' ? "an " : "a ") + typeName);
  // from_chars also accepts "inf" and "nan" for floating-point types, so these need a test of
  // their own.
  if constexpr (std::is_floating_point_v<N>)
    if (!std::isfinite(value)) Fail(line, "\"" + text + "\" is not a finite " + typeName);
  return value;
}

// Type names are matched exactly and in lower case; only the bool values have a second,
// capitalised spelling.
LegacyValue ParseValue(const std::string& typeText, const std::string& text, std::size_t line) {
  if (typeText == "string") return text;
  if (typeText == "int") return ParseNumber<int>(text, line, "int");
  if (typeText == "float") return ParseNumber<float>(text, line, "float");
  if (typeText == "double") return ParseNumber<double>(text, line, "double");
  if (typeText == "bool") {
    if (text == "true" || text == "True") return true;
    if (text == "false" || text == "False") return false;
    Fail(line, "\"" + text + "\" is not a bool");
  }
  Fail(line, "unknown type \"" + typeText + "\"");
}

// The returned views point into the given text, which must outlive them. Empty lines in the middle
// are kept so that an index still gives the line number, while the empty rest after a final line
// end is dropped: "a\r\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (end == std::string_view::npos) {
      if (!line.empty()) lines.push_back(line);
      break;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::filesystem::path LegacySaveFile::DefaultPath() { return DataDirectory::Get() / DefaultRelativePath; }

bool LegacySaveFile::Exists(const std::filesystem::path& file) {
  std::error_code error;
  // The overload with an error code makes an unreadable path count as no file instead of throwing.
  return std::filesystem::is_regular_file(file, error);
}

std::optional<LegacySaveFile> LegacySaveFile::Load(const std::filesystem::path& file) {
  if (!Exists(file)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // A file that could not be opened leaves the stream failed without end of file. An empty file
  // passes here and is turned down by Parse for its missing header.
  if (!in.good() && !in.eof()) {
    spdlog::warn("Legacy save file {} could not be read and counts as absent", file.string());
    return std::nullopt;
  }
  try {
    LegacySaveFile loaded = Parse(buffer.str());
    for (const auto& skipped : loaded.Skipped())
      spdlog::warn("Legacy save file {}: {}; the line is passed over", file.string(), skipped);
    return loaded;
  } catch (const LegacySaveFileError& error) {
    spdlog::warn("Legacy save file {} is not in the expected form and counts as absent: {}", file.string(),
                 error.what());
    return std::nullopt;
  }
}

LegacySaveFile LegacySaveFile::Parse(std::string_view text) {
  // A UTF-8 byte order mark would otherwise make the header comparison fail.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const auto lines = SplitLines(text);
  if (lines.empty() || lines.front() != Header)
    throw LegacySaveFileError(std::string("line 1: the header \"") + Header + "\" is missing");
  LegacySaveFile file;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t lineNumber = i + 1;
    const std::string_view line = lines[i];
    try {
      if (!IsValidUtf8(line)) Fail(lineNumber, "the line is not UTF-8 text");
      const auto firstTab = line.find('\t');
      // Without a first tab the second counts as missing too, so the next test covers both cases
      // and also refuses a third tab.
      const auto secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
      if (secondTab == std::string_view::npos || line.find('\t', secondTab + 1) != std::string_view::npos)
        Fail(lineNumber, "expected tag, type and value separated by tabs");
      std::string tag = Unescape(line.substr(0, firstTab), lineNumber);
      if (tag.empty()) Fail(lineNumber, "the tag is empty");
      const std::string typeText(line.substr(firstTab + 1, secondTab - firstTab - 1));
      const std::string value = Unescape(line.substr(secondTab + 1), lineNumber);
      // The right side is evaluated before the map entry is made, so a value that fails to parse
      // adds no tag and leaves an earlier value of the same tag in place. When a tag is repeated,
      // the last readable line wins.
      file.values_[std::move(tag)] = ParseValue(typeText, value, lineNumber);
    } catch (const LegacySaveFileError& error) {
      file.skipped_.emplace_back(error.what());
    }
  }
  return file;
}

// Returns null for an unknown tag; otherwise the pointer leads into this object's map and must not
// outlive it.
const LegacyValue* LegacySaveFile::Find(const std::string& tag) const {
  const auto it = values_.find(tag);
  return it == values_.end() ? nullptr : &it->second;
}

// The inverse of Unescape: escaping the backslash itself keeps a literal backslash followed by n
// apart from a line end.
std::string LegacySaveFile::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

template <class T>
T LegacySaveFile::Read(const std::string& tag) const {
  const LegacyValue* value = Find(tag);
  if (!value) throw LegacySaveFileError("no tag \"" + tag + "\"");
  // An exact match comes first; only float and double go on to convert from other number types.
  // Read<int> on a stored 2.5 therefore throws instead of cutting it to 2, and a bool is never
  // taken as a number.
  if (const T* exact = std::get_if<T>(value)) return *exact;
  if constexpr (std::is_floating_point_v<T>) {
    if (const int* whole = std::get_if<int>(value)) return static_cast<T>(*whole);
    if (const float* single = std::get_if<float>(value)) return static_cast<T>(*single);
    if (const double* wide = std::get_if<double>(value)) return static_cast<T>(*wide);
  }
  throw LegacySaveFileError("the tag \"" + tag + "\" holds a " + kTypeNames[value->index()] + ", not a " +
                            kTypeNames[LegacyValue(T{}).index()]);
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here.
template std::string LegacySaveFile::Read<std::string>(const std::string&) const;
template int LegacySaveFile::Read<int>(const std::string&) const;
template float LegacySaveFile::Read<float>(const std::string&) const;
template double LegacySaveFile::Read<double>(const std::string&) const;
template bool LegacySaveFile::Read<bool>(const std::string&) const;

}  // namespace platform
