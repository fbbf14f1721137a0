#pragma once

namespace engine {
class GameObject;
}

namespace vorn::online_services {

// The shipped look of the multiple-accounts screen, registered as "Vorn/MultipleAccountsDisplay".
class MultipleAccountsDisplayTemplate {
 public:
  // Above every scene canvas, below the loading screen that covers its fetches.
  static constexpr int kSortOrder = 800;
  static constexpr int kSummaryLinesPerCard = 4;

  static engine::GameObject* Build(engine::GameObject* parent);
  static void Register();
};

}  // namespace vorn::online_services
