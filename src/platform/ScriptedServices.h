/*
 * Stands in for analytics, social, attribution, store review, browser and clipboard services with
 * plain public fields. Game code calls the interface, the call lands in a list or counter, and the
 * test reads it there. Settable fields decide the immediate answers, while requests that finish
 * later leave their callback in a list. Dependency checks and social initialisation have a
 * Complete method; for the other lists the test invokes the stored callbacks itself.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/Clipboard.h"
#include "platform/EventParameters.h"
#include "platform/SocialSdk.h"
#include "platform/StoreReview.h"
#include "platform/SystemBrowser.h"

// The small outside services in their forms for tests: each records its calls and completes what
// completes later only when the test says so.
namespace platform {

class ScriptedAnalytics final : public AnalyticsService {
 public:
  struct Logged {
    std::string name;
    Parameters parameters;
  };
  std::vector<Logged> events;
  // CompleteChecks hands the same status to every check waiting here and empties the list.
  std::vector<std::function<void(int)>> checks;  // waiting dependency checks

  void LogEvent(std::string_view name, const Parameters& parameters) override {
    events.push_back({std::string(name), parameters});
  }
  void CheckAndFixDependencies(std::function<void(int status)> done) override {
    checks.push_back(std::move(done));
  }
  void CompleteChecks(int status);
};

// Initialize by itself leaves `initialized` false; that changes in CompleteInitialization or when
// a test sets the field.
class ScriptedSocialSdk final : public SocialSdk {
 public:
  struct Logged {
    std::string name;
    float valueToSum;
    EventParameters parameters;
  };
  bool initialized = false;
  // The answer to SetAdvertiserTrackingEnabled, whichever way the switch was set.
  bool acceptTracking = true;
  std::string appId = "scripted-app";
  std::vector<Logged> events;
  std::vector<std::function<void()>> initializations;      // waiting
  // A test answers a request by calling its stored callback with a status; entries stay here until
  // the test removes them.
  std::vector<std::function<void(int)>> trackingRequests;  // waiting
  std::vector<bool> trackingSwitches;
  std::vector<bool> audienceTracking;
  int activations = 0;
  int dataProcessingCalls = 0;

  bool IsInitialized() const override { return initialized; }
  void Initialize(std::function<void()> done) override {
    initializations.push_back(std::move(done));
  }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(std::string_view name, float valueToSum,
                   const EventParameters& parameters) override {
    events.push_back({std::string(name), valueToSum, parameters});
  }
  bool SetAdvertiserTrackingEnabled(bool enabled) override {
    trackingSwitches.push_back(enabled);
    return acceptTracking;
  }
  // The options themselves are dropped; just the number of calls is kept.
  void SetDataProcessingOptions(const std::vector<std::string>& options) override {
    (void)options;
    ++dataProcessingCalls;
  }
  void SetAudienceAdvertiserTracking(bool enabled) override { audienceTracking.push_back(enabled); }
  std::string AppId() const override { return appId; }
  void RequestTrackingStatus(std::function<void(int status)> done) override {
    trackingRequests.push_back(std::move(done));
  }
  // Completes the waiting initialisations (the SDK is initialised from then on).
  void CompleteInitialization();
};

// Keeps the app id of the latest start, so a start without an id clears an earlier one. The
// developer key is not recorded, and events are logged whether or not Start was called.
class ScriptedAttribution final : public AttributionSdk {
 public:
  int starts = 0;
  std::optional<std::string> appId;
  std::vector<std::string> events;
  void Start(std::string_view devKey, std::optional<std::string> id) override {
    (void)devKey;
    ++starts;
    appId = std::move(id);
  }
  void SendEvent(std::string_view name) override { events.emplace_back(name); }
};

// The iOS request is answered at once from `iosAccepts`. The Android path has two steps, each
// waiting in its own list, so a test can let the flow request succeed and the launch fail.
class ScriptedStoreReview final : public StoreReview {
 public:
  bool iosAccepts = true;
  int iosRequests = 0;
  std::vector<std::function<void(bool)>> requests;  // waiting Android flow requests
  std::vector<std::function<void(bool)>> launches;  // waiting Android launches
  bool RequestIosReview() override {
    ++iosRequests;
    return iosAccepts;
  }
  void RequestReviewFlow(std::function<void(bool ok)> done) override {
    requests.push_back(std::move(done));
  }
  void LaunchReviewFlow(std::function<void(bool ok)> done) override {
    launches.push_back(std::move(done));
  }
};

class ScriptedBrowser final : public SystemBrowser {
 public:
  std::vector<std::string> opened;
  bool OpenUrl(std::string_view url) override {
    // A refused address is not recorded, so `opened` holds just the ones that passed the check.
    if (!IsWebAddress(url)) return false;
    opened.emplace_back(url);
    return true;
  }
};

// Holds one text, empty at first, which each SetText replaces.
class ScriptedClipboard final : public Clipboard {
 public:
  std::string text;
  void SetText(std::string_view t) override { text = t; }
  std::string GetText() const override { return text; }
};

}  // namespace platform
