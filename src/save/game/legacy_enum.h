#pragma once

#include <string>
#include <string_view>

#include "core/serialization/serializer.h"
#include "save/legacy_text.h"

namespace brimvale::save {

// An enumeration stored by its number in a legacy text; a number no value has throws, since
// the record could not be written with it.
template <vorn::serialization::NamedEnum E>
E LegacyEnum(std::string_view text) {
  const int number = vorn::save::LegacyText::ToInt(text);
  if (const auto value = vorn::serialization::EnumFromInt<E>(number)) return *value;
  throw vorn::save::LegacyParseError("'" + std::string(text) + "' is not a value of " +
                                     vorn::serialization::EnumKindName<E>());
}

}  // namespace brimvale::save
