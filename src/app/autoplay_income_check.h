#pragma once

#include <string>

namespace brimvale::app {

// The field's book-keeping under play: the income per second the currency manager holds must
// be the sum of the incomes of the creatures standing on the field.
class AutoplayIncomeCheck {
 public:
  struct Result {
    bool ok = true;
    double held = 0.0;    // ResourceManager::CurrentIncomePerSecond
    double summed = 0.0;  // the creatures on the nodes
    int creatures = 0;
    std::string Describe() const;
  };

  // Both are sums of powers of two times ten, so they agree exactly until they grow far past
  // what a double holds exactly; the tolerance covers that.
  static Result Check();
};

}  // namespace brimvale::app
