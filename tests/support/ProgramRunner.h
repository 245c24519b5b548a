#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildProcess.h"
#include "app/TempFolder.h"

namespace testsupport {

struct ProgramRun {
  int status;
  std::string out, err;
};

// Runs the built `thermae` executable (THERMAE_EXE) with ARGS as a process of its own, for the
// commands that start processes themselves or must not share this one's statics.
inline ProgramRun RunProgram(const std::vector<std::string>& args) {
  app::TempFolder folder("thermae-test-run");
  std::string out = folder.path() + "/out", err = folder.path() + "/err";
  app::ChildProcess child;
  std::string error;
  if (!child.Start(THERMAE_EXE, args, out, err, error)) return {-1, "", error};
  int status = child.Wait();
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  return {status, read(out), read(err)};
}

}  // namespace testsupport
