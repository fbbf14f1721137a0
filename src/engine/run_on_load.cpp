/*
 * Collects callbacks in two process-wide lists, initialisers and resets, and runs them in a fixed
 * order. Registration may come from static initialisers in any file order, so each list is sorted
 * when used.
 */
#include "engine/run_on_load.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Initialiser {
  int order;
  std::string name;
  std::function<void()> run;
};
std::vector<Initialiser>& Initialisers() {
  static std::vector<Initialiser> list;
  return list;
}
std::vector<Initialiser>& Resets() {
  static std::vector<Initialiser> list;
  return list;
}
void SortByOrder(std::vector<Initialiser>& list) {
  // Names break ties, so (20, a), (10, b), (10, a) run as (10, a), (10, b), (20, a).
  std::stable_sort(list.begin(), list.end(), [](const Initialiser& a, const Initialiser& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
}
}  // namespace

bool RunOnLoad::Register(int order, std::string name, std::function<void()> initialise) {
  // A callback must not register into its own list while that runs: push_back may move the
  // elements.
  Initialisers().push_back({order, std::move(name), std::move(initialise)});
  return true;
}

bool RunOnLoad::RegisterStaticReset(std::string name, std::function<void()> reset) {
  // Resets share order 0, so they run by name.
  Resets().push_back({0, std::move(name), std::move(reset)});
  return true;
}

void RunOnLoad::ResetStatics() {
  SortByOrder(Resets());
  for (auto& r : Resets()) r.run();
}

void RunOnLoad::RunAll() {
  SortByOrder(Initialisers());
  for (auto& i : Initialisers()) i.run();
}

std::vector<std::string> RunOnLoad::Names() {
  SortByOrder(Initialisers());
  std::vector<std::string> names;
  for (auto& i : Initialisers()) names.push_back(i.name);
  return names;
}

}  // namespace engine
