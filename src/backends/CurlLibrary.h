#pragma once

#include <string>

#include <curl/curl.h>

namespace platform {

// The few libcurl functions the web client calls, looked up in the library when the first
// request is made rather than linked at start: libcurl and its TLS, name, compression and login
// libraries cost megabytes of resident pages the moment they are mapped and initialised, and a
// session may make no request at all. The library stays loaded once found (its TLS library
// cannot be unloaded anyway). Any thread.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_escape) easy_escape = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_free) free = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) url_set = nullptr;
  decltype(&curl_url_get) url_get = nullptr;
  decltype(&curl_url_cleanup) url_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

  // The system's libcurl, by its stable name.
  static constexpr const char* kDefaultName = "libcurl.so.4";

  // Loads `name` (a file name the dynamic loader searches for, or a path), finds every function
  // and initialises the library. False with a one-line reason when any of that fails; the table
  // is then unusable.
  bool Load(const std::string& name, std::string& why);
};

}  // namespace platform
