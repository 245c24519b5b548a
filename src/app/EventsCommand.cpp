/*
 * Prints a file of JSON lines, one recorded call each, as a table of time, service, name and
 * parameters. RunEvents feeds EventsTable line by line: once through the file, or in follow mode
 * again and again as it grows. Header comes first, Line sorts a record into event, other call or
 * skipped and counts it, and Summary turns the counts into the closing line. Names and values from
 * the file pass through Cell or a JSON dump, so that they cannot break a row.
 */
#include "app/EventsCommand.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {
namespace {

using nlohmann::json;

constexpr int kTimeWidth = 25;
constexpr int kServiceWidth = 13;
constexpr int kNameWidth = 31;

bool IsEventCall(const std::string& call) {
  return call == "LogEvent" || call == "LogAppEvent" || call == "SendEvent";
}

// A text as a cell shows it: as it is, or JSON-quoted when it is empty or holds what would make the
// row ambiguous or reach the terminal (separators, spaces, control characters).
std::string Cell(const std::string& text) {
  // Empty text needs quotes to be visible, and a=b is quoted so that its sign is not taken for the
  // one between key and value.
  bool quote = text.empty();
  for (char c : text)
    quote = quote || c == ',' || c == '=' || c == ' ' || c == '"' ||
            static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  if (!quote) return text;
  // The replace handler substitutes a character for invalid UTF-8, where the default one would
  // throw.
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ValueCell(const json& value) {
  if (value.is_string()) return Cell(value.get<std::string>());
  // A float that holds a whole number reads as one (the social SDK's value to sum, 0).
  if (value.is_number_float()) {
    double v = value.get<double>();
    // Below 1e15 a double holds whole numbers exactly and the cast fits int64_t: 3.0 prints as 3,
    // while 2.5 goes to dump.
    if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v))
      return std::to_string(static_cast<int64_t>(v));
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

void Append(std::string& list, const std::string& key, const json& value) {
  if (!list.empty()) list += ", ";
  list += Cell(key) + "=" + ValueCell(value);
}

// The parameters of an event: the analytics service's (name, text) pairs in their order, the
// social SDK's table with its value to sum.
std::string EventParameters(const json& line) {
  std::string list;
  if (auto it = line.find("parameters"); it != line.end()) {
    if (it->is_array()) {
      for (const json& pair : *it) {
        // An entry that is not a (text, value) pair is still shown, under the key "?".
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string())
          Append(list, pair[0].get<std::string>(), pair[1]);
        else
          Append(list, "?", pair);
      }
    } else if (it->is_object()) {
      for (const auto& [key, value] : it->items()) Append(list, key, value);
    } else {
      Append(list, "parameters", *it);
    }
  }
  if (auto it = line.find("valueToSum"); it != line.end()) Append(list, "valueToSum", *it);
  return list;
}

// The arguments of any other call: every field but the line's own.
std::string CallArguments(const json& line) {
  std::string list;
  for (const auto& [key, value] : line.items())
    if (key != "time" && key != "service" && key != "call") Append(list, key, value);
  return list;
}

std::string TimeCell(const json& line) {
  auto it = line.find("time");
  if (it == line.end() || !it->is_string()) return "-";
  std::string t = it->get<std::string>();
  // Index 10 follows a ten-character date, so the T before the time becomes a space; the final Z
  // goes too, as the header already says UTC.
  if (t.size() > 10 && t[10] == 'T') t[10] = ' ';
  if (!t.empty() && t.back() == 'Z') t.pop_back();
  // Cell would quote any time with that space in it, so it is used only when a control character
  // is present.
  for (char c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return Cell(t);
  return t.empty() ? "-" : t;
}

void Row(std::ostream& out, const std::string& time, const std::string& service,
         const std::string& name, const std::string& parameters) {
  auto column = [&](const std::string& text, int width) {
    out << text;
    // Text as wide as its column or wider still gets one space, which shifts the rest of the row:
    // 25 bytes in the time column push it by one.
    int pad = width - static_cast<int>(text.size());
    out << std::string(static_cast<size_t>(pad > 0 ? pad : 1), ' ');
  };
  column(time, kTimeWidth);
  column(service, kServiceWidth);
  if (parameters.empty()) {
    out << name << '\n';
    return;
  }
  column(name, kNameWidth);
  out << parameters << '\n';
}

}  // namespace

void EventsTable::Header(std::ostream& out) const {
  Row(out, "time (UTC)", "service", "name", "parameters");
}

void EventsTable::Line(std::string_view text, int64_t number, std::ostream& out,
                       std::ostream& err) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (text.empty()) return;
  // With exceptions off, bad JSON comes back as a discarded value, so a broken line is counted and
  // reading goes on.
  json line = json::parse(text, nullptr, false);
  std::string problem;
  if (line.is_discarded() || !line.is_object())
    problem = "not a JSON object";
  else if (!line.contains("service") || !line["service"].is_string() || !line.contains("call") ||
           !line["call"].is_string())
    problem = "not a recorded call (it needs the texts \"service\" and \"call\")";
  if (!problem.empty()) {
    ++skipped_;
    err << "thermae events: " << source_ << ":" << number << ": " << problem << "; skipped\n";
    return;
  }
  std::string service = Cell(line["service"].get<std::string>());
  std::string call = line["call"].get<std::string>();
  // An event call without a text name is treated as an other call.
  bool event = IsEventCall(call) && line.contains("name") && line["name"].is_string();
  if (event) {
    ++events_;
    Row(out, TimeCell(line), service, Cell(line["name"].get<std::string>()), EventParameters(line));
  } else {
    // Counted even when not listed, so that Summary can point to --all.
    ++calls_;
    if (all_) Row(out, TimeCell(line), service, "[" + Cell(call) + "]", CallArguments(line));
  }
  out.flush();
}

std::string EventsTable::Summary() const {
  std::string s = std::to_string(events_) + (events_ == 1 ? " event" : " events");
  if (calls_ > 0)
    s += ", " + std::to_string(calls_) + (calls_ == 1 ? " other call" : " other calls") +
         (all_ ? "" : " (--all lists them)");
  if (skipped_ > 0)
    s += ", " + std::to_string(skipped_) + (skipped_ == 1 ? " line skipped" : " lines skipped");
  return s;
}

int RunEvents(const EventsOptions& options, std::ostream& out, std::ostream& err,
              const std::function<bool()>& keepFollowing) {
  namespace fs = std::filesystem;
  EventsTable table(options.path, options.all);
  std::error_code ec;
  if (!options.follow) {
    std::ifstream in(options.path, std::ios::binary);
    // On Linux a directory can be opened as a stream, so it is tested for separately.
    if (!in || fs::is_directory(options.path, ec)) {
      err << "thermae events: cannot read '" << options.path << "'\n";
      return 1;
    }
    table.Header(out);
    int64_t number = 0;
    for (std::string line; std::getline(in, line);) table.Line(line, ++number, out, err);
    out << table.Summary() << "\n";
    return 0;
  }

  // Following: read what is there, then look again every pollMillis for what was appended. A line
  // is read once its newline has been written; a file that shrank was started anew.
  table.Header(out);
  out.flush();
  bool waitingSaid = false;
  std::uintmax_t offset = 0;
  int64_t number = 0;
  std::string pending;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    // Passing ec keeps a missing file from throwing; the loop waits for it and says so once.
    std::uintmax_t size = fs::file_size(options.path, ec);
    if (ec) {
      if (!waitingSaid) err << "thermae events: waiting for '" << options.path << "'\n";
      waitingSaid = true;
    } else {
      if (size < offset) {
        err << "thermae events: '" << options.path
            << "' was started anew; reading it from the top\n";
        offset = 0;
        number = 0;
        pending.clear();
      }
      if (size > offset) {
        std::ifstream in(options.path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(offset));
        while (in && offset < size) {
          // Reads no further than the size taken above; what is appended meanwhile is left to the
          // next pass, which starts at offset.
          in.read(chunk.data(), static_cast<std::streamsize>(
                                    std::min<std::uintmax_t>(chunk.size(), size - offset)));
          std::streamsize got = in.gcount();
          if (got <= 0) break;
          offset += static_cast<std::uintmax_t>(got);
          pending.append(chunk.data(), static_cast<size_t>(got));
        }
        for (size_t nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
          // The view points into pending, so Line must be done with it before erase. An unfinished
          // last line stays in pending until its newline arrives.
          table.Line(std::string_view(pending).substr(0, nl), ++number, out, err);
          pending.erase(0, nl + 1);
        }
      }
    }
    // Asked after each pass; without a callback the loop runs until the process is interrupted.
    if (keepFollowing && !keepFollowing()) break;
    // At least 1 ms, so a zero or negative pollMillis does not become a busy loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, options.pollMillis)));
  }
  out << table.Summary() << "\n";
  return 0;
}

}  // namespace app
