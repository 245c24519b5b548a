#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace app {

struct EventsOptions {
  std::string path;
  // Keep reading what a running game appends (waiting for the file when it does not exist yet),
  // until interrupted.
  bool follow = false;
  // List every recorded call of the services, not only their events.
  bool all = false;
  // How long --follow waits before it looks at the file again.
  int pollMillis = 250;
};

// One recorded events file (`--events` of a simulated phone) as a table: one row per event, with
// the time it was sent, the service that received it, its name and its parameters. Events are
// the analytics service's and the social SDK's app events and the attribution SDK's events; the
// services' other calls (initialisation, app activations, the store review) are counted, and
// listed with `all`. A line that is not a recorded call is reported on `err` with its line number
// and skipped. Reads the lines as they are appended with `follow`.
class EventsTable {
 public:
  // `source` names the file in the messages about its lines.
  EventsTable(std::string source, bool all) : source_(std::move(source)), all_(all) {}

  void Header(std::ostream& out) const;
  // One line of the file; `number` counts from 1.
  void Line(std::string_view text, int64_t number, std::ostream& out, std::ostream& err);
  // "12 events, 3 other calls (--all lists them), 1 line skipped".
  std::string Summary() const;

 private:
  std::string source_;
  bool all_;
  int64_t events_ = 0, calls_ = 0, skipped_ = 0;
};

// `thermae events FILE [--follow] [--all]`. Returns 0, or 1 when the file cannot be read (without
// --follow). With --follow it returns only when `keepFollowing` (asked between looks at the file;
// none: for ever) says to stop.
int RunEvents(const EventsOptions& options, std::ostream& out, std::ostream& err,
              const std::function<bool()>& keepFollowing = {});

}  // namespace app
