#include "platform/StoreReview.h"

#include "engine/Log.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

class NullStoreReview final : public StoreReview {
 public:
  explicit NullStoreReview(MainThreadQueue& queue) : queue_(queue) {}
  bool RequestIosReview() override { return false; }
  void RequestReviewFlow(std::function<void(bool)> done) override {
    queue_.Post([done = std::move(done)] { done(false); });
  }
  void LaunchReviewFlow(std::function<void(bool)> done) override {
    queue_.Post([done = std::move(done)] { done(false); });
  }

 private:
  MainThreadQueue& queue_;
};

class SimulatedStoreReview final : public StoreReview {
 public:
  explicit SimulatedStoreReview(MainThreadQueue& queue) : queue_(queue) {}
  bool RequestIosReview() override {
    engine::Log::Info("simulated store: review dialog requested");
    return true;
  }
  void RequestReviewFlow(std::function<void(bool)> done) override {
    queue_.Post([done = std::move(done)] { done(true); });
  }
  void LaunchReviewFlow(std::function<void(bool)> done) override {
    engine::Log::Info("simulated store: review flow launched");
    queue_.Post([done = std::move(done)] { done(true); });
  }

 private:
  MainThreadQueue& queue_;
};

}  // namespace

std::unique_ptr<StoreReview> CreateNullStoreReview(MainThreadQueue& queue) {
  return std::make_unique<NullStoreReview>(queue);
}

std::unique_ptr<StoreReview> CreateSimulatedStoreReview(MainThreadQueue& queue) {
  return std::make_unique<SimulatedStoreReview>(queue);
}

}  // namespace platform
