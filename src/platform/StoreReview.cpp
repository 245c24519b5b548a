/*
 * Supplies two store-review back-ends, chosen through the factory functions at the end. One
 * answers that no review is available; the other logs or records requests and reports success.
 * Both deliver flow results through the main-thread queue instead of calling back directly, so
 * callers meet the same control path either way.
 */
#include "platform/StoreReview.h"

#include "engine/Log.h"
#include "platform/EventRecorder.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

class NullStoreReview final : public StoreReview {
 public:
  explicit NullStoreReview(MainThreadQueue& queue) : queue_(queue) {}
  bool RequestIosReview() override { return false; }
  void RequestReviewFlow(std::function<void(bool)> done) override {
    // The posted step owns the callback and captures no `this`, so it can still run after this
    // object is gone.
    queue_.Post([done = std::move(done)] { done(false); });
  }
  void LaunchReviewFlow(std::function<void(bool)> done) override {
    queue_.Post([done = std::move(done)] { done(false); });
  }

 private:
  // Held by reference, so the queue must outlive this object.
  MainThreadQueue& queue_;
};

class SimulatedStoreReview final : public StoreReview {
 public:
  SimulatedStoreReview(MainThreadQueue& queue, EventRecorder* recorder)
      : queue_(queue), recorder_(recorder) {}
  bool RequestIosReview() override {
    engine::Log::Info("simulated store: review dialog requested");
    Record("RequestReview");
    return true;
  }
  void RequestReviewFlow(std::function<void(bool)> done) override {
    Record("RequestReviewFlow");
    // Reports success without consulting any state, so a launch does not depend on an earlier
    // request.
    queue_.Post([done = std::move(done)] { done(true); });
  }
  void LaunchReviewFlow(std::function<void(bool)> done) override {
    engine::Log::Info("simulated store: review flow launched");
    Record("LaunchReviewFlow");
    queue_.Post([done = std::move(done)] { done(true); });
  }

 private:
  void Record(std::string_view call) {
    // A null recorder turns recording off; log lines and results are unaffected.
    if (recorder_) recorder_->Record("store", call);
  }
  MainThreadQueue& queue_;
  EventRecorder* recorder_;
};

}  // namespace

std::unique_ptr<StoreReview> CreateNullStoreReview(MainThreadQueue& queue) {
  return std::make_unique<NullStoreReview>(queue);
}

std::unique_ptr<StoreReview> CreateSimulatedStoreReview(MainThreadQueue& queue,
                                                        EventRecorder* recorder) {
  return std::make_unique<SimulatedStoreReview>(queue, recorder);
}

}  // namespace platform
