# What the browser build takes from Debian without a package config for the web toolchain: the
# header-only JSON and fmt headers (staged alone in the build tree, so the host's other headers
# never shadow the toolchain's) and GoogleTest from its source package for the tests run in node.
# Threads are not used in the browser: the web front-end's requests complete on the main thread.

set(THERMAE_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${THERMAE_WEB_INCLUDE}")
foreach(dir nlohmann fmt)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${THERMAE_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${THERMAE_WEB_INCLUDE}")
add_library(Threads::Threads INTERFACE IMPORTED)

# The number formats use fmt where the toolchain's library lacks floating-point to_chars.
add_compile_options("SHELL:-isystem ${THERMAE_WEB_INCLUDE}")
# The coroutine shim (engine/Coroutine.h) is what this compiler calls deprecated; and clang finds
# an unused helper in a painter that the native compiler does not flag.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-function)
# The tasks hand over from one coroutine to the next by symmetric transfer, which this compiler
# makes a tail call: WebAssembly's tail calls (every current browser engine has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

if(THERMAE_TESTS)
  set(gtest_root /usr/src/googletest)
  if(NOT EXISTS "${gtest_root}/googletest/src/gtest-all.cc")
    message(FATAL_ERROR "${gtest_root} is missing: run scripts/install-deps (libgtest-dev)")
  endif()
  add_library(web_gtest STATIC "${gtest_root}/googletest/src/gtest-all.cc"
                               "${gtest_root}/googlemock/src/gmock-all.cc")
  target_include_directories(web_gtest SYSTEM PUBLIC
    "${gtest_root}/googletest/include" "${gtest_root}/googlemock/include")
  target_include_directories(web_gtest PRIVATE "${gtest_root}/googletest" "${gtest_root}/googlemock")
  target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  target_compile_options(web_gtest PRIVATE -w)
  add_library(web_gtest_main STATIC "${gtest_root}/googletest/src/gtest_main.cc")
  target_link_libraries(web_gtest_main PUBLIC web_gtest)
  target_compile_options(web_gtest_main PRIVATE -w)
  add_library(GTest::gtest ALIAS web_gtest)
  add_library(GTest::gmock ALIAS web_gtest)
  add_library(GTest::gtest_main ALIAS web_gtest_main)
endif()
