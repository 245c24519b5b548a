#include "app/ReplayCommand.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>

#include "app/ReplayFile.h"
#include "app/SaveCommand.h"
#include "app/SaveJson.h"
#include "app/TempFolder.h"
#include "backends/SoftwareRenderer.h"
#include "engine/DrawList.h"
#include "engine/NumberFormat.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"
#include "platform/MemoryStore.h"
#include "platform/Reachability.h"
#include "platform/SoundOutput.h"
#include "scene/GameWorld.h"
#include "state/RecordRepair.h"

namespace app {
namespace {

using Entry = platform::KeyValueStore::Entry;
using Kind = ReplayStep::Kind;

// The shot's size in pixels. Pointer input goes by the recorded window size instead, so the two
// are independent.
constexpr int kShotWidth = 720, kShotHeight = 1280;

// Answers the game's web requests with the recorded answers, each in the frame it came in.
class ReplayHttp final : public platform::HttpClient {
 public:
  void Attach(platform::MainThreadQueue* queue) { queue_ = queue; }

  // A request's index is its place in the order of sending. Entries stay in sent_ after they are
  // answered, so later indexes do not shift. An answer whose step came before the request is
  // waiting in early_ and is delivered here.
  void Send(platform::HttpRequest, Done done) override {
    size_t index = sent_.size();
    sent_.push_back(std::move(done));
    if (auto it = early_.find(index); it != early_.end()) {
      Deliver(index, it->second);
      early_.erase(it);
    }
  }

  // The recorded answer to request `index`; held until the game has sent it.
  void Answer(size_t index, const platform::HttpResponse& response) {
    if (index < sent_.size())
      Deliver(index, response);
    else
      early_[index] = response;
  }

 private:
  void Deliver(size_t index, const platform::HttpResponse& response) {
    // An emptied callback marks a request as answered, so a second answer to it is dropped.
    if (!queue_ || !sent_[index]) return;
    Done done = std::move(sent_[index]);
    sent_[index] = nullptr;
    // Posted rather than called here, so the callback does not run inside the game's own Send.
    queue_->Post([done = std::move(done), response] { done(response); });
  }

  platform::MainThreadQueue* queue_ = nullptr;
  std::vector<Done> sent_;
  std::map<size_t, platform::HttpResponse> early_;
};

// Sets an environment variable for the replay and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // Copied, because the setenv or unsetenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // An empty value removes the variable, so a setting from the caller's shell does not leak into
    // the replay.
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Kept as a bare pointer: the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// Empty when the two values are equal, otherwise the word for what differs.
std::string Same(const Entry& a, const Entry& b) {
  if (a.type != b.type) return "type";
  switch (a.type) {
    case platform::KeyValueStore::Type::Int:
      return a.intValue == b.intValue ? "" : "value";
    case platform::KeyValueStore::Type::Float:
      // NaN compares unequal to itself, so without this line a NaN that was replayed correctly
      // would count as a difference.
      if (std::isnan(a.floatValue) && std::isnan(b.floatValue)) return "";
      return a.floatValue == b.floatValue ? "" : "value";
    case platform::KeyValueStore::Type::Text:
      return a.textValue == b.textValue ? "" : "value";
  }
  return "value";
}

// One line per key that differs, at most `limit`, and how many there were.
std::vector<std::string> Differences(const std::vector<Entry>& want,
                                     const std::vector<Entry>& got) {
  // Keyed maps make the order of the entries irrelevant and sort the report by key. They point
  // into `want` and `got`, and for a repeated key the later entry counts.
  std::map<std::string, const Entry*> a, b;
  for (const Entry& e : want) a[e.key] = &e;
  for (const Entry& e : got) b[e.key] = &e;
  std::vector<std::string> lines;
  for (const auto& [key, e] : a) {
    auto it = b.find(key);
    if (it == b.end())
      lines.push_back(key + ": recorded " + recordrepair::Shown(*e) + ", missing in the replay");
    else if (!Same(*e, *it->second).empty())
      lines.push_back(key + ": recorded " + recordrepair::Shown(*e) + ", replayed " +
                      recordrepair::Shown(*it->second));
  }
  // Keys present on both sides were compared above, so this pass adds just the ones the recording
  // lacks.
  for (const auto& [key, e] : b)
    if (!a.count(key)) lines.push_back(key + ": not recorded, replayed " + recordrepair::Shown(*e));
  return lines;
}

}  // namespace

// Returns 2 for options that cannot be used; 1 when the recording cannot be read, the shot or save
// cannot be made, or the final saves differ; otherwise 0.
int RunReplay(const ReplayOptions& options, std::ostream& out, std::ostream& err) {
  // Written as a negated range so that NaN, for which every comparison is false, is refused too.
  if (options.untilSeconds &&
      !(*options.untilSeconds >= 0 && std::isfinite(*options.untilSeconds))) {
    err << "thermae replay: --until: give a number of seconds of at least 0\n";
    return 2;
  }
  if (!options.saveTo.empty())
    if (std::string problem = NewSaveProblem(options.saveTo, options.replaceSave);
        !problem.empty()) {
      err << "thermae replay: --save-to: " << problem << "\n";
      return 2;
    }
  std::string problem;
  std::optional<Replay> replay = ReadReplay(options.path, problem);
  if (!replay) {
    err << "thermae replay: " << problem << "\n";
    return 1;
  }
  const ReplaySettings& s = replay->settings;

  // The recorded start: the save, the clocks, the network and the outside services' forms.
  std::unique_ptr<platform::MemoryStore> store = platform::CreateMemoryStore();
  for (const Entry& e : s.save) {
    if (e.type == platform::KeyValueStore::Type::Int) store->SetInt(e.key, e.intValue);
    if (e.type == platform::KeyValueStore::Type::Float) store->SetFloat(e.key, e.floatValue);
    if (e.type == platform::KeyValueStore::Type::Text) store->SetString(e.key, e.textValue);
  }
  store->Save();
  platform::ManualClock clock(engine::DateTime::FromUtcTicks(s.utcTicks),
                              engine::TimeSpan::FromMinutes(s.offsetMinutes));
  platform::SettableReachability network;
  network.reachable = s.reachable;
  ReplayHttp http;
  TempFolder scratch("thermae-replay");
  ScopedVariable ads("THERMAE_SIM_ADS", s.simulatedAds);

  scene::GameWorld::Options worldOptions;
  worldOptions.seed = s.seed;
  worldOptions.services.store = store.get();
  worldOptions.services.clock = &clock;
  worldOptions.services.outside.reachability = &network;
  worldOptions.services.outside.http = &http;
  // A replay of hours keeps no record of its sounds and haptic taps.
  std::unique_ptr<platform::SoundOutput> silence = platform::CreateSilentOutput();
  worldOptions.services.sound = silence.get();
  platform::CountingHaptics haptics;
  worldOptions.services.haptics = &haptics;
  // A platform name that does not parse is replayed as the desktop.
  worldOptions.outside.mode =
      platform::ParsePlatformMode(s.platform).value_or(platform::PlatformMode::Desktop);
  // The recording holds the config's text but the option takes a file, so it is written to the
  // scratch folder. The temporary stream closes at the end of its statement, before the path is
  // handed on.
  if (s.remoteConfig) {
    std::string file = scratch.path() + "/remote-config.json";
    std::ofstream(file, std::ios::binary) << *s.remoteConfig;
    worldOptions.outside.remoteConfigFile = file;
  }

  // The last frame the replay runs, to draw it when asked.
  size_t lastFrame = replay->steps.size();
  // The test comes before the decrement, so three steps are visited as 2, 1, 0 and the unsigned
  // index does not wrap inside the loop. With no frame at all, lastFrame stays one past the end
  // and matches no step.
  for (size_t i = replay->steps.size(); i-- > 0;)
    if (replay->steps[i].kind == Kind::Frame) {
      lastFrame = i;
      break;
    }
  std::unique_ptr<platform::ImageRenderer> renderer;
  if (!options.shotPath.empty()) {
    std::string error;
    renderer = platform::CreateSoftwareRenderer(kShotWidth, kShotHeight, {}, &error);
    if (!renderer) {
      err << "thermae replay: " << error << "\n";
      return 1;
    }
  }

  std::vector<Entry> finalSave;
  int64_t frames = 0;
  bool stoppedEarly = false;
  double gameSeconds = 0;
  {
    scene::GameWorld world(worldOptions);
    http.Attach(&world.outsideServices()->queue());
    world.input().SetWindowSize(s.windowWidth, s.windowHeight);
    engine::DrawList drawList;
    bool capture = false;
    // The stage refers to drawList and capture, which are destroyed before the world, so it is
    // taken off again after Quit.
    world.scene().SetDrawStage([&](engine::Scene& scene) {
      if (capture) drawList.Build(scene, {float(kShotWidth), float(kShotHeight)});
    });
    // In microseconds: 1.5 seconds becomes 1500000. Without a limit the largest value stands in.
    const int64_t until =
        options.untilSeconds ? std::llround(*options.untilSeconds * 1e6) : INT64_MAX;
    for (size_t i = 0; i < replay->steps.size(); ++i) {
      const ReplayStep& step = replay->steps[i];
      switch (step.kind) {
        case Kind::Clock:
          // The wall clock and the monotonic clock move by separate amounts, so a recorded jump of
          // one leaves the other alone.
          clock.AdvanceUtc(engine::TimeSpan::FromTicks(step.a));
          clock.AdvanceMonotonic(engine::TimeSpan::FromTicks(step.b));
          break;
        case Kind::Zone:
          clock.SetLocalOffset(engine::TimeSpan::FromMinutes(static_cast<double>(step.a)));
          break;
        case Kind::Window:
          world.input().SetWindowSize(static_cast<int>(step.a), static_cast<int>(step.b));
          break;
        case Kind::Pointer:
          world.input().Queue(step.pointer);
          break;
        case Kind::Key:
          world.input().QueueKey(step.a == 0 ? engine::Key::Back : engine::Key::DeveloperOpen);
          break;
        case Kind::Pause:
          world.scene().NotifyPause(step.a != 0);
          break;
        case Kind::Reach:
          network.reachable = step.a != 0;
          break;
        case Kind::Http: {
          // step.a picks the recorded answer, and the answer itself says which request it belongs
          // to.
          const ReplayAnswer& a = replay->answers[static_cast<size_t>(step.a)];
          http.Answer(a.request, a.response);
          break;
        }
        case Kind::Frame: {
          // Decided before Advance, as the draw list has to be built during the frame. With a
          // limit of 1500000, a frame of 16667 starting at 1490000 would reach 1506667 and so is
          // the last.
          bool last = i == lastFrame || world.scene().time().timeMicros + step.a >= until;
          capture = renderer && last;
          world.Advance(step.a, step.b);
          ++frames;
          break;
        }
      }
      if (world.scene().time().timeMicros >= until) {
        // Reaching the limit on the very last step is a complete replay, so the saves are still
        // compared.
        stoppedEarly = i + 1 < replay->steps.size();
        break;
      }
    }
    gameSeconds = static_cast<double>(world.scene().time().timeMicros) / 1e6;
    // Quit comes before the entries are read, so anything it writes is included; the play loop
    // finishes its recording in the same order.
    world.Quit();
    world.scene().SetDrawStage(nullptr);
    if (renderer) renderer->Draw(drawList);
    finalSave = store->Entries();
  }

  out << "replayed " << frames << " frames, "
      << engine::FormatGeneral(std::round(gameSeconds * 1000) / 1000) << " s of game time"
      << (stoppedEarly ? " (stopped by --until)" : "") << "\n";
  // A failed shot sets the status but does not end the run: the save is still written and
  // compared.
  int status = 0;
  if (renderer) {
    std::string error;
    if (renderer->SavePng(options.shotPath, &error)) {
      out << "shot: " << options.shotPath << "\n";
    } else {
      err << "thermae replay: " << error << "\n";
      status = 1;
    }
  }
  if (!options.saveTo.empty()) {
    std::string error;
    if (WriteNewSave(*store, options.saveTo, error)) {
      out << "save: " << options.saveTo << " (" << finalSave.size() << " keys)\n";
    } else {
      err << "thermae replay: " << error << "\n";
      status = 1;
    }
  }
  // A save taken midway cannot be expected to equal the one from the recording's end.
  if (stoppedEarly) return status;
  std::vector<std::string> differences = Differences(replay->finalSave, finalSave);
  if (differences.empty()) {
    out << "the save matches the recording key for key (" << finalSave.size() << " keys)\n";
    return status;
  }
  // With 23 differences, 20 are listed and the next line says 3 more; the closing count is the
  // full 23.
  constexpr size_t kShown = 20;
  for (size_t i = 0; i < differences.size() && i < kShown; ++i)
    err << "thermae replay: " << differences[i] << "\n";
  if (differences.size() > kShown)
    err << "thermae replay: and " << differences.size() - kShown << " more keys\n";
  err << "thermae replay: the replay ended in another state than the recording ("
      << differences.size() << (differences.size() == 1 ? " key differs" : " keys differ") << ")\n";
  return 1;
}

}  // namespace app
