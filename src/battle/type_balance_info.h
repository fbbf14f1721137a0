#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "core/shared_types.h"

namespace brimvale {

// One element and the elements whose attacks it is weak to.
struct TypeBalance {
  ElementType Element = ElementType::Grass;
  std::vector<ElementType> Weaknesses;

  template <class V>
  void Fields(V& v) {
    v("Element", Element);
    v("Weaknesses", Weaknesses);
  }
};

// The element balance of special attacks, from assets/config/type_balance.json.
class TypeBalanceInfo {
 public:
  static constexpr std::string_view kConfigName = "type_balance";

  std::vector<TypeBalance> typeWeaknesses;

  template <class V>
  void Fields(V& v) {
    v("typeWeaknesses", typeWeaknesses);
  }

  // Throws naming the file and the entry when an element is listed twice or the file is broken.
  static TypeBalanceInfo Parse(std::string_view json, std::string_view context);
  // The shipped balance, read and checked once.
  static const TypeBalanceInfo& Shared();

  const std::vector<ElementType>& GetWeaknesses(ElementType et) const;
  // True when `attackingType` is one of the defender's weaknesses.
  bool CheckWeakness(ElementType defendingType, ElementType attackingType) const;

 private:
  void BuildDictionary(std::string_view context);
  std::map<ElementType, std::vector<ElementType>> weaknessDictionary;
};

// What a special attack's element does against a defender: the word shown and the factor.
struct Effectiveness {
  const char* word;
  float multiplier;
};
Effectiveness EffectivenessOf(const TypeBalanceInfo& balance, ElementType defender, ElementType attacker);

}  // namespace brimvale
