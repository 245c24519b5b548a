#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputSystem.h"
#include "platform/HttpClient.h"
#include "platform/KeyValueStore.h"

namespace app {

// A recorded window session (`thermae play --record`), everything `thermae replay` needs to play
// it again headless and end in the same state: the start (seed, outside services, window size,
// clocks, the whole save) and, in the order they happened, every input event, clock reading,
// network answer and frame.
//
// The file is text, one step a line, so that a session can be read and diffed:
//   thermae-replay 1                       the format and its version
//   settings {JSON}                        the start
//   c DWALL DMONO                          the clocks moved (100 ns ticks; the wall clock may go
//   back) z MINUTES                              the device's offset from UTC changed w WIDTH
//   HEIGHT                         the window's size in points p d|m|u|c X Y ID a pointer went
//   down, moved, up or was cancelled k back|developer                       a key s 1|0 the app was
//   paused or resumed r 1|0                                  the network became reachable or not h
//   {JSON}                               a web answer, delivered in the next frame f FRAME_US
//   REAL_US                     a frame of that game and real duration end {JSON} the frame count
//   and the save as the session left it crc XXXXXXXX                           CRC-32 of every byte
//   before this line
// A file of another version, cut short or changed after it was written is refused.
struct ReplaySettings {
  uint64_t seed = 1;
  std::string platform = "desktop";         // desktop, android-sim or ios-sim
  std::optional<std::string> remoteConfig;  // what the remote-config file held at the start
  std::string simulatedAds;                 // THERMAE_SIM_ADS at the start
  int windowWidth = 360;
  int windowHeight = 640;
  int64_t utcTicks = 0;   // the wall clock at the start, as DateTime ticks (UTC)
  int offsetMinutes = 0;  // the device's offset from UTC at the start
  bool reachable = true;  // the network at the start
  std::vector<platform::KeyValueStore::Entry> save;
};

struct ReplayStep {
  enum class Kind : uint8_t { Clock, Zone, Window, Pointer, Key, Pause, Reach, Http, Frame };
  Kind kind = Kind::Frame;
  // Clock: wall and monotonic advance in ticks. Zone: minutes. Window: width, height. Key: 0 back,
  // 1 developer. Pause, Reach: 1 or 0. Http: the index into Replay::http. Frame: frame and real
  // microseconds.
  int64_t a = 0;
  int64_t b = 0;
  engine::PointerEvent pointer;
};

struct ReplayAnswer {
  size_t request = 0;  // which request, in the order they were sent
  platform::HttpResponse response;
};

struct Replay {
  ReplaySettings settings;
  std::vector<ReplayStep> steps;
  std::vector<ReplayAnswer> answers;
  int64_t frames = 0;
  std::vector<platform::KeyValueStore::Entry> finalSave;
};

inline constexpr int kReplayVersion = 1;

// Writes a replay file as the session goes (steps are appended as they happen); Finish adds the
// end and the checksum. A file that was never finished is refused by the reader.
class ReplayWriter {
 public:
  // Null with one line in `error` when the file cannot be made.
  static std::unique_ptr<ReplayWriter> Open(const std::string& path, const ReplaySettings& settings,
                                            std::string& error);
  ~ReplayWriter();
  ReplayWriter(const ReplayWriter&) = delete;
  ReplayWriter& operator=(const ReplayWriter&) = delete;

  void Step(const ReplayStep& step);
  // Writes the answer and its Http step.
  void Answer(const ReplayAnswer& answer);
  // False with one line in `error` when the file could not be written completely.
  bool Finish(int64_t frames, const std::vector<platform::KeyValueStore::Entry>& finalSave,
              std::string& error);

 private:
  ReplayWriter() = default;
  void Line(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string path_;
  uint32_t crc_ = 0;
  size_t answers_ = 0;
  bool failed_ = false;
};

// Reads a replay file; none, with one line in `problem`, for a file that is not one, of another
// version, damaged or cut short.
std::optional<Replay> ReadReplay(const std::string& path, std::string& problem);
std::optional<Replay> ParseReplay(std::string_view text, std::string& problem);

// CRC-32 (the zlib polynomial) of `bytes`, continuing from `crc`.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace app
