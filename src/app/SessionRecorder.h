#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ReplayFile.h"
#include "engine/InputSystem.h"
#include "platform/Clock.h"
#include "platform/OutsideServices.h"
#include "platform/Reachability.h"

namespace app {

// Records a window session into a replay file (`thermae play --record`). While it records, the
// game reads the time and the network through it: its clock is the system's, read once per turn
// of the window's loop (Sample), and its network state is the machine's, read once a second; web
// answers pass through a wrapper of the real client. Everything the game is told (input events,
// window sizes, pauses, clock readings, network changes, web answers and frames) is appended to the
// file as it happens, so that `thermae replay` plays the same session again. Main thread only.
class SessionRecorder {
 public:
  // Starts the file with the session's start; the device's clock (`device`, the system's or one
  // shifted from it) is read now. Null with one line in `error` when the file cannot be made.
  static std::unique_ptr<SessionRecorder> Open(const std::string& path, ReplaySettings settings,
                                               std::unique_ptr<platform::Clock> device,
                                               std::string& error);
  ~SessionRecorder();

  // What the game is built on while recording.
  platform::Clock& clock() { return clock_; }
  platform::Reachability& reachability() { return reachability_; }
  // The back-ends with the web client wrapped, so that its answers are recorded.
  platform::DeviceBackends Wrap(platform::DeviceBackends backends);

  // Reads the system's clocks (and, once a second, the network) into the game's.
  void Sample();
  void Pointer(const engine::PointerEvent& event);
  void Key(engine::Key key);
  void Window(int width, int height);
  void Pause(bool paused);
  void Frame(int64_t frameMicros, int64_t realMicros);
  // A web answer as the game is about to be given it (inside a frame).
  void Answer(size_t request, const platform::HttpResponse& response);

  // Ends the file with the frame count and the save as the session left it.
  bool Finish(const std::vector<platform::KeyValueStore::Entry>& finalSave, std::string& error);

 private:
  SessionRecorder() = default;
  void Flush();  // writes the clock and network changes before the next step

  std::unique_ptr<ReplayWriter> writer_;
  std::unique_ptr<platform::Clock> system_;
  std::unique_ptr<platform::Reachability> network_;
  platform::ManualClock clock_;
  platform::SettableReachability reachability_;
  int64_t wallTicks_ = 0, monotonicTicks_ = 0;  // last read from the system
  int64_t pendingWall_ = 0, pendingMonotonic_ = 0;
  int offsetMinutes_ = 0;
  bool pendingZone_ = false, pendingReach_ = false;
  int64_t lastNetworkCheck_ = 0;  // monotonic ticks
  int64_t frames_ = 0;
};

}  // namespace app
