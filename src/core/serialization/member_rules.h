#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core/serialization/json_number_format.h"

namespace vorn::serialization {

// What a member must hold to be usable, declared with the member after its field:
//   v("level", level, Between(0, 20));
//   v("trinketProgresses", trinketProgresses, Each(...));
//   v("Description", Description, Optional);
// Reading checks every rule; a value that breaks one fails the read like a value of the
// wrong type does, naming the member. Writing ignores the rules.
//
// A rule is any object callable with the member's value that returns why the value cannot
// be used, or nothing.
using RuleProblem = std::optional<std::string>;

// A member a data file may leave out; without it, a missing member of a data file is an error.
// (Save records always read a missing member as its default.)
struct OptionalMember {};
inline constexpr OptionalMember Optional{};

template <class T>
std::string DescribeNumber(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return FormatDouble(static_cast<double>(value));
  else
    return std::to_string(value);
}

// Inclusive; for numbers of any kind.
template <class N>
struct BetweenRule {
  N least;
  N most;
  template <class T>
  RuleProblem operator()(const T& value) const {
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(value)) return "must be a finite number";
    if (value >= static_cast<T>(least) && value <= static_cast<T>(most)) return std::nullopt;
    const std::string found = ", found " + DescribeNumber(value);
    if (most == std::numeric_limits<N>::max()) return "must be at least " + DescribeNumber(least) + found;
    return "must lie between " + DescribeNumber(least) + " and " + DescribeNumber(most) + found;
  }
};
template <class N>
BetweenRule<N> Between(N least, N most) {
  return {least, most};
}

// The rule applies to every element of an array, or every value of an object; the path
// of a failure names the element.
template <class R>
struct EachRule {
  R rule;
};
template <class R>
EachRule<R> Each(R rule) {
  return {std::move(rule)};
}

// A rule of the game's own: `holds(value)` is true for a usable value; `what` says what it
// must be ("a creature level of its element").
template <class P>
struct SatisfiesRule {
  P holds;
  const char* what;
  template <class T>
  RuleProblem operator()(const T& value) const {
    if (holds(value)) return std::nullopt;
    return std::string("must be ") + what;
  }
};
template <class P>
SatisfiesRule<P> Satisfies(P holds, const char* what) {
  return {std::move(holds), what};
}

template <class R>
struct IsEachRule : std::false_type {};
template <class R>
struct IsEachRule<EachRule<R>> : std::true_type {};

}  // namespace vorn::serialization
