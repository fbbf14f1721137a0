/*
 * Parses and prints JSON in two tiers. Parse first runs QuickParser; if that returns false at any
 * point, its half-built value is dropped and the library parses the same text from the start, so
 * giving up costs time but not correctness. AppendTo walks a value recursively and decides for
 * each key, string or number whether to write the bytes itself or call the library's dump. Reading
 * and writing share PlainPrefixLength as the test for plain text, so a change there affects both.
 */
#include "json_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace backend {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Nonzero exactly when some byte of the word is zero. Subtracting one turns 0x00 into 0xff, and
// ~word drops bytes whose high bit was set before. A borrow can also mark the byte above a zero
// one, so the result tells whether there is one, not where.
constexpr std::uint64_t HasZeroByte(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// Printable ASCII other than the quote and the backslash: written and read as it stands.
constexpr bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; }

// Eight bytes at a time, since the values run to kilobytes.
std::size_t PlainPrefixLength(const char* text, std::size_t size) {
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;
    // Copied because text may start at any address, and a direct 64-bit read would need alignment.
    std::memcpy(&word, text + at, sizeof word);
    // A term is nonzero if any of the eight bytes is, in turn, non-ASCII, 0x7f, below 0x20, a
    // quote or a backslash. XOR with a repeated byte turns each match into zero for HasZeroByte.
    const std::uint64_t special = (word & kHighBits) | HasZeroByte(word ^ (kOnes * 0x7f)) |
                                  ((word - kOnes * 0x20) & ~word & kHighBits) | HasZeroByte(word ^ (kOnes * '"')) |
                                  HasZeroByte(word ^ (kOnes * '\\'));
    // The single-byte loop below finds the exact spot. It also handles a tail shorter than eight:
    // eleven plain bytes take one word and three single steps.
    if (special) break;
  }
  while (at < size && IsPlain(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

bool IsPlainText(std::string_view text) { return PlainPrefixLength(text.data(), text.size()) == text.size(); }

// Accepts only the plain subset and gives up on anything else; it never has to judge the rest.
class QuickParser {
 public:
  explicit QuickParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Document(nlohmann::json& out) {
    if (!Value(out, 0)) return false;
    SkipWhitespace();
    // Anything but whitespace after the value, as in "{} x", fails here and leaves the verdict to
    // the library.
    return at_ == end_;
  }

 private:
  // Deeper documents go to the library, whose parser does not recurse.
  static constexpr int kMaxDepth = 64;

  void SkipWhitespace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Value(nlohmann::json& out, int depth) {
    SkipWhitespace();
    if (at_ == end_) return false;
    switch (*at_) {
      // The outermost value has depth 0, so 64 nested brackets are taken and the 65th makes the
      // whole parse give up. This bounds the recursion through Object and Array.
      case '{': return depth < kMaxDepth && Object(out, depth + 1);
      case '[': return depth < kMaxDepth && Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return Literal("true", true, out);
      case 'f': return Literal("false", false, out);
      case 'n': return Literal("null", nullptr, out);
      default: return Integer(out);
    }
  }

  // Skips whitespace, then takes `c` if it comes next.
  bool Consume(char c) {
    SkipWhitespace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool Object(nlohmann::json& out, int depth) {
    ++at_;
    out = nlohmann::json::object();
    if (Consume('}')) return true;
    for (;;) {
      SkipWhitespace();
      std::string key;
      if (!String(key) || !Consume(':')) return false;
      // A repeated key keeps its last value, as the library does.
      if (!Value(out[key], depth)) return false;
      if (Consume('}')) return true;
      if (!Consume(',')) return false;
    }
  }

  bool Array(nlohmann::json& out, int depth) {
    ++at_;
    out = nlohmann::json::array();
    if (Consume(']')) return true;
    for (;;) {
      nlohmann::json item;
      if (!Value(item, depth)) return false;
      out.push_back(std::move(item));
      if (Consume(']')) return true;
      if (!Consume(',')) return false;
    }
  }

  bool String(std::string& out) {
    if (at_ == end_ || *at_ != '"') return false;
    ++at_;
    const std::size_t length = PlainPrefixLength(at_, static_cast<std::size_t>(end_ - at_));
    // The end test comes first, since at_[length] would otherwise read past the text of an
    // unterminated string.
    if (at_ + length == end_ || at_[length] != '"') return false;  // an escape, a control byte or UTF-8
    out.assign(at_, length);
    at_ += length + 1;
    return true;
  }

  template <typename T>
  bool Literal(std::string_view word, T value, nlohmann::json& out) {
    // The size is compared before the view is built, so a cut-off "tru" is not read beyond its
    // end.
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    out = value;
    return true;
  }

  // Up to 18 digits, so that no value can overflow; fractions and exponents go to the library.
  bool Integer(nlohmann::json& out) {
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    const char* digits = at_;
    std::uint64_t value = 0;
    while (at_ != end_ && *at_ >= '0' && *at_ <= '9' && at_ - digits < 19) value = value * 10 + (*at_++ - '0');
    const std::ptrdiff_t count = at_ - digits;
    // The loop stops after 19 digits, which still fit in 64 unsigned bits, so a count of 19 means
    // the number is too long for this path. A lone "-" has count 0, and "007" fails for its
    // leading zero, while "0" passes.
    if (count == 0 || count > 18 || (count > 1 && *digits == '0')) return false;
    if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E' || (*at_ >= '0' && *at_ <= '9'))) return false;
    // The library keeps unsigned and signed numbers apart: without a minus sign a number is unsigned.
    if (negative) {
      // 18 digits also fit a signed 64-bit integer, so neither the cast nor the negation can
      // overflow.
      out = -static_cast<std::int64_t>(value);
    } else {
      out = value;
    }
    return true;
  }

  const char* at_;
  const char* end_;
};

void AppendDumpedByLibrary(std::string& out, const nlohmann::json& value) {
  out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendQuoted(std::string& out, const std::string& plain_text) {
  out.push_back('"');
  out += plain_text;
  out.push_back('"');
}

template <typename Number>
void AppendInteger(std::string& out, Number number) {
  // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, result.ptr);
}

}  // namespace

nlohmann::json JsonText::Parse(std::string_view text) {
  nlohmann::json quick;
  if (QuickParser(text).Document(quick)) return quick;
  return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

std::string JsonText::Dump(const nlohmann::json& value) {
  std::string out;
  AppendTo(out, value);
  return out;
}

void JsonText::AppendTo(std::string& out, const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [key, member] : value.items()) {
        if (!first) out.push_back(',');
        first = false;
        if (IsPlainText(key)) {
          AppendQuoted(out, key);
        } else {
          // Wrapping the key in a JSON string makes the library add the quotes and escapes.
          AppendDumpedByLibrary(out, nlohmann::json(key));
        }
        out.push_back(':');
        AppendTo(out, member);
      }
      out.push_back('}');
      return;
    }
    case Type::array: {
      out.push_back('[');
      bool first = true;
      for (const nlohmann::json& item : value) {
        if (!first) out.push_back(',');
        first = false;
        AppendTo(out, item);
      }
      out.push_back(']');
      return;
    }
    case Type::string: {
      const auto& text = value.get_ref<const std::string&>();
      if (IsPlainText(text)) {
        AppendQuoted(out, text);
      } else {
        AppendDumpedByLibrary(out, value);
      }
      return;
    }
    case Type::number_integer: AppendInteger(out, value.get<std::int64_t>()); return;
    case Type::number_unsigned: AppendInteger(out, value.get<std::uint64_t>()); return;
    default: AppendDumpedByLibrary(out, value); return;  // floats, literals, binary
  }
}

}  // namespace backend
