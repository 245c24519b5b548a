#pragma once

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace testsupport {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs `thermae ARGS...` in this process with its output captured.
inline CliRun RunArgs(std::vector<std::string> args) {
  // Tests neither read nor leave painted pictures in the user's cache, unless a test asks.
  setenv("THERMAE_PICTURE_CACHE", "off", 0);
  args.insert(args.begin(), "thermae");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  int status = app::RunCli(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

}  // namespace testsupport
