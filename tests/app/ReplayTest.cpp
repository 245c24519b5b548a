/*
 * Records a scripted window session, replays it and expects the same save, then tests the replay
 * file format by itself. Script feeds the SDL queue while app::RunPlay records; the replay command
 * reads that recording and writes its own save, and Keys turns both saves into comparable text.
 * The format tests start from SmallReplay, a short valid recording, and damage copies of it to see
 * that app::ParseReplay refuses them. The first test also edits a recording and renews its
 * checksum, to tell a differing save from a damaged file.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/ReplayFile.h"
#include "app/TempFolder.h"
#include "backends/SqliteStore.h"
#include "engine/Log.h"
#include "support/CliRunner.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"

namespace {

using Entry = platform::KeyValueStore::Entry;
using testsupport::RunArgs;

// Each entry becomes one string with its type and all its values, so a number stored as text
// differs from the same number stored as an integer. A store that can't be opened gives an empty
// list; the session test rules that out by asking for more than ten entries before it compares.
std::vector<std::string> Keys(const std::string& savePath) {
  auto store = platform::CreateSqliteStore(savePath);
  std::vector<std::string> out;
  if (!store) return out;
  for (const Entry& e : store->Entries()) {
    std::ostringstream s;
    s << e.key << "|" << static_cast<int>(e.type) << "|" << e.intValue << "|" << e.floatValue << "|"
      << e.textValue;
    out.push_back(s.str());
  }
  return out;
}

// RunPlay makes the window itself and the test never gets its id. SDL numbers windows from 1, so
// the first id that answers is taken; 0 means that none was found.
Uint32 OurWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_GetWindowFromID(id)) return id;
  return 0;
}

// A scripted player at the window: taps across the screen, a resize, a minimise and a return,
// Esc and the developer shortcut, each at a fixed frame.
void Script(int64_t frames) {
  static int64_t last = -1;
  if (frames == last) return;  // once per frame, however often the loop turns while paused
  last = frames;
  // SDL_PushEvent copies the event into the queue, so the local one may go out of scope. The loop
  // then receives it the way it receives real input.
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  auto mouse = [&](Uint32 type, int x, int y) {
    SDL_Event m{};
    m.type = type;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = x;
    m.button.y = y;
    push(m);
  };
  auto window = [&](Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = OurWindow();
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    push(e);
  };
  auto key = [&](SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    push(e);
  };
  if (frames == 20) key(SDLK_F1);  // far into the game: floors open, money flows
  if (frames >= 30 && frames % 4 == 0) {
    // Spreads the taps by arithmetic and not at random, so each run sends the same ones. The first
    // comes at frame 32: i is 8, x is 20 + 296 = 316, and y is 300 + 424 % 340 = 384. x stays
    // within 20 to 339 and y within 300 to 639.
    int i = static_cast<int>(frames / 4);
    int x = 20 + (i * 37) % 320, y = 300 + (i * 53) % 340;
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    mouse(SDL_MOUSEBUTTONUP, x, y);
  }
  // Only the event is sent; the SDL window itself keeps its size.
  if (frames == 90) window(SDL_WINDOWEVENT_SIZE_CHANGED, 400, 700);
  if (frames == 120) {
    // Back before the next frame: the loop waits for this while minimised.
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
  }
  if (frames == 150) key(SDLK_ESCAPE);
}

TEST(ReplayTest, AScriptedWindowSessionReplaysToTheSameSave) {
  testsupport::ScopedEnv env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  env.Set("SDL_AUDIODRIVER", "dummy");
  engine::LogCapture quiet;
  app::TempFolder folder("thermae-replay-test");
  std::string save = folder.path() + "/save.db", record = folder.path() + "/session.replay";
  {
    // The player had played before: the recording starts from that save.
    auto store = platform::CreateSqliteStore(save);
    store->SetString("money", "2500");
    store->SetString("playerNote", "from an earlier session");
    ASSERT_TRUE(store->Save());
  }
  app::PlayOptions play;
  play.savePath = save;
  // Long enough for the whole script, whose last key comes at frame 150, with taps going on after
  // it.
  play.frames = 240;
  play.recordPath = record;
  play.eachTurn = Script;
  std::ostringstream out;
  ASSERT_EQ(app::RunPlay(play, out), 0);
  ASSERT_NE(out.str().find("recorded " + record), std::string::npos) << out.str();
  std::vector<std::string> played = Keys(save);
  ASSERT_GT(played.size(), 10u);  // the session did something worth replaying

  // The replay saves to a file of its own, so the save of the played session stays as it was for
  // the comparison.
  std::string replayed = folder.path() + "/replayed.db", shot = folder.path() + "/last.png";
  auto r = RunArgs({"replay", record, "--save-to", replayed, "--shot", shot});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("replayed 240 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the save matches the recording key for key"), std::string::npos);
  EXPECT_EQ(Keys(replayed), played);
  EXPECT_TRUE(std::filesystem::is_regular_file(shot));

  // Stopped early it plays fewer frames and does not compare.
  auto early = RunArgs({"replay", record, "--until", "1"});
  EXPECT_EQ(early.status, 0) << early.err;
  EXPECT_NE(early.out.find("(stopped by --until)"), std::string::npos) << early.out;
  EXPECT_EQ(early.out.find("matches"), std::string::npos);

  // A recording whose end says otherwise (here changed by hand, its checksum made again) is not
  // matched, and the keys that differ are named.
  std::string text = testsupport::FileBytes(record);
  // The note is in the recording more than once, since the session started from a save that held
  // it. The last one belongs to the final save, after the "end" line, which the assertion
  // confirms; changing an earlier one would change the replay's starting point instead.
  size_t at = text.rfind("from an earlier session");
  ASSERT_GT(at, text.find("\nend "));
  text.replace(at, 4, "FROM");
  // The checksum covers the text before its own line, so that line is cut off and a new one
  // computed. With the old checksum the file would be refused as damaged and never get as far as
  // comparing keys.
  text.erase(text.rfind("crc "));
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", app::Crc32(text));
  std::string changed = folder.path() + "/changed.replay";
  std::ofstream(changed, std::ios::binary) << text << "crc " << crc << "\n";
  auto differs = RunArgs({"replay", changed});
  EXPECT_EQ(differs.status, 1);
  EXPECT_NE(differs.err.find("thermae replay: playerNote: recorded \"FROM an earlier session\" "
                             "(text), replayed \"from an earlier session\" (text)\n"),
            std::string::npos)
      << differs.err;
  EXPECT_NE(differs.err.find("(1 key differs)"), std::string::npos);
}

// A small, valid file to damage.
std::string SmallReplay(const std::string& folder) {
  std::string path = folder + "/small.replay", error;
  app::ReplaySettings s;
  // The fields are key, type, integer, float and text; only the text counts for this type.
  s.save = {{"money", platform::KeyValueStore::Type::Text, 0, 0, "5"}};
  auto w = app::ReplayWriter::Open(path, s, error);
  EXPECT_NE(w, nullptr) << error;
  w->Step({app::ReplayStep::Kind::Clock, 166666, 166666, {}});
  w->Step(
      {app::ReplayStep::Kind::Pointer, 0, 0, {engine::PointerEvent::Type::Down, {10.5f, 20}, 0}});
  platform::HttpResponse answer;
  answer.status = 200;
  answer.headers = {{"Date", "Tue, 01 Jan 2030 00:00:00 GMT"}};
  // The length is given because the body begins with a zero byte, where a plain C string would
  // end: two raw bytes and the seven characters of " binary" make nine.
  answer.body = std::string("\x00\xff binary", 9);
  w->Answer({0, answer});
  w->Step({app::ReplayStep::Kind::Frame, 16667, 16667, {}});
  // The frame count matches the single Frame step above. Finish has to come before the file is
  // read back, since it writes the final save and completes the recording.
  EXPECT_TRUE(w->Finish(1, s.save, error)) << error;
  return testsupport::FileBytes(path);
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
  app::TempFolder folder;
  std::string text = SmallReplay(folder.path());
  std::string problem;
  auto replay = app::ParseReplay(text, problem);
  ASSERT_TRUE(replay) << problem;
  // Three Step calls and one Answer: the answer takes a place among the steps as well as in the
  // list of answers.
  ASSERT_EQ(replay->steps.size(), 4u);
  EXPECT_EQ(replay->steps[1].pointer.windowPos.x, 10.5f);
  ASSERT_EQ(replay->answers.size(), 1u);
  EXPECT_EQ(replay->answers[0].response.body, std::string("\x00\xff binary", 9));
  // Written as "Date" and asked for as "date": header names are matched without regard to case.
  EXPECT_EQ(replay->answers[0].response.Header("date"), "Tue, 01 Jan 2030 00:00:00 GMT");
  EXPECT_EQ(replay->frames, 1);
  EXPECT_EQ(replay->finalSave.size(), 1u);
  // The standard check value of CRC-32, which ties the function to the common algorithm and not
  // just to itself.
  EXPECT_EQ(app::Crc32("123456789"), 0xcbf43926u);
}

TEST(ReplayFileTest, OtherVersionsDamageAndCutsAreRefusedWithOneLine) {
  app::TempFolder folder;
  std::string good = SmallReplay(folder.path());
  // Checks that the text is refused with a single non-empty line, and returns that line for
  // callers that also compare the wording.
  auto refused = [](const std::string& text) {
    std::string problem;
    bool read = app::ParseReplay(text, problem).has_value();
    EXPECT_FALSE(read) << text.substr(0, 80);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    return problem;
  };
  EXPECT_EQ(refused(""), "it is empty");
  EXPECT_EQ(refused("PNG\x89\n"), "it is not a replay file");
  std::string older = good;
  // The first " 1\n" ends the line with the format number. The checksum is not renewed, yet the
  // message is about the format, so the version is judged before the checksum.
  older.replace(older.find(" 1\n"), 3, " 0\n");
  EXPECT_EQ(refused(older),
            "it was recorded in replay format 0 (older); this build plays format 1");
  std::string newer = good;
  newer.replace(newer.find(" 1\n"), 3, " 7\n");
  EXPECT_EQ(refused(newer),
            "it was recorded in replay format 7 (newer); this build plays format 1");
  // Cut anywhere, it is refused.
  for (size_t n = 0; n < good.size(); ++n) refused(good.substr(0, n));
  // A changed byte is caught, by the checksum if by nothing else.
  for (size_t at : {good.find("166666"), good.find("10.5"), good.find("\"money\"") + 2})
    for (char c : {'7', 'x'}) {
      std::string changed = good;
      // Writes '3' when the byte already equals c, so the text is different in every round.
      changed[at] = changed[at] == c ? '3' : c;
      refused(changed);
    }
  std::string extra = good + "f 1 1\n";
  // The valid file has eight lines, so the appended step is the ninth.
  EXPECT_EQ(refused(extra), "line 9: there is more after the checksum");

  app::TempFolder other;
  std::string path = other.path() + "/bad.replay";
  std::ofstream(path) << older;
  auto r = RunArgs({"replay", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "thermae replay: '" + path +
                "': it was recorded in replay format 0 (older); this build plays format 1\n");
  EXPECT_EQ(RunArgs({"replay", other.path() + "/none"}).status, 1);
  // The file at this path is one that gives status 1 above, so a 2 here shows that the argument is
  // judged before the recording.
  EXPECT_EQ(RunArgs({"replay", path, "--until", "-1"}).status, 2);
}

}  // namespace
