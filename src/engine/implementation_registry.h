/*
 * Keeps one sorted list of named factories for each base class and builds the registered
 * implementations from it on demand. REGISTER_IMPLEMENTATION adds an entry while static objects
 * are initialised, ScopedImplementation adds one for a scope and removes it again, and CreateAll
 * calls the factories in order.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Every concrete class of a kind, found without its users listing it: each implementation
// registers itself next to its definition with REGISTER_IMPLEMENTATION.
template <class Base>
class ImplementationRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>()>;
  struct Entry {
    std::string name;
    Factory create;
  };

  // Inserts at the sorted place, so Beta lands between Alpha and Gamma. Equal names are both kept,
  // the newer one first. The insertion may reallocate, so references into All() do not outlive it.
  // The result is there to give a static variable an initialiser.
  static bool Add(std::string name, Factory create) {
    auto& entries = Entries();
    auto at = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const Entry& e, const std::string& n) { return e.name < n; });
    entries.insert(at, Entry{std::move(name), std::move(create)});
    return true;
  }
  static bool Remove(const std::string& name) {
    return std::erase_if(Entries(), [&](const Entry& e) { return e.name == name; }) > 0;
  }
  // Entries in name order, so discovery does not depend on link order.
  static const std::vector<Entry>& All() { return Entries(); }
  static std::vector<std::unique_ptr<Base>> CreateAll() {
    std::vector<std::unique_ptr<Base>> out;
    for (const auto& e : Entries()) out.push_back(e.create());
    return out;
  }
  static std::size_t Count() { return Entries().size(); }

 private:
  // A static inside the function is built on first use, so registrations from other source files
  // find it ready whatever order they are initialised in.
  static std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
  }
};

// Registers a test's own implementation for the life of a scope.
template <class Base, class Impl>
class ScopedImplementation {
 public:
  explicit ScopedImplementation(std::string name) : name_(std::move(name)) {
    ImplementationRegistry<Base>::Add(name_, [] { return std::unique_ptr<Base>(std::make_unique<Impl>()); });
  }
  // Removes by name, which takes out all entries of that name, so it should differ from the
  // registered ones.
  ~ScopedImplementation() { ImplementationRegistry<Base>::Remove(name_); }
  ScopedImplementation(const ScopedImplementation&) = delete;
  ScopedImplementation& operator=(const ScopedImplementation&) = delete;

 private:
  std::string name_;
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
// The extra step expands __LINE__ before pasting; pasting directly would give the literal text
// __LINE__ instead of the number.
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define REGISTER_IMPLEMENTATION(Base, Impl)                                                          \
  namespace {                                                                                        \
  [[maybe_unused]] const bool ENGINE_CONCAT(registered_implementation_, __LINE__) =                  \
      ::engine::ImplementationRegistry<Base>::Add(#Impl, [] {                                        \
        return std::unique_ptr<Base>(std::make_unique<Impl>());                                      \
      });                                                                                            \
  }
