/*
 * Starts a program with posix_spawn, its input taken from /dev/null and its output sent to files,
 * and collects its exit status. Start stores the child's pid in pid_; Wait blocks on that pid and
 * clears it, so each successful Start pairs with one Wait. ParallelProcesses stands apart from the
 * class and limits a batch by cores and available memory.
 */
#include "app/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace app {

std::string ChildProcess::SelfPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length n.
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "thermae";
  return std::string(buffer, static_cast<size_t>(n));
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdoutPath, const std::string& stderrPath,
                         std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string& out = stdoutPath.empty() ? std::string("/dev/null") : stdoutPath;
  const std::string& err = stderrPath.empty() ? std::string("/dev/null") : stderrPath;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // One file for both: one open file shared, or the two streams would write over each other.
  if (err == out)
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, which must be complete by now: growing it later
  // could move them.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // Back to -1, so that a Wait after a failed start returns -1 at once.
    pid_ = -1;
    error = "cannot start '" + program + "': " + std::strerror(rc);
    return false;
  }
  return true;
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  // A signal handled by this process can interrupt the wait; EINTR means try again, other errors
  // give up.
  while (::waitpid(pid_, &status, 0) < 0)
    if (errno != EINTR) return -1;
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The CPUs this process may run on: a run pinned to a few cores (taskset, a container's cpuset)
// starts no more children than it has.
static int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int ParallelProcesses(int wanted, int megabytesEach) {
  int cores = UsableCores();
  long availableKb = 0;
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long value = 0;
  std::string unit;
  while (meminfo >> key >> value >> unit)
    if (key == "MemAvailable:") {
      availableKb = value;
      break;
    }
  // With 8192 MB available and 1000 MB each, memory allows 8; wanted 20 on 6 cores then gives 6.
  // Without a memory figure the cores decide.
  int byMemory = availableKb > 0 && megabytesEach > 0
                     ? static_cast<int>(availableKb / 1024 / megabytesEach)
                     : cores;
  return std::max(1, std::min({wanted, cores, byMemory}));
}

}  // namespace app
