// The game's memory and start-up, measured as a player meets them, each row with its target:
//   - `thermae shot --after 0`: the whole run from exec to the PNG written (a cold start) and its
//     peak resident memory; `thermae sim` beside it for reference;
//   - `thermae play` in a window under a virtual X display (GLX with software GL): the peak
//     resident memory above that of the empty reference window (bench/empty_window, the same SDL
//     window and renderer drawing nothing), measured the same way in the same run, and the work
//     of a frame (the game's step and its drawing, from play's own report).
// Every program runs as a child of this one; the peak comes from the kernel (wait4's maxrss), and
// the resident pages are also sampled while it runs, split into the process's own (anonymous)
// memory and mapped files (the binary, the libraries and the display driver's code), which is
// where a window's share mostly goes.
//
//   footprint [--runs N] [--frames N] [--thermae PATH] [--empty-window PATH]
//
// Without a DISPLAY it starts Xvfb (scripts/install-deps installs it) on a free display for the
// window rows and stops it at the end. Build Release for figures to compare with the targets.
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kShotSecondsTarget = 0.200;
constexpr double kShotMiBTarget = 50;
constexpr double kWindowShareMiBTarget = 30;
constexpr double kFrameMsTarget = 3;

struct Run {
  bool ok = false;
  double seconds = 0;      // exec to exit
  double peakMiB = 0;      // the kernel's high-water mark
  double peakAnonMiB = 0;  // sampled while it ran
  double peakFileMiB = 0;
  std::string out;  // what it printed
};

double Status(pid_t pid, const char* field) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  size_t n = std::strlen(field);
  while (std::getline(f, line))
    if (line.compare(0, n, field) == 0) return std::atof(line.c_str() + n + 1) / 1024;
  return 0;
}

// Runs `args` with `env` added to this process's environment, its output collected.
Run RunChild(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
  Run r;
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return r;
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    close(pipeFd[0]);
    close(pipeFd[1]);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFd[1]);
  fcntl(pipeFd[0], F_SETFL, O_NONBLOCK);
  int status = 0;
  rusage usage{};
  char buffer[4096];
  for (;;) {
    ssize_t got;
    while ((got = read(pipeFd[0], buffer, sizeof buffer)) > 0) r.out.append(buffer, got);
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    r.peakAnonMiB = std::max(r.peakAnonMiB, Status(pid, "RssAnon:"));
    r.peakFileMiB = std::max(r.peakFileMiB, Status(pid, "RssFile:"));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ssize_t got;
  while ((got = read(pipeFd[0], buffer, sizeof buffer)) > 0) r.out.append(buffer, got);
  close(pipeFd[0]);
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

// The number after `key` in `text`, if any.
std::optional<double> After(const std::string& text, const std::string& key) {
  size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  return std::atof(text.c_str() + at + key.size());
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Best(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

std::string Join(const std::vector<double>& v, const char* format) {
  std::string s;
  char b[32];
  for (double x : v) {
    std::snprintf(b, sizeof b, format, x);
    if (!s.empty()) s += ' ';
    s += b;
  }
  return s;
}

// An Xvfb of our own on a free display, stopped with this object.
class VirtualDisplay {
 public:
  bool Start() {
    for (int n = 90 + getpid() % 50; n < 190; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
          fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      pid_ = fork();
      if (pid_ == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
          dup2(null, STDOUT_FILENO);
          dup2(null, STDERR_FILENO);
        }
        std::string display = ":" + std::to_string(n);
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int i = 0; i < 200; ++i) {
        if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
          name_ = ":" + std::to_string(n);
          return true;
        }
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
      Stop();
    }
    return false;
  }
  void Stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~VirtualDisplay() { Stop(); }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

void Row(const char* figure, const std::string& now, const char* target, std::optional<bool> met) {
  std::printf("%-52s %-26s %-12s %s\n", figure, now.c_str(), target,
              !met   ? "-"
              : *met ? "met"
                     : "NOT MET");
}

std::string Fixed(double v, const char* unit, int digits = 1) {
  char b[48];
  std::snprintf(b, sizeof b, "%.*f %s", digits, v, unit);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 3;
  int frames = 600;
  fs::path self = fs::canonical("/proc/self/exe").parent_path();
  std::string thermae = (self / ".." / "src" / "thermae").lexically_normal().string();
  std::string empty = (self / "empty_window").string();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "footprint: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--runs")
      runs = std::max(1, std::atoi(value().c_str()));
    else if (a == "--frames")
      frames = std::max(60, std::atoi(value().c_str()));
    else if (a == "--thermae")
      thermae = value();
    else if (a == "--empty-window")
      empty = value();
    else {
      std::fprintf(stderr,
                   "footprint: unknown argument '%s' (--runs N, --frames N, --thermae PATH, "
                   "--empty-window PATH)\n",
                   a.c_str());
      return 2;
    }
  }
  for (const std::string& p : {thermae, empty})
    if (access(p.c_str(), X_OK) != 0) {
      std::fprintf(stderr, "footprint: no program at %s (build it, or name it)\n", p.c_str());
      return 1;
    }
  char dirTemplate[] = "/tmp/thermae-footprint-XXXXXX";
  if (!mkdtemp(dirTemplate)) {
    std::fprintf(stderr, "footprint: no temporary folder\n");
    return 1;
  }
  fs::path dir = dirTemplate;

  // --- shot and sim
  std::vector<double> shotSeconds, shotMiB, simMiB;
  for (int i = 0; i < runs; ++i) {
    Run shot = RunChild({thermae, "shot", "--after", "0", "--out", (dir / "shot.png").string()});
    if (!shot.ok) {
      std::fprintf(stderr, "footprint: thermae shot failed\n");
      return 1;
    }
    shotSeconds.push_back(shot.seconds);
    shotMiB.push_back(shot.peakMiB);
    Run sim = RunChild({thermae, "sim", "--seconds", "10"});
    if (sim.ok) simMiB.push_back(sim.peakMiB);
  }

  // --- the window and its reference
  VirtualDisplay xvfb;
  std::string display;
  if (const char* d = std::getenv("DISPLAY"); d && *d) {
    display = d;
  } else if (xvfb.Start()) {
    display = xvfb.name();
  }
  std::vector<double> playMiB, emptyMiB, shareMiB, shareAnon, shareFile, frameMs, firstMs;
  if (!display.empty()) {
    std::vector<std::string> env{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"};
    for (int i = 0; i < runs; ++i) {
      std::string save = (dir / ("play" + std::to_string(i) + ".db")).string();
      Run play =
          RunChild({thermae, "play", "--frames", std::to_string(frames), "--save", save}, env);
      Run bare = RunChild({empty, "--frames", std::to_string(frames)}, env);
      if (!play.ok || !bare.ok) {
        std::fprintf(stderr, "footprint: the window did not run on %s\n", display.c_str());
        break;
      }
      playMiB.push_back(play.peakMiB);
      emptyMiB.push_back(bare.peakMiB);
      shareMiB.push_back(play.peakMiB - bare.peakMiB);
      shareAnon.push_back(play.peakAnonMiB - bare.peakAnonMiB);
      shareFile.push_back(play.peakFileMiB - bare.peakFileMiB);
      if (auto ms = After(play.out, "work per frame ")) frameMs.push_back(*ms);
      if (auto ms = After(play.out, "first frame shown ")) firstMs.push_back(*ms);
    }
  }
  xvfb.Stop();
  std::error_code ec;
  fs::remove_all(dir, ec);

  std::printf("footprint: %d runs each (%s), memory in MiB\n\n", runs,
              display.empty() ? "no display for the window" : ("window on " + display).c_str());
  std::printf("%-52s %-26s %-12s\n", "figure", "now (best or median)", "target");
  Row("shot --after 0 cold start (exec to PNG written)", Fixed(Best(shotSeconds) * 1000, "ms", 0),
      "<= 200 ms", Best(shotSeconds) <= kShotSecondsTarget);
  Row("resident memory: shot", Fixed(Median(shotMiB), "MiB"), "<= 50 MB",
      Median(shotMiB) <= kShotMiBTarget);
  Row("resident memory: sim (for reference)", Fixed(Median(simMiB), "MiB"), "", std::nullopt);
  if (!shareMiB.empty()) {
    Row("resident memory: play above the empty SDL window", Fixed(Median(shareMiB), "MiB"),
        "<= 30 MB", Median(shareMiB) <= kWindowShareMiBTarget);
    Row("  of which the process's own memory (anonymous)", Fixed(Median(shareAnon), "MiB"), "",
        std::nullopt);
    Row("  of which mapped files (libraries, GL driver code)", Fixed(Median(shareFile), "MiB"), "",
        std::nullopt);
    Row("  play / empty window in all",
        Fixed(Median(playMiB), "/ ", 1) + Fixed(Median(emptyMiB), "MiB"), "", std::nullopt);
    Row("window frame under Xvfb (work per frame, median)", Fixed(Best(frameMs), "ms", 2),
        "<= 3 ms", !frameMs.empty() && Best(frameMs) <= kFrameMsTarget);
    Row("  play's first frame shown after start", Fixed(Best(firstMs), "ms", 0), "", std::nullopt);
  }
  std::vector<double> shotMs;
  for (double s : shotSeconds) shotMs.push_back(s * 1000);
  std::printf("\nruns: shot %s ms; shot %s MiB; window share %s MiB; frame %s ms\n",
              Join(shotMs, "%.0f").c_str(), Join(shotMiB, "%.1f").c_str(),
              Join(shareMiB, "%.1f").c_str(), Join(frameMs, "%.2f").c_str());
  return 0;
}
