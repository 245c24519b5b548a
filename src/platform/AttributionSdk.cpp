/*
 * Provides two attribution SDKs: one ignores its calls, the other turns them into recorder entries
 * and does nothing when it has no recorder.
 */
#include "platform/AttributionSdk.h"

#include "platform/EventRecorder.h"

namespace platform {
namespace {

class NullAttribution final : public AttributionSdk {
 public:
  void Start(std::string_view, std::optional<std::string>) override {}
  void SendEvent(std::string_view) override {}
};

class RecordingAttribution final : public AttributionSdk {
 public:
  explicit RecordingAttribution(EventRecorder* recorder) : recorder_(recorder) {}
  void Start(std::string_view devKey, std::optional<std::string> appId) override {
    if (!recorder_) return;
    // The key is a credential: only whether one was given goes to the file.
    nlohmann::json fields = {{"devKeyGiven", !devKey.empty()}};
    // The field is written even without an app id, as JSON null, so a missing id can be told apart
    // from an empty one.
    fields["appId"] = appId ? nlohmann::json(*appId) : nlohmann::json(nullptr);
    recorder_->Record("attribution", "Start", fields);
  }
  void SendEvent(std::string_view name) override {
    if (recorder_) recorder_->Record("attribution", "SendEvent", {{"name", name}});
  }

 private:
  // Not owned and may be null; a recorder that is given must outlive this object.
  EventRecorder* recorder_;
};

}  // namespace

std::unique_ptr<AttributionSdk> CreateNullAttribution() {
  return std::make_unique<NullAttribution>();
}

std::unique_ptr<AttributionSdk> CreateRecordingAttribution(EventRecorder* recorder) {
  return std::make_unique<RecordingAttribution>(recorder);
}

}  // namespace platform
