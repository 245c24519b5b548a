/*
 * Stands between the device and a running game, and turns what the game is told into replay steps.
 * Sample moves the game's clock by the same differences it adds to the pending totals, and each
 * event method flushes those totals before writing its own step, so the file keeps the order in
 * which the game met the changes. Web answers take the same path through the client wrapper, and
 * Finish closes the file with the number of frames recorded.
 */
#include "app/SessionRecorder.h"

#include <utility>

#include "platform/HttpClient.h"

namespace app {
namespace {

using engine::TimeSpan;
using Kind = ReplayStep::Kind;

// Passes requests to the real client and tells the recorder each answer before the game hears it.
class RecordingHttp final : public platform::HttpClient {
 public:
  RecordingHttp(std::unique_ptr<platform::HttpClient> inner, SessionRecorder* recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}

  // A request's number is its zero-based place in the order of sending, so answers that come back
  // out of order still name their request. The callback holds the recorder, not this wrapper, so
  // of the two only the recorder must outlive a pending answer.
  void Send(platform::HttpRequest request, Done done) override {
    size_t index = sent_++;
    SessionRecorder* recorder = recorder_;
    inner_->Send(std::move(request),
                 [recorder, index, done = std::move(done)](const platform::HttpResponse& r) {
                   recorder->Answer(index, r);
                   done(r);
                 });
  }

 private:
  std::unique_ptr<platform::HttpClient> inner_;
  SessionRecorder* recorder_;
  size_t sent_ = 0;
};

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path,
                                                       ReplaySettings settings,
                                                       std::unique_ptr<platform::Clock> device,
                                                       std::string& error) {
  std::unique_ptr<SessionRecorder> r(new SessionRecorder());
  r->system_ = std::move(device);
  r->network_ = platform::CreateSystemReachability();
  engine::DateTime now = r->system_->UtcNow();
  // Whole minutes, with any remainder dropped: +5:30 gives 330. The game's clock is built from
  // this same figure, so it agrees with the file.
  r->offsetMinutes_ =
      static_cast<int>(r->system_->LocalOffset().Ticks() / TimeSpan::kTicksPerMinute);
  r->wallTicks_ = now.UtcTicks();
  r->monotonicTicks_ = r->system_->Monotonic().Ticks();
  r->lastNetworkCheck_ = r->monotonicTicks_;
  r->clock_ = platform::ManualClock(now, TimeSpan::FromMinutes(r->offsetMinutes_));
  r->reachability_.reachable = r->network_->IsReachable();
  settings.utcTicks = r->wallTicks_;
  settings.offsetMinutes = r->offsetMinutes_;
  settings.reachable = r->reachability_.reachable;
  r->writer_ = ReplayWriter::Open(path, settings, error);
  if (!r->writer_) return nullptr;
  return r;
}

SessionRecorder::~SessionRecorder() = default;

platform::DeviceBackends SessionRecorder::Wrap(platform::DeviceBackends backends) {
  if (!backends.http) return backends;
  auto make = backends.http;
  // The factory keeps a bare pointer to this recorder, which must therefore outlive every client
  // made through it.
  backends.http = [make, this](platform::MainThreadQueue& queue) {
    return std::unique_ptr<platform::HttpClient>(new RecordingHttp(make(queue), this));
  };
  return backends;
}

void SessionRecorder::Sample() {
  int64_t wall = system_->UtcNow().UtcTicks();
  int64_t monotonic = system_->Monotonic().Ticks();
  // A reading below the last one counts as no time passed: after 500, a reading of 480 gives 0 and
  // a later 510 gives 10. The wall difference stays signed, since that clock may be set back.
  if (monotonic < monotonicTicks_) monotonic = monotonicTicks_;
  int64_t dWall = wall - wallTicks_, dMono = monotonic - monotonicTicks_;
  wallTicks_ = wall;
  monotonicTicks_ = monotonic;
  clock_.AdvanceUtc(TimeSpan::FromTicks(dWall));
  clock_.AdvanceMonotonic(TimeSpan::FromTicks(dMono));
  // Several samples may pass before a step is written; three of 16 ms leave one Clock step of 48
  // ms.
  pendingWall_ += dWall;
  pendingMonotonic_ += dMono;
  int offset = static_cast<int>(system_->LocalOffset().Ticks() / TimeSpan::kTicksPerMinute);
  if (offset != offsetMinutes_) {
    offsetMinutes_ = offset;
    clock_.SetLocalOffset(TimeSpan::FromMinutes(offset));
    pendingZone_ = true;
  }
  if (monotonic - lastNetworkCheck_ >= TimeSpan::kTicksPerSecond) {
    lastNetworkCheck_ = monotonic;
    bool reachable = network_->IsReachable();
    if (reachable != reachability_.reachable) {
      reachability_.reachable = reachable;
      pendingReach_ = true;
    }
  }
}

void SessionRecorder::Flush() {
  if (pendingWall_ != 0 || pendingMonotonic_ != 0) {
    writer_->Step({Kind::Clock, pendingWall_, pendingMonotonic_, {}});
    pendingWall_ = pendingMonotonic_ = 0;
  }
  // These two carry the new state, not a difference, so several changes since the last step shrink
  // to the latest.
  if (pendingZone_) writer_->Step({Kind::Zone, offsetMinutes_, 0, {}});
  if (pendingReach_) writer_->Step({Kind::Reach, reachability_.reachable ? 1 : 0, 0, {}});
  pendingZone_ = pendingReach_ = false;
}

void SessionRecorder::Pointer(const engine::PointerEvent& event) {
  Flush();
  writer_->Step({Kind::Pointer, 0, 0, event});
}

void SessionRecorder::Key(engine::Key key) {
  Flush();
  writer_->Step({Kind::Key, key == engine::Key::Back ? 0 : 1, 0, {}});
}

void SessionRecorder::Window(int width, int height) {
  Flush();
  writer_->Step({Kind::Window, width, height, {}});
}

void SessionRecorder::Pause(bool paused) {
  Flush();
  writer_->Step({Kind::Pause, paused ? 1 : 0, 0, {}});
}

void SessionRecorder::Frame(int64_t frameMicros, int64_t realMicros) {
  Flush();
  writer_->Step({Kind::Frame, frameMicros, realMicros, {}});
  ++frames_;
}

void SessionRecorder::Answer(size_t request, const platform::HttpResponse& response) {
  Flush();
  writer_->Answer({request, response});
}

bool SessionRecorder::Finish(const std::vector<platform::KeyValueStore::Entry>& finalSave,
                             std::string& error) {
  return writer_->Finish(frames_, finalSave, error);
}

}  // namespace app
