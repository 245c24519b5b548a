#pragma once

#include <string_view>
#include <vector>

// Typed accessors of the game's remote parameters: each reads its own name through the SDK's
// remote configuration (its default comes from the game list of RemoteConfigSettings).
class VeltrixRemoteData {
 public:
  static int hotTubsFrequency();
  static float flyBonusCoef();
  static int floatingRVFrequency();
  static float moneyRewardMultiply();
  static int startTimeGiftLevel();
  static int startDailyLevel();
  static int startRouletteLevel();
  static int openMapLevel();
  static int openSecondSpaLevel();

  // The parameter names the accessors read, in declaration order, with their types ("Int",
  // "Float"); the settings' game list must hold exactly these.
  struct Accessor {
    std::string_view key;
    std::string_view type;
  };
  static const std::vector<Accessor>& Accessors();
};
