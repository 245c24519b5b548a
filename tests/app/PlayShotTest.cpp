/*
 * Checks the shot command's pictures, errors and treatment of saves, and the play command with and
 * without a display. These tests run whole commands through RunArgs and then look at the status,
 * the output and the files left behind. The last test needs no window: it hands SDL events to
 * app::WindowEvents and watches what reaches a GameWorld, namely clicks, back presses, saves and
 * paused sound.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Cli.h"
#include "app/PlayCommand.h"
#include "app/ShotCommand.h"
#include "backends/SqliteStore.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputSystem.h"
#include "engine/RectTransform.h"
#include "platform/MemoryStore.h"
#include "platform/SoundRecorder.h"
#include "scene/GameWorld.h"
#include "support/CliRunner.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

using testsupport::CliRun;
using testsupport::RunArgs;
using testsupport::ScopedEnv;

// Empties the folder as well as creating it, so tests can count the files in it. A second call
// with the same name in one process would wipe what the first caller wrote.
fs::path TempDir(const char* name) {
  // Per process: test runs of several checkouts may share /tmp.
  fs::path dir =
      fs::path(testing::TempDir()) / (std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(ShotTest, WritesAPngOfTheRequestedSize) {
  fs::path dir = TempDir("thermae_shot");
  // Without --size the picture is 720 by 1280. The last case shows that a capital X separates the
  // sides as well.
  struct Case {
    std::vector<std::string> size;
    int w, h;
  } cases[] = {{{}, 720, 1280}, {{"--size", "90x160"}, 90, 160}, {{"--size", "300X200"}, 300, 200}};
  for (const Case& c : cases) {
    // Named by width alone, so the cases need different widths; with two alike, the count of three
    // files below would fail.
    fs::path out = dir / ("frame_" + std::to_string(c.w) + ".png");
    std::vector<std::string> args{"shot", "--after", "0.5", "--out", out.string()};
    args.insert(args.end(), c.size.begin(), c.size.end());
    CliRun r = RunArgs(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(out.string()), std::string::npos);
    SDL_Surface* png = IMG_Load(out.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, c.w);
    EXPECT_EQ(png->h, c.h);
    SDL_FreeSurface(png);
  }
  // Exactly the three pictures: no working file may stay beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

TEST(ShotTest, BadSizesAndUnwritablePathsAreOneLine) {
  fs::path dir = TempDir("thermae_shot_errors");
  // 4097 is one past the limit. Bad arguments give status 2, while the unwritable paths further
  // down give 1.
  for (const char* size :
       {"abc", "0x10", "10x", "x10", "20000x10", "4097x10", "10x10x10", "-5x10", "1.5x2"}) {
    SCOPED_TRACE(size);
    CliRun r = RunArgs({"shot", "--after", "0", "--out", (dir / "f.png").string(), "--size", size});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("thermae shot: --size: '") + size +
                         "' is not WIDTHxHEIGHT with sides from 1 to 4096\n");
  }
  struct Case {
    std::string out, why;
  } cases[] = {
      {(dir / "missing" / "f.png").string(), "there is no folder"},
      {dir.string(), "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    CliRun r = RunArgs({"shot", "--after", "0", "--out", c.out});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("thermae shot: cannot write '" + c.out + "': " + c.why), std::string::npos)
        << r.err;
    // The first newline is also the last character, so the message is a single line. An empty text
    // would pass this too, since size() - 1 wraps round to npos; the check above is what proves
    // there is a message.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
  }
  // Covers both loops: neither a refused size nor a failed write may leave a file.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(ShotTest, ASaveIsReadButNeverWritten) {
  fs::path dir = TempDir("thermae_shot_save");
  fs::path savePath = dir / "save.db";
  {
    // The scope ends this store's life before the command opens the same file.
    auto store = platform::CreateSqliteStore(savePath.string());
    ASSERT_NE(store, nullptr);
    store->SetString("shot-test-marker", "kept");
    ASSERT_TRUE(store->Save());
  }
  // Opens the file afresh on each call, so it compares what is on disk and not what a store still
  // holds in memory. Only keys and text values are taken.
  auto entries = [&] {
    auto store = platform::CreateSqliteStore(savePath.string());
    std::vector<std::string> out;
    for (const auto& e : store->Entries()) out.push_back(e.key + "=" + e.textValue);
    return out;
  };
  std::vector<std::string> before = entries();
  CliRun r = RunArgs({"shot", "--after", "1", "--out", (dir / "f.png").string(), "--save",
                      savePath.string(), "--size", "45x80"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(entries(), before);

  // Opening a missing SQLite file commonly creates it, so the test checks that the mistyped name
  // is refused without leaving a new save or a picture.
  r = RunArgs({"shot", "--after", "1", "--out", (dir / "g.png").string(), "--save",
               (dir / "none.db").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no save file"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "none.db"));
  EXPECT_FALSE(fs::exists(dir / "g.png"));
}

TEST(PlayTest, OpensTheWindowForSomeFramesAndQuitsProperly) {
  ScopedEnv env;
  // SDL's dummy drivers open a window and an audio device without a display or a sound card, so
  // this runs on a build machine.
  env.Set("SDL_VIDEODRIVER", "dummy");
  env.Set("SDL_AUDIODRIVER", "dummy");
  fs::path dir = TempDir("thermae_play");
  fs::path savePath = dir / "save.db";
  CliRun r = RunArgs({"play", "--frames", "5", "--save", savePath.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The fallback announces itself with the word "headless", so its absence shows that the window
  // path was taken.
  EXPECT_EQ(r.out.find("headless"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("thermae play: sounds rendered in "), std::string::npos) << r.out;
  // Quitting wrote the save.
  EXPECT_TRUE(platform::SqliteStore::Check(savePath.string()).empty());

  CliRun help = RunArgs({"play", "--help"});
  EXPECT_NE(help.out.find("--frames"), std::string::npos);
}

TEST(PlayTest, WithoutADisplayItSaysSoAndSimulates) {
  ScopedEnv env;
  // SDL_VIDEODRIVER is on the list because a driver named there, such as the dummy one, can open a
  // window where there is no display.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) env.Set(name, nullptr);
  CliRun r = RunArgs({"play", "--save", (TempDir("thermae_play_headless") / "s.db").string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1),
            "thermae play: no display found; running the headless simulation instead\n");
  EXPECT_NE(r.out.find("frames: 600"), std::string::npos) << r.out;
}

// The window's events as the game hears them, fed straight to the loop's event handling.
TEST(PlayTest, WindowEventsBecomeTapsKeysAndPauses) {
  scene::GameWorld world;
  engine::Scene& scene = world.scene();
  engine::GameObject& canvas = scene.CreateUIObject("TestCanvas");
  // A high sorting order, meant to put this canvas above the game's own, so that taps reach the
  // test button stretched across it.
  canvas.AddComponent<engine::Canvas>().sortingOrder = 100;
  engine::GameObject& buttonObject = scene.CreateUIObject("TestButton", &canvas);
  buttonObject.rectTransform()->Stretch();
  buttonObject.AddComponent<engine::Image>();
  auto& button = buttonObject.AddComponent<engine::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  int backs = 0;
  world.input().AddKeyListener(engine::Key::Back, [&] { ++backs; });
  world.Step();

  const uint32_t kWindow = 7;
  // The window is 360 by 640, so the mouse position (180, 320) and the finger position (0.5, 0.5),
  // which SDL gives as a share of the window, are the same point: its middle.
  app::WindowEvents events(world, kWindow, 360, 640);
  // Handles the event and then advances the world. Events passed to Handle alone wait for the next
  // send, so a press and its release arrive within one step.
  auto send = [&](SDL_Event e) {
    events.Handle(e);
    world.Step();
  };
  SDL_Event e{};
  auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event m{};
    m.type = type;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.which = which;
    m.button.x = x;
    m.button.y = y;
    return m;
  };
  events.Handle(mouse(SDL_MOUSEBUTTONDOWN, 180, 320));
  send(mouse(SDL_MOUSEBUTTONUP, 180, 320));
  EXPECT_EQ(clicks, 1);

  // A touch, and the mouse events SDL makes of it: one click.
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  finger.tfinger.fingerId = 3;
  // SDL sends mouse events marked SDL_TOUCH_MOUSEID along with a touch. If they counted as well,
  // clicks would go from 1 to 3 instead of 2.
  events.Handle(finger);
  events.Handle(mouse(SDL_MOUSEBUTTONDOWN, 180, 320, SDL_TOUCH_MOUSEID));
  finger.type = SDL_FINGERUP;
  events.Handle(finger);
  send(mouse(SDL_MOUSEBUTTONUP, 180, 320, SDL_TOUCH_MOUSEID));
  EXPECT_EQ(clicks, 2);

  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  send(e);
  e.key.repeat = 1;  // held down: not another press
  send(e);
  EXPECT_EQ(backs, 1);

  // Minimising pauses once (the store saves, the sound stops); coming back resumes.
  platform::MemoryStore& store = *world.memoryStore();
  // Taken as a baseline because the steps above may have saved already; only the difference
  // matters.
  int saves = store.saveCount();
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  w.window.windowID = kWindow;
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  events.Handle(w);
  // The same event a second time must neither save again nor disturb the pause.
  events.Handle(w);
  EXPECT_TRUE(events.paused());
  EXPECT_EQ(store.saveCount(), saves + 1);
  EXPECT_TRUE(world.sound()->paused());
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  events.Handle(w);
  EXPECT_FALSE(events.paused());
  EXPECT_FALSE(world.sound()->paused());

  // Another window's close is not ours; ours ends the loop.
  w.window.event = SDL_WINDOWEVENT_CLOSE;
  // Only the window id differs from the event that ends the loop below, so this isolates the check
  // on the id.
  w.window.windowID = kWindow + 1;
  events.Handle(w);
  EXPECT_TRUE(events.running());
  w.window.windowID = kWindow;
  events.Handle(w);
  EXPECT_FALSE(events.running());
}

}  // namespace
