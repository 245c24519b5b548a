#pragma once

#include <functional>
#include <memory>

namespace platform {

class EventRecorder;
class MainThreadQueue;

// The platform's store review dialogs: the iOS request, answered at once, and the Android flow
// of a request followed by a launch, each completing later on the main thread.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  // iOS: whether the request could be made.
  virtual bool RequestIosReview() = 0;
  // Android: `done(ok)`; a successful request may be launched once.
  virtual void RequestReviewFlow(std::function<void(bool ok)> done) = 0;
  virtual void LaunchReviewFlow(std::function<void(bool ok)> done) = 0;
};

// Desktop: there is no store; iOS requests are refused and Android flows fail.
std::unique_ptr<StoreReview> CreateNullStoreReview(MainThreadQueue& queue);
// Simulated phones: requests succeed, flows complete at the next frame; each call is one JSON line
// of `recorder` (when given), so a publisher sees in the events file when the review was asked.
std::unique_ptr<StoreReview> CreateSimulatedStoreReview(MainThreadQueue& queue,
                                                        EventRecorder* recorder = nullptr);

}  // namespace platform
