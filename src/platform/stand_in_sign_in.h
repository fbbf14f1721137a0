#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The sign-in step of the stand-in Facebook and Google Play Games clients: the player "signs
// in" as a name, either asked through a prompt (the UI's, once it sets one) or taken from the
// command line. No name means the player cancelled. The answer always arrives later, on the
// main thread, as a platform's sign-in would.
class StandInSignIn {
 public:
  using Answer = std::function<void(std::optional<std::string> userName)>;
  using Prompt = std::function<void(Answer answer)>;

  void SetPrompt(Prompt prompt) { prompt_ = std::move(prompt); }
  bool HasPrompt() const { return static_cast<bool>(prompt_); }

  void Ask(const std::string& configuredName, Answer answer);

  // A name as a platform user id: letters, digits, '.', '_' and '-'; nothing else.
  static std::optional<std::string> UserIdFor(const std::string& name);

 private:
  Prompt prompt_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
