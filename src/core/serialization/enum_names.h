#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vorn::serialization {

// Specialise for an enumeration whose values run 0, 1, ... N-1:
//   template <> struct EnumNames<Colour> { static constexpr std::array<std::string_view, 2> names{"Red", "Blue"}; };
// The serializer then writes the name and reads the name or the number.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::names.size() } -> std::convertible_to<std::size_t>;
};

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumNames<E>::names.size();
}

template <NamedEnum E>
constexpr bool IsDefined(long long value) {
  return value >= 0 && static_cast<std::size_t>(value) < EnumCount<E>();
}

// The name of a value, or its number when it has none.
template <NamedEnum E>
std::string EnumToString(E value) {
  const auto index = static_cast<long long>(value);
  if (IsDefined<E>(index)) return std::string(EnumNames<E>::names[static_cast<std::size_t>(index)]);
  return std::to_string(index);
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromInt(long long value) {
  if (!IsDefined<E>(value)) return std::nullopt;
  return static_cast<E>(value);
}

// Every value in declaration order, for loops over all elements, modifiers, ...
template <NamedEnum E>
constexpr std::array<E, EnumNames<E>::names.size()> EnumValues() {
  std::array<E, EnumNames<E>::names.size()> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
  return values;
}

}  // namespace vorn::serialization
