#pragma once

#include <string_view>

// Opens a web page for the SDK (the privacy policy, for one).
class InAppBrowser {
 public:
  static void OpenBrowser(std::string_view url);
};
