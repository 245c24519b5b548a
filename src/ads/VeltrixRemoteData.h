#pragma once

#include <string_view>
#include <vector>

// Typed accessors of the game's remote parameters: each reads its own name through the SDK's
// remote configuration (its default comes from the game list of RemoteConfigSettings). Each has a
// sane range (levels 0 to 1,000,000, the second house from level 1, the flight period 1 s to a
// day, the upgrade rhythm -1 to 1000, the factors 0 to 1000 and 0 to 1,000,000); a value outside
// it is taken as the built-in default of RemoteData, with one logged line.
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
