/*
 * Gets a name from the prompt if one is set, otherwise from the configured value, and passes it to
 * the caller through the main thread's queue. Both paths share one delivery step, so the answer
 * never runs inside Ask itself.
 */
#include "platform/stand_in_sign_in.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"

namespace platform {

void StandInSignIn::Ask(const std::string& configuredName, Answer answer) {
  std::weak_ptr<bool> alive = alive_;
  auto deliver = [alive, answer = std::move(answer)](std::optional<std::string> name) {
    std::weak_ptr<bool> stillAlive = alive;
    engine::Engine::Current().mainThreadQueue()->Post([stillAlive, answer, name = std::move(name)] {
      // Checked when the queued task runs: if the object has gone by then, the answer is dropped.
      if (stillAlive.lock() && answer) answer(name);
    });
  };
  if (prompt_) {
    prompt_([deliver](std::optional<std::string> name) {
      if (name && name->empty()) name.reset();
      deliver(std::move(name));
    });
    return;
  }
  deliver(configuredName.empty() ? std::nullopt : std::optional<std::string>(configuredName));
}

std::optional<std::string> StandInSignIn::UserIdFor(const std::string& name) {
  if (name.empty() || name.size() > 64) return std::nullopt;
  // The unsigned parameter matters, as isalnum is undefined for negative char values. "anna_7"
  // passes, "anna b" does not.
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
  if (!plain) return std::nullopt;
  return name;
}

}  // namespace platform
