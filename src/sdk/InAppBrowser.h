#pragma once

#include <string_view>

// Opens a web page for the SDK (the privacy policy, for one). Only http and https addresses are
// handed on; anything else is refused with one logged line.
class InAppBrowser {
 public:
  // True when the address was handed to the browser.
  static bool OpenBrowser(std::string_view url);
};
