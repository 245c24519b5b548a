#pragma once

// The one-time store review request, tried whenever remote values are applied and before every
// interstitial; when it succeeds the review takes that interstitial's place. Saved under
// "VX_RatingRequest".
class RatingController {
 public:
  // True when a store review was requested just now.
  static bool Request();
  // The Android review flow's outcome, reported to analytics.
  static void AndroidRequestStatus(bool status);
};
