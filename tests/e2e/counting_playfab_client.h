#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/forwarding_playfab_client.h"

namespace testing_support {

// Passes every call on to the real client and writes down the keys of each UpdateUserData
// request; also counts the calls still waiting for an answer, so a test knows when a device
// has gone quiet.
class CountingPlayFabClient final : public ForwardingPlayFabClient {
 public:
  using Keys = std::set<std::string>;

  using ForwardingPlayFabClient::ForwardingPlayFabClient;

  const std::vector<Keys>& Updates() const { return updates_; }
  int Pending() const { return pending_; }
  void ClearUpdates() { updates_.clear(); }

  void UpdateUserData(const platform::playfab::UpdateUserDataRequest& request,
                      OnResult<platform::playfab::UpdateUserDataResult> ok, OnError fail) override {
    Keys keys;
    for (const auto& [key, value] : request.Data) keys.insert(key);
    updates_.push_back(std::move(keys));
    ForwardingPlayFabClient::UpdateUserData(request, std::move(ok), std::move(fail));
  }

 private:
  // The call counts as waiting until one of its two answers arrives.
  void OnRequest() override { ++pending_; }
  void Deliver(std::function<void()> answer) override {
    --pending_;
    answer();
  }

  std::vector<Keys> updates_;
  int pending_ = 0;
};

}  // namespace testing_support
