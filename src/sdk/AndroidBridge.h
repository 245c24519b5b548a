#pragma once

#include <functional>

// The Android side of the platform bridge.
class AndroidBridge {
 public:
  // Runs the store review flow (request, then launch) and reports its outcome once.
  static void ShowReview(std::function<void(bool)> callback);
};
