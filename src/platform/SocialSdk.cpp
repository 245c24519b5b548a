/*
 * Provides two interchangeable back-ends, reached through the factory functions at the end. One
 * ignores what it is given and reports itself uninitialised; the other simulates a working SDK,
 * writing calls that act to the recorder and answering callbacks through the main-thread queue. In
 * the recording one, the queued initialisation step flips the state that IsInitialized reports, so
 * that state changes when the queue runs the step, not when Initialize returns.
 */
#include "platform/SocialSdk.h"

#include "platform/EventRecorder.h"
#include "platform/MainThreadQueue.h"

namespace platform {
namespace {

class NullSocialSdk final : public SocialSdk {
 public:
  bool IsInitialized() const override { return false; }
  void Initialize(std::function<void()>) override {}
  void ActivateApp() override {}
  void LogAppEvent(std::string_view, float, const EventParameters&) override {}
  bool SetAdvertiserTrackingEnabled(bool) override { return false; }
  void SetDataProcessingOptions(const std::vector<std::string>&) override {}
  void SetAudienceAdvertiserTracking(bool) override {}
  std::string AppId() const override { return {}; }
  void RequestTrackingStatus(std::function<void(int)>) override {}
};

// Visits whichever alternative the variant holds, so a number stays a JSON number and a string
// stays a string instead of all becoming text.
nlohmann::json ToJson(const EventValue& v) {
  return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

class RecordingSocialSdk final : public SocialSdk {
 public:
  // The tracking permission's "authorized" status as the iOS bridge reports it.
  static constexpr int kAuthorized = 3;

  RecordingSocialSdk(MainThreadQueue& queue, EventRecorder* recorder)
      : queue_(queue), recorder_(recorder), alive_(std::make_shared<bool>(true)) {}
  // Clearing the flag and dropping its only strong reference make a queued Initialize step return
  // before it touches members of a destroyed object.
  ~RecordingSocialSdk() override { *alive_ = false; }

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> done) override {
    Record("Initialize");
    // The step holds a weak reference, so it does not prolong the flag's life; it captures `this`
    // too, which is valid only while the flag can be locked and is true.
    std::weak_ptr<bool> alive = alive_;
    queue_.Post([this, alive, done = std::move(done)] {
      if (auto a = alive.lock(); !a || !*a) return;
      initialized_ = true;
      if (done) done();
    });
  }
  void ActivateApp() override { Record("ActivateApp"); }
  void LogAppEvent(std::string_view name, float valueToSum,
                   const EventParameters& parameters) override {
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [k, v] : parameters.entries()) table[k] = ToJson(v);
    Record("LogAppEvent", {{"name", name}, {"valueToSum", valueToSum}, {"parameters", table}});
  }
  bool SetAdvertiserTrackingEnabled(bool enabled) override {
    Record("SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
    return true;
  }
  void SetDataProcessingOptions(const std::vector<std::string>& options) override {
    Record("SetDataProcessingOptions", {{"options", options}});
  }
  void SetAudienceAdvertiserTracking(bool enabled) override {
    Record("SetAudienceAdvertiserTracking", {{"enabled", enabled}});
  }
  std::string AppId() const override { return "simulated-app"; }
  void RequestTrackingStatus(std::function<void(int)> done) override {
    Record("RequestTrackingStatus");
    // Captures only the callback and no `this`, so unlike Initialize it needs no alive_ check and
    // still answers if this object is destroyed first.
    queue_.Post([done = std::move(done)] { done(kAuthorized); });
  }

 private:
  void Record(std::string_view call, nlohmann::json fields = {}) {
    // The recorder is optional; without one the calls behave the same and leave no record.
    if (recorder_) recorder_->Record("social", call, std::move(fields));
  }
  MainThreadQueue& queue_;
  EventRecorder* recorder_;
  std::shared_ptr<bool> alive_;
  bool initialized_ = false;
};

}  // namespace

std::unique_ptr<SocialSdk> CreateNullSocialSdk() { return std::make_unique<NullSocialSdk>(); }

std::unique_ptr<SocialSdk> CreateRecordingSocialSdk(MainThreadQueue& queue,
                                                    EventRecorder* recorder) {
  return std::make_unique<RecordingSocialSdk>(queue, recorder);
}

}  // namespace platform
