#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where log lines go. Sinks receive every line in order, on the thread that wrote it (the main
// thread in practice).
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The engine's log: the one process-wide channel the game and the engine write lines to, as the
// engine the game was written for has it. Lines are kept exactly as written (rich-text colour tags
// included); the stderr sink turns the tags into terminal colours when stderr is a terminal.
class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // The stderr sink is installed at start; these add or remove others. `AddSink` returns an id for
  // `RemoveSink`.
  static int AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(int id);
  static void SetStderrEnabled(bool on);
  static void SetStderrMinimumLevel(LogLevel level);
  // Appends lines to a file; returns false (and logs why) when the file cannot be opened.
  static bool AddFileSink(const std::string& path);
};

// Collects lines for the lifetime of the object, for tests. Quiet: while any capture is alive,
// captured lines are not also written to stderr unless `echo` is set.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const;
  std::vector<std::string> texts() const;
  bool Contains(std::string_view text) const;           // a line equal to text
  bool ContainsSubstring(std::string_view part) const;  // a line containing part
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  int id_;
  bool restoreStderr_;
};

}  // namespace engine
