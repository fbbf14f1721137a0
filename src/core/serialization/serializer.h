/*
 * Converts records to compact JSON text and back, driven by the Fields template each record
 * supplies. JsonWriter and JsonReader both act as the visitor passed to Fields: the record calls
 * them once per declared member, and they recurse through containers and nested records by the
 * member's static type. Both keep a MemberPath in step with that recursion so that an error can
 * name the exact spot. Serializer is the entry point; it creates a new writer or reader for each
 * call, so no state carries over from one text to the next.
 */
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/serialization/enum_names.h"
#include "core/serialization/json_number_format.h"
#include "core/serialization/member_rules.h"
#include "core/serialization/serialization_error.h"

namespace vorn::serialization {

namespace detail {
// Stands in for a reader or writer when the Record concept tests whether a type has a usable
// Fields; the concept never executes the call.
struct FieldProbe {
  template <class T, class... Rules>
  void operator()(std::string_view, T&, const Rules&...) {}
};
}  // namespace detail

// A record declares its members once, in the order they are written, each with the rules
// its value must keep (member_rules.h):
//   template <class V> void Fields(V& v) { v("ID", ID); v("Level", Level, Between(0, 20)); }
// The same declaration drives writing, reading and comparing.
template <class T>
concept Record = std::is_class_v<T> && requires(T& t, detail::FieldProbe& probe) { t.Fields(probe); };

// These traits steer the if constexpr chains in JsonWriter::Write and JsonReader::Read. They match
// only the unqualified container types, which is what T is deduced as there.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
// The comparator and allocator are left open, so maps with a custom ordering are recognised too.
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

std::string ReadableTypeName(const std::type_info& type);
// A short picture of a JSON value for error messages: "abc" in quotes, long values cut.
std::string DescribeJson(const nlohmann::json& value);
std::string QuoteJsonString(std::string_view text);

// Member path of the value being read or written, for example Tamers[3].DragonLevels[1].
class MemberPath {
 public:
  // The dot is stored inside the segment, so Pop removes name and separator together and ToString
  // only has to concatenate. Pushing Tamers, index 3 and DragonLevels stores "Tamers", "[3]" and
  // ".DragonLevels".
  void PushMember(std::string_view name) {
    std::string segment;
    if (!segments_.empty()) segment += '.';
    segment += name;
    segments_.push_back(std::move(segment));
  }
  void PushIndex(std::size_t index) { segments_.push_back(Bracketed(std::to_string(index))); }
  // The quotes tell a map key from an array index: ["3"] against [3].
  void PushKey(std::string_view key) { segments_.push_back(Bracketed(QuoteJsonString(key))); }
  // Needs a matching earlier push. An exception skips the pops, so the path of a writer or reader
  // that has thrown still points at the failure.
  void Pop() { segments_.pop_back(); }
  std::string ToString() const {
    std::string out;
    for (const auto& s : segments_) out += s;
    return out;
  }

 private:
  static std::string Bracketed(const std::string& inner) {
    std::string segment;
    segment.reserve(inner.size() + 2);
    segment += '[';
    segment += inner;
    segment += ']';
    return segment;
  }
  std::vector<std::string> segments_;
};

template <class T>
concept EnumKey = NamedEnum<T>;

template <class E>
std::string EnumKindName() {
  // An EnumNames specialisation may add a typeName to be shown in messages; without one the C++
  // type name is used.
  if constexpr (requires { EnumNames<E>::typeName; })
    return std::string(EnumNames<E>::typeName);
  else
    return ReadableTypeName(typeid(E));
}

// Writes compact JSON text with the record conventions.
class JsonWriter {
 public:
  // Text is appended to the caller's string, which must outlive the writer and holds a partial
  // result if writing throws.
  JsonWriter(std::string& out, std::string context) : out_(out), context_(std::move(context)) {}

  template <class T, class... Rules>
  void operator()(std::string_view name, const T& value, const Rules&...) {
    // The comma goes before each member except the first of its record, so no trailing comma has
    // to be removed.
    if (!first_) out_ += ',';
    first_ = false;
    out_ += QuoteJsonString(name);
    out_ += ':';
    path_.PushMember(name);
    Write(value);
    path_.Pop();
  }

  template <class T>
  void Write(const T& value) {
    // The order of the branches matters: bool is also an integral type, so it must be caught
    // before the integer branch or it would be written as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
      out_ += value ? "true" : "false";
    } else if constexpr (NamedEnum<T>) {
      // EnumToString would turn an unnamed value into its number, and quoted as a text that could
      // not be read back by ReadEnum, so it is refused here.
      if (!IsDefined<T>(static_cast<long long>(value)))
        Fail("no " + EnumKindName<T>() + " has the value " + std::to_string(static_cast<long long>(value)));
      out_ += QuoteJsonString(EnumToString(value));
    } else if constexpr (std::is_integral_v<T>) {
      out_ += std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) Fail("cannot store the non-finite number " + std::to_string(value));
      if constexpr (std::is_same_v<T, float>)
        out_ += FormatFloat(value);
      else
        out_ += FormatDouble(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      out_ += QuoteJsonString(std::string_view(value));
    } else if constexpr (IsOptional<T>::value) {
      // An empty optional is written as null, which the reader turns back into an empty optional.
      if (value)
        Write(*value);
      else
        out_ += "null";
    } else if constexpr (IsVector<T>::value) {
      out_ += '[';
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) out_ += ',';
        path_.PushIndex(i);
        // The cast fixes the deduced type to the element type, which also covers
        // std::vector<bool>, whose elements are not separate bool objects.
        Write(static_cast<const typename T::value_type&>(value[i]));
        path_.Pop();
      }
      out_ += ']';
    } else if constexpr (IsMap<T>::value) {
      out_ += '{';
      bool firstEntry = true;
      // A map iterates in key order, so equal maps give equal text however they were filled;
      // SameText relies on this.
      for (const auto& [key, entry] : value) {
        if (!firstEntry) out_ += ',';
        firstEntry = false;
        const std::string keyText = KeyText(key);
        out_ += QuoteJsonString(keyText);
        out_ += ':';
        path_.PushKey(keyText);
        Write(entry);
        path_.Pop();
      }
      out_ += '}';
    } else if constexpr (Record<T>) {
      // Each record counts its own commas. Without the reset a nested record would start with
      // "{,"; without the restore, a nested record with no members would leave first_ true and the
      // next outer member would lose its comma.
      const bool outerFirst = first_;
      first_ = true;
      out_ += '{';
      // Fields only reads the members when given a writer.
      const_cast<T&>(value).Fields(*this);
      out_ += '}';
      first_ = outerFirst;
    } else {
      static_assert(sizeof(T) == 0, "no JSON form for this member type");
    }
  }

 private:
  template <class K>
  std::string KeyText(const K& key) {
    if constexpr (NamedEnum<K>) {
      // Runs before the key is pushed, so the path in this error names the map and not the entry.
      if (!IsDefined<K>(static_cast<long long>(key)))
        Fail("no " + EnumKindName<K>() + " has the value " + std::to_string(static_cast<long long>(key)));
      return EnumToString(key);
    } else {
      static_assert(std::is_convertible_v<const K&, std::string_view>, "map keys are texts or enumerations");
      return std::string(std::string_view(key));
    }
  }
  [[noreturn]] void Fail(const std::string& problem) { throw SerializationError(context_, path_.ToString(), problem); }

  std::string& out_;
  std::string context_;
  MemberPath path_;
  bool first_ = true;
};

// Whether a member missing from the text keeps its default (save records) or is an error
// unless declared Optional (the game-data files).
enum class MissingMembers { KeepDefaults, AreErrors };

// Maps a parsed JSON tree onto a record: members in any order, unknown ones ignored,
// missing ones as `missing` says; anything else that does not fit, or breaks a member's
// rules, is an error.
class JsonReader {
 public:
  explicit JsonReader(std::string context, MissingMembers missing = MissingMembers::KeepDefaults)
      : context_(std::move(context)), missing_(missing) {}

  // Called by a record's Fields, and only valid while Read has current_ set to that record's JSON
  // object.
  template <class T, class... Rules>
  void operator()(std::string_view name, T& field, const Rules&... rules) {
    const auto it = current_->find(name);
    if (it == current_->end()) {
      // With no rules the fold yields false, so a member declared without Optional counts as
      // required when missing members are errors.
      if (missing_ == MissingMembers::AreErrors && !(std::is_same_v<Rules, OptionalMember> || ...)) {
        path_.PushMember(name);
        throw SerializationError(context_, path_.ToString(), "the member is missing");
      }
      // The field keeps its present value, and its rules are not checked.
      return;
    }
    path_.PushMember(name);
    // The field is overwritten before its rules run, so a broken rule leaves the new value in
    // place when it throws. The rules then run from left to right, and the first one broken is
    // reported.
    Read(*it, field);
    (Check(rules, field), ...);
    path_.Pop();
  }

  template <class T>
  void Read(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) Fail("expected true or false", j);
      out = j.get<bool>();
    } else if constexpr (NamedEnum<T>) {
      out = ReadEnum<T>(j);
    } else if constexpr (std::is_integral_v<T>) {
      out = ReadInteger<T>(j);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) Fail("expected a number", j);
      const double value = j.get<double>();
      // Checked before the narrowing: 1e300 is a valid double but does not fit a float, and
      // converting it would be undefined.
      if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
        Fail("number out of range", j);
      out = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Null is accepted as an empty text, whereas null for a number, array or record is an error.
      if (j.is_null())
        out.clear();
      else if (j.is_string())
        out = j.get<std::string>();
      else
        Fail("expected a text", j);
    } else if constexpr (IsOptional<T>::value) {
      if (j.is_null()) {
        out.reset();
      } else {
        // Creates a default value first, so that Read has an object to fill.
        out.emplace();
        Read(j, *out);
      }
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) Fail("expected an array", j);
      // The array is built aside and moved in at the end, so it replaces the old elements instead
      // of merging with them, and a failing element leaves the old array untouched.
      T items(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        path_.PushIndex(i);
        // Reading goes through a local because an element of std::vector<bool> cannot be bound to
        // a bool reference.
        typename T::value_type item{};
        Read(j[i], item);
        items[i] = std::move(item);
        path_.Pop();
      }
      out = std::move(items);
    } else if constexpr (IsMap<T>::value) {
      if (!j.is_object()) Fail("expected an object", j);
      T entries;
      for (const auto& [keyText, value] : j.items()) {
        path_.PushKey(keyText);
        typename T::mapped_type entry{};
        Read(value, entry);
        // Two texts can mean the same enumeration key, for example a name and its number; the one
        // visited later then wins.
        entries[ReadKey<typename T::key_type>(keyText)] = std::move(entry);
        path_.Pop();
      }
      out = std::move(entries);
    } else if constexpr (Record<T>) {
      if (!j.is_object()) Fail("expected an object", j);
      // Fields looks members up through current_, so the outer object must be restored afterwards,
      // or the members following a nested record would be searched for inside it. Unlike arrays
      // and maps, the record is filled in place.
      const nlohmann::json* outer = current_;
      current_ = &j;
      out.Fields(*this);
      current_ = outer;
    } else {
      static_assert(sizeof(T) == 0, "no JSON form for this member type");
    }
  }

 private:
  // Unwraps the value until a plain rule can be called on it: an empty optional passes, and Each
  // descends into elements, so Each(Each(...)) handles nested arrays. The optional is unwrapped
  // before Each is considered, which lets Each apply to an optional array.
  template <class Rule, class T>
  void Check(const Rule& rule, const T& value) {
    if constexpr (std::is_same_v<Rule, OptionalMember>) {
      return;
    } else if constexpr (IsOptional<T>::value) {
      if (value) Check(rule, *value);
    } else if constexpr (IsEachRule<Rule>::value) {
      if constexpr (IsVector<T>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) {
          path_.PushIndex(i);
          Check(rule.rule, static_cast<const typename T::value_type&>(value[i]));
          path_.Pop();
        }
      } else {
        static_assert(IsMap<T>::value, "Each applies to arrays and objects");
        for (const auto& [key, entry] : value) {
          path_.PushKey(KeyName(key));
          Check(rule.rule, entry);
          path_.Pop();
        }
      }
    } else if (const RuleProblem problem = rule(value)) {
      throw SerializationError(context_, path_.ToString(), *problem);
    }
  }

  template <class K>
  static std::string KeyName(const K& key) {
    if constexpr (NamedEnum<K>)
      return std::string(EnumToString(key));
    else
      return std::string(key);
  }

  template <class T>
  T ReadInteger(const nlohmann::json& j) {
    using Limits = std::numeric_limits<T>;
    // Must come before the next test, because is_number_integer is also true for unsigned numbers
    // and a value above the signed 64-bit maximum would turn negative there. For an 8-bit unsigned
    // member, 255 passes and 256 fails.
    if (j.is_number_unsigned()) {
      const auto value = j.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(Limits::max())) Fail("number out of range", j);
      return static_cast<T>(value);
    }
    if (j.is_number_integer()) {
      const auto value = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (value < 0) Fail("number out of range", j);
        if (static_cast<std::uint64_t>(value) > static_cast<std::uint64_t>(Limits::max()))
          Fail("number out of range", j);
      } else {
        if (value < static_cast<std::int64_t>(Limits::min()) || value > static_cast<std::int64_t>(Limits::max()))
          Fail("number out of range", j);
      }
      return static_cast<T>(value);
    }
    if (j.is_number_float()) {
      // 3.0 is a whole number; 3.5 is not.
      const double value = j.get<double>();
      // Text such as 1e3 is parsed as floating point and gets through here as 1000.
      if (std::floor(value) != value) Fail("expected a whole number", j);
      if (value < static_cast<double>(Limits::min()) || value > static_cast<double>(Limits::max()))
        Fail("number out of range", j);
      return static_cast<T>(value);
    }
    Fail("expected a whole number", j);
  }

  template <class E>
  E ReadEnum(const nlohmann::json& j) {
    if (j.is_string()) {
      if (auto value = EnumFromName<E>(j.get_ref<const std::string&>())) return *value;
      Fail("unknown " + EnumKindName<E>() + " name", j);
    }
    if (j.is_number_integer() || j.is_number_unsigned()) {
      // Clamping keeps a huge unsigned number from turning negative in the cast; the clamped value
      // is still beyond the names, so EnumFromInt rejects it.
      const auto number = j.is_number_unsigned() ? static_cast<long long>(std::min<std::uint64_t>(
                                                       j.get<std::uint64_t>(), std::numeric_limits<long long>::max()))
                                                 : static_cast<long long>(j.get<std::int64_t>());
      if (auto value = EnumFromInt<E>(number)) return *value;
      Fail("no " + EnumKindName<E>() + " has this number", j);
    }
    Fail("expected a " + EnumKindName<E>() + " name or number", j);
  }

  template <class K>
  K ReadKey(const std::string& text) {
    if constexpr (NamedEnum<K>) {
      // JSON keys are texts, so a numeric key arrives as "1". Names are tried first, then the
      // number.
      if (auto value = EnumFromName<K>(text)) return *value;
      char* end = nullptr;
      const long long number = std::strtoll(text.c_str(), &end, 10);
      // The whole text must be consumed, so "1x" fails. An empty text is excluded because strtoll
      // would report it as 0, the first value. Overflow saturates and is then rejected by
      // EnumFromInt.
      if (!text.empty() && end && *end == '\0')
        if (auto value = EnumFromInt<K>(number)) return *value;
      Fail("unknown " + EnumKindName<K>() + " key", nlohmann::json(text));
    } else {
      static_assert(std::is_same_v<K, std::string>, "map keys are texts or enumerations");
      return text;
    }
  }

  // Being noreturn lets ReadInteger, ReadEnum and ReadKey end in a call to it without returning a
  // value.
  [[noreturn]] void Fail(const std::string& expected, const nlohmann::json& found) {
    throw SerializationError(context_, path_.ToString(), expected + ", found " + DescribeJson(found));
  }

  std::string context_;
  MissingMembers missing_;
  MemberPath path_;
  // Not owned; points into the tree passed to Read, which must stay alive during the read.
  const nlohmann::json* current_ = nullptr;
};

// Records to and from the compact JSON text of the save records and data files.
class Serializer {
 public:
  // Compact JSON, members in declaration order. Throws SerializationError for values that
  // JSON cannot hold (non-finite numbers, enumeration values without a name).
  template <class T>
  static std::string Serialize(const T& value, std::string_view context = {}) {
    std::string out;
    JsonWriter writer(out, ContextOr<T>(context));
    writer.Write(value);
    return out;
  }

  // `context` names the file or record kind in error messages; the record kind by default.
  template <class T>
  static T Deserialize(std::string_view json, std::string_view context = {},
                       MissingMembers missing = MissingMembers::KeepDefaults) {
    // T must be default-constructible; its member initialisers supply the values for missing
    // members.
    T value{};
    DeserializeInto(json, value, context, missing);
    return value;
  }

  // Fills an existing object; members missing from the text keep their current values.
  template <class T>
  static void DeserializeInto(std::string_view json, T& target, std::string_view context = {},
                              MissingMembers missing = MissingMembers::KeepDefaults) {
    const std::string where = ContextOr<T>(context);
    // Parsing finishes before the target is touched, so malformed text leaves it unchanged. A
    // misfit found later can leave earlier members already overwritten.
    const nlohmann::json tree = Parse(json, where);
    JsonReader reader(where, missing);
    reader.Read(tree, target);
  }

  template <class T>
  static T DeepCopy(const T& value) {
    // Carries over only what Fields declares, and doubles come back rounded to 15 significant
    // digits. It throws for values that Serialize refuses or that break a member's rules.
    return Deserialize<T>(Serialize(value));
  }

  // Equal when both write the same text, which is what matters for stored records.
  template <class T>
  static bool SameText(const T& first, const T& second) {
    // Members outside Fields do not count, nor do differences between doubles beyond the 15th
    // digit.
    return Serialize(first) == Serialize(second);
  }

  static nlohmann::json Parse(std::string_view json, const std::string& context);

 private:
  template <class T>
  static std::string ContextOr(std::string_view context) {
    return context.empty() ? ReadableTypeName(typeid(T)) : std::string(context);
  }
};

}  // namespace vorn::serialization
