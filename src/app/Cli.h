#pragma once

namespace app {

// Parses the command line and runs the chosen subcommand. Returns the process exit status:
// 0 success, 1 a failed operation, 2 bad usage.
int RunCli(int argc, char** argv);

}  // namespace app
