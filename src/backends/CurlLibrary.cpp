#include "backends/CurlLibrary.h"

#include <mutex>
#include <type_traits>

#include <dlfcn.h>

namespace platform {

bool CurlLibrary::Load(const std::string& name, std::string& why) {
  // Loading twice only counts a reference; initialising is kept to one thread at a time, as
  // libcurl asks of its global set-up.
  static std::mutex loading;
  std::lock_guard lock(loading);
  void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    why = name + " could not be loaded";
    return false;
  }
  bool found = true;
  auto find = [&](auto& fn, const char* symbol) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, symbol));
    found = found && fn != nullptr;
  };
  find(global_init, "curl_global_init");
  find(easy_init, "curl_easy_init");
  find(easy_setopt, "curl_easy_setopt");
  find(easy_getinfo, "curl_easy_getinfo");
  find(easy_cleanup, "curl_easy_cleanup");
  find(easy_escape, "curl_easy_escape");
  find(easy_strerror, "curl_easy_strerror");
  find(free, "curl_free");
  find(slist_append, "curl_slist_append");
  find(slist_free_all, "curl_slist_free_all");
  find(url, "curl_url");
  find(url_set, "curl_url_set");
  find(url_get, "curl_url_get");
  find(url_cleanup, "curl_url_cleanup");
  find(multi_init, "curl_multi_init");
  find(multi_add_handle, "curl_multi_add_handle");
  find(multi_remove_handle, "curl_multi_remove_handle");
  find(multi_perform, "curl_multi_perform");
  find(multi_info_read, "curl_multi_info_read");
  find(multi_poll, "curl_multi_poll");
  find(multi_wakeup, "curl_multi_wakeup");
  find(multi_cleanup, "curl_multi_cleanup");
  if (!found) {
    why = name + " lacks functions this game needs (libcurl 7.68 or later)";
    dlclose(library);
    return false;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    why = name + " did not start";
    return false;
  }
  // Never closed: a handle made from it may be alive anywhere, and its TLS library stays loaded
  // in any case.
  return true;
}

}  // namespace platform
