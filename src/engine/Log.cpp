/*
 * Sends each log line to stderr and to the registered sinks, all configured through one registry
 * behind a mutex. A write copies the sink list and the stderr decision under the lock, then does
 * its output with the lock released. Colour tags are translated for stderr only; sinks get the
 * line as given, with its level beside it. A capture is itself a sink, which can also mute stderr
 * until it is destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include <unistd.h>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<int, std::shared_ptr<LogSink>> sinks;
  int nextId = 1;
  bool stderrOn = true;
  LogLevel stderrMin = LogLevel::Info;
};

// Built on first use, so code that logs during static initialisation already finds a registry.
Registry& registry() {
  static Registry r;
  return r;
}

const char* LevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
  }
  return "";
}

// "<color=red>x</color>" becomes ANSI colours on a terminal, and plain text elsewhere.
std::string ForTerminal(std::string_view line, bool ansi) {
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    if (line.compare(i, 7, "<color=") == 0) {
      size_t end = line.find('>', i);
      // A tag without its closing '>' falls through and is copied as ordinary text.
      if (end != std::string_view::npos) {
        std::string_view name = line.substr(i + 7, end - i - 7);
        if (ansi) {
          static const std::pair<std::string_view, std::string_view> kNames[] = {
              {"red", "31"},  {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
              {"grey", "90"}, {"black", "90"}, {"white", "97"}};
          std::string code = "36";
          for (auto& [n, c] : kNames)
            if (n == name) code = c;
          // "#ff8000" gives 255, 128 and 0, so the code becomes "38;2;255;128;0".
          if (name.size() == 7 && name[0] == '#') {
            // Digit by digit: a malformed tag keeps the default colour instead of throwing.
            auto digit = [](char c) {
              if (c >= '0' && c <= '9') return c - '0';
              if (c >= 'a' && c <= 'f') return c - 'a' + 10;
              if (c >= 'A' && c <= 'F') return c - 'A' + 10;
              return -1;
            };
            int rgb[3];
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
              int hi = digit(name[1 + 2 * k]), lo = digit(name[2 + 2 * k]);
              ok = ok && hi >= 0 && lo >= 0;
              // A bad digit leaves a meaningless number here, which is dropped because ok is then
              // false.
              rgb[k] = hi * 16 + lo;
            }
            if (ok)
              code = "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
                     std::to_string(rgb[2]);
          }
          out += "\x1b[" + code + "m";
        }
        i = end + 1;
        continue;
      }
    }
    if (line.compare(i, 8, "</color>") == 0) {
      if (ansi) out += "\x1b[0m";
      i += 8;
      continue;
    }
    out += line[i++];
  }
  return out;
}

class FileSink : public LogSink {
 public:
  explicit FileSink(std::ofstream f) : file_(std::move(f)) {}
  void Write(LogLevel level, std::string_view line) override {
    file_ << LevelPrefix(level) << line << '\n';
    // Flushing per line keeps earlier lines out of the stream's buffer should the process die.
    file_.flush();
  }

 private:
  std::ofstream file_;
};

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  Registry& r = registry();
  // The copied pointers keep a sink alive if it is removed meanwhile, and writing without the lock
  // lets a sink call AddSink or RemoveSink without deadlocking. A sink may therefore still get a
  // line just after its removal.
  std::vector<std::shared_ptr<LogSink>> sinks;
  bool toStderr;
  {
    std::lock_guard lock(r.mutex);
    sinks.reserve(r.sinks.size());
    for (auto& [id, s] : r.sinks) sinks.push_back(s);
    // The minimum level applies to stderr alone; sinks hear every level.
    toStderr = r.stderrOn && level >= r.stderrMin;
  }
  if (toStderr) {
    // Checked once per process, so redirecting stderr later does not change the choice.
    static const bool ansi = isatty(2) != 0;
    std::string text = ForTerminal(line, ansi);
    std::fprintf(stderr, "%s%s\n", LevelPrefix(level), text.c_str());
  }
  for (auto& s : sinks) s->Write(level, line);
}

int Log::AddSink(std::shared_ptr<LogSink> sink) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Ids are not reused, so removing a stale one erases nothing. They also order the map: sinks are
  // written to in the order they were added.
  int id = r.nextId++;
  r.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.sinks.erase(id);
}

void Log::SetStderrEnabled(bool on) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.stderrOn = on;
}

void Log::SetStderrMinimumLevel(LogLevel level) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.stderrMin = level;
}

bool Log::AddFileSink(const std::string& path) {
  std::ofstream f(path, std::ios::app);
  if (!f) {
    Error("cannot open log file " + path);
    return false;
  }
  // The id is dropped here, so callers get no handle for removing a file sink.
  AddSink(std::make_shared<FileSink>(std::move(f)));
  return true;
}

class LogCapture::Sink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view line) override {
    std::lock_guard lock(mutex);
    // The text is copied because the view belongs to the caller and may not outlive the call.
    lines.push_back({level, std::string(line)});
  }
  std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture(bool echo) : sink_(std::make_shared<Sink>()) {
  // AddSink takes the registry mutex itself, so it has to finish before the lock below; the mutex
  // is not recursive.
  id_ = Log::AddSink(sink_);
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Nested captures must end in reverse order: the inner one saves the outer's muted state and
  // restores it, then the outer restores the original.
  restoreStderr_ = r.stderrOn;
  if (!echo) r.stderrOn = false;
}

LogCapture::~LogCapture() {
  Log::RemoveSink(id_);
  Log::SetStderrEnabled(restoreStderr_);
}

const std::vector<LogCapture::Line>& LogCapture::lines() const { return sink_->lines; }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (auto& l : sink_->lines) out.push_back(l.text);
  return out;
}

// Compares whole lines: after "disk full", Contains("disk") is false but ContainsSubstring("disk")
// is true.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
  return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                     [&](const Line& l) { return l.text.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                           [&](const Line& l) { return l.text == text; }));
}

// The sink stays registered, so lines logged afterwards are still collected.
void LogCapture::Clear() { sink_->lines.clear(); }

}  // namespace engine
