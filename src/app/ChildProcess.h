#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace app {

// Another run of this same program, started with its own arguments, its standard output and
// error going to files (or nowhere for an empty path). Used by the commands that spread work over
// processes: the game keeps process-wide state (the record, the store wrappers, the run's
// statics), so two games never share one process.
class ChildProcess {
 public:
  // The path of the running executable.
  static std::string SelfPath();

  // Starts `program` with `args` (not counting the program itself). False with one line in
  // `error` when it cannot be started.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& stdoutPath, const std::string& stderrPath, std::string& error);
  // Waits for it to end; its exit status, or 128 + the signal that ended it. -1 when it was
  // never started.
  int Wait();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// How many processes to run at once for `wanted` pieces of work: every core, as far as available
// memory goes at `megabytesEach`, at least one.
int ParallelProcesses(int wanted, int megabytesEach);

}  // namespace app
