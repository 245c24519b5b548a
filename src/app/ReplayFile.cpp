/*
 * Records a session to a text file line by line, and parses such a file back into settings, steps
 * and answers. On the way out, ReplayWriter::Open writes the header and settings, Step and Answer
 * append through Line, which folds the bytes into a running CRC, and Finish adds the frame count,
 * the save and the checksum. On the way in, ReadReplay loads the file and ParseReplay walks its
 * lines, with Reader checking the JSON and the numbers. Both sides keep one order: header,
 * settings, steps, end, crc. A line out of that order ends the parse with a message.
 */
#include "app/ReplayFile.h"

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/SaveJson.h"
#include "engine/DateTime.h"
#include "engine/NumberFormat.h"

namespace app {
namespace {

using json = nlohmann::json;
using Kind = ReplayStep::Kind;
using PointerType = engine::PointerEvent::Type;

constexpr const char* kMagic = "thermae-replay";
// A day of play is a few hundred megabytes at most; more is not a recording.
constexpr size_t kMaxReplayBytes = size_t{1} << 30;
// Caps the remote-config text at 1 MiB; four times this, 4 MiB, caps one JSON line (settings, h or
// end) in ParseReplay.
constexpr size_t kMaxText = size_t{1} << 20;
constexpr int kMaxSide = 16384;
// One hour in microseconds. The int64_t factor matters: 3,600,000,000 does not fit a 32-bit int.
constexpr int64_t kMaxFrameMicros = int64_t{3600} * 1000000;
constexpr float kMaxCoordinate = 1e6f;

// Builds the table for the reflected (low bit first) CRC-32, so that Crc32 can take a byte per
// step instead of a bit. For i = 128, seven shifts bring the bit down to 1, and the eighth finds
// it set and gives 0xedb88320.
constexpr std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = CrcTable();

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit digits, with '=' for digits that have no
// input byte. "Ma" gives v = 0x4d6100, digits 19, 22 and 4, so "TWE=". The casts to uint8_t keep
// bytes from 0x80 up from sign-extending into the other bits.
std::string ToBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 2]);
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Strict inverse of ToBase64: the length must be a multiple of four, and line breaks or other
// characters are refused. Empty text is valid and gives an empty string, which is different from
// nullopt.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      int d;
      if (c >= 'A' && c <= 'Z')
        d = c - 'A';
      else if (c >= 'a' && c <= 'z')
        d = c - 'a' + 26;
      else if (c >= '0' && c <= '9')
        d = c - '0' + 52;
      else if (c == '+')
        d = 62;
      else if (c == '/')
        d = 63;
      else if (c == '=' && k >= 2 && i + 4 == text.size())
        d = -1;
      else
        return std::nullopt;
      // Padding counts as zero bits so that the shift below still runs four times and the bytes
      // land in place. The count then decides how many bytes come out: "TWE=" has one pad and
      // yields two bytes, two pads yield one.
      if (d < 0) {
        ++pad;
        d = 0;
      } else if (pad > 0) {
        return std::nullopt;  // a digit after padding
      }
      v = v << 6 | static_cast<uint32_t>(d);
    }
    out += static_cast<char>((v >> 16) & 0xff);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xff);
    if (pad < 1) out += static_cast<char>(v & 0xff);
  }
  return out;
}

// Indent -1 puts the JSON on one line, and line breaks inside strings are escaped, which the
// line-based format depends on. The replace handler turns invalid UTF-8 into U+FFFD, where the
// default handler would throw in the middle of a recording.
std::string Dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

const char* PointerLetter(PointerType t) {
  switch (t) {
    case PointerType::Down:
      return "d";
    case PointerType::Move:
      return "m";
    case PointerType::Up:
      return "u";
    case PointerType::Cancel:
      return "c";
  }
  return "c";
}

// The keys and value types here must stay in step with Reader::Settings, which refuses a file when
// one is missing or differs. The braces make different things: two plain numbers become an array,
// while pairs that start with a string become an object. An absent remote config is written as
// null, which keeps it distinct from an empty one.
json SettingsJson(const ReplaySettings& s) {
  json j;
  j["seed"] = s.seed;
  j["platform"] = s.platform;
  j["remoteConfig"] = s.remoteConfig ? json(*s.remoteConfig) : json(nullptr);
  j["simulatedAds"] = s.simulatedAds;
  j["window"] = {s.windowWidth, s.windowHeight};
  j["clock"] = {{"utc", s.utcTicks}, {"offsetMinutes", s.offsetMinutes}};
  j["reachable"] = s.reachable;
  j["save"] = EntriesToJson(s.save);
  return j;
}

// Headers go out as an array of [name, value] pairs, not as an object, so their order and repeated
// names survive. The body is base64 because it may hold bytes that are not valid UTF-8, which
// Dumped would replace.
json AnswerJson(const ReplayAnswer& a) {
  json j;
  j["request"] = a.request;
  j["networkError"] = a.response.networkError;
  j["httpError"] = a.response.httpError;
  j["status"] = a.response.status;
  j["error"] = a.response.error;
  json headers = json::array();
  for (const auto& [name, value] : a.response.headers) headers.push_back({name, value});
  j["headers"] = headers;
  j["body"] = ToBase64(a.response.body);
  return j;
}

// Reading: each helper says what is wrong in `why` and returns false.
class Reader {
 public:
  // Holds a reference to the caller's string, so that string must outlive the reader.
  explicit Reader(std::string& problem) : problem_(problem) {}

  // Returns false so that callers can write "return Fail(...)". A line of 0 or less leaves out the
  // "line N: " prefix.
  bool Fail(int line, const std::string& what) {
    problem_ = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    return false;
  }

  // Splits at single spaces, and the views point into `line`. Two spaces in a row give an empty
  // word, so "1  2" is three words and fails the callers' count checks; an empty line gives none.
  static std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while (pos < line.size()) {
      size_t space = line.find(' ', pos);
      if (space == std::string_view::npos) space = line.size();
      words.push_back(line.substr(pos, space - pos));
      pos = space + 1;
    }
    return words;
  }

  // Parses a decimal number within lo..hi, both included. Twenty characters is the length of the
  // smallest int64, "-9223372036854775808". The character test lets through digits and a leading
  // minus, so a plus sign, a blank or a trailing '\r' is refused before ParseInt64 sees it.
  static std::optional<int64_t> Int(std::string_view w, int64_t lo, int64_t hi) {
    if (w.empty() || w.size() > 20) return std::nullopt;
    for (size_t i = 0; i < w.size(); ++i)
      if (!(std::isdigit(static_cast<unsigned char>(w[i])) || (i == 0 && w[i] == '-')))
        return std::nullopt;
    std::optional<int64_t> v = engine::ParseInt64(w);
    if (!v || *v < lo || *v > hi) return std::nullopt;
    return v;
  }

  // Checks and copies one key at a time, so `s` may be half filled when this returns false;
  // ParseReplay then drops the whole replay.
  bool Settings(const json& j, ReplaySettings& s, int line) {
    if (!j.is_object()) return Fail(line, "the settings are not a JSON object");
    // The callers test contains() before they index, and must keep doing so: `j` is const, and
    // operator[] on a const json object with a missing key is undefined behaviour.
    auto need = [&](const char* key, bool ok) {
      if (!j.contains(key) || !ok)
        return Fail(line,
                    std::string("the settings' \"") + key + "\" is missing or of the wrong form");
      return true;
    };
    if (!need("seed", j.contains("seed") && j["seed"].is_number_unsigned())) return false;
    s.seed = j["seed"].get<uint64_t>();
    if (!need("platform", j.contains("platform") && j["platform"].is_string())) return false;
    s.platform = j["platform"].get<std::string>();
    if (s.platform != "desktop" && s.platform != "android-sim" && s.platform != "ios-sim")
      return Fail(line, "the settings name an unknown platform");
    if (!need("remoteConfig", j.contains("remoteConfig") &&
                                  (j["remoteConfig"].is_null() || j["remoteConfig"].is_string())))
      return false;
    if (j["remoteConfig"].is_string()) {
      s.remoteConfig = j["remoteConfig"].get<std::string>();
      if (s.remoteConfig->size() > kMaxText)
        return Fail(line, "the recorded remote-config file is larger than 1 MiB");
    }
    if (!need("simulatedAds", j.contains("simulatedAds") && j["simulatedAds"].is_string()))
      return false;
    s.simulatedAds = j["simulatedAds"].get<std::string>();
    if (s.simulatedAds.size() > 200) return Fail(line, "the recorded THERMAE_SIM_ADS is too long");
    const json* w = j.contains("window") ? &j["window"] : nullptr;
    if (!need("window", w && w->is_array() && w->size() == 2 && (*w)[0].is_number_integer() &&
                            (*w)[1].is_number_integer()))
      return false;
    // Range checks run on the 64-bit values before narrowing. A width of 4294967656 is refused
    // here, where a direct cast to int could turn it into 360.
    int64_t ww = (*w)[0].get<int64_t>(), wh = (*w)[1].get<int64_t>();
    if (ww < 1 || ww > kMaxSide || wh < 1 || wh > kMaxSide)
      return Fail(line, "the settings' window size is out of range");
    s.windowWidth = static_cast<int>(ww);
    s.windowHeight = static_cast<int>(wh);
    const json* c = j.contains("clock") ? &j["clock"] : nullptr;
    if (!need("clock", c && c->is_object() && c->contains("utc") &&
                           (*c)["utc"].is_number_integer() && c->contains("offsetMinutes") &&
                           (*c)["offsetMinutes"].is_number_integer()))
      return false;
    s.utcTicks = (*c)["utc"].get<int64_t>();
    int64_t offset = (*c)["offsetMinutes"].get<int64_t>();
    if (s.utcTicks < 0 || s.utcTicks > engine::DateTime::kMaxTicks)
      return Fail(line, "the settings' clock is out of range");
    if (offset < -14 * 60 || offset > 14 * 60)
      return Fail(line, "the settings' zone offset is out of range");
    s.offsetMinutes = static_cast<int>(offset);
    if (!need("reachable", j.contains("reachable") && j["reachable"].is_boolean())) return false;
    s.reachable = j["reachable"].get<bool>();
    if (!need("save", j.contains("save"))) return false;
    std::vector<std::string> problems;
    s.save = EntriesFromJson(j["save"], problems);
    if (!problems.empty()) return Fail(line, "the recorded save: " + problems.front());
    return true;
  }

  // Presence is tested for all keys first, since the type tests below index a const object.
  // Headers are appended to `a`, so it has to come in empty.
  bool Answer(const json& j, ReplayAnswer& a, int line) {
    auto bad = [&] { return Fail(line, "a web answer of the wrong form"); };
    if (!j.is_object()) return bad();
    for (const char* key :
         {"request", "networkError", "httpError", "status", "error", "headers", "body"})
      if (!j.contains(key)) return bad();
    if (!j["request"].is_number_unsigned() || !j["networkError"].is_boolean() ||
        !j["httpError"].is_boolean() || !j["status"].is_number_integer() ||
        !j["error"].is_string() || !j["headers"].is_array() || !j["body"].is_string())
      return bad();
    a.request = j["request"].get<size_t>();
    a.response.networkError = j["networkError"].get<bool>();
    a.response.httpError = j["httpError"].get<bool>();
    a.response.status = j["status"].get<long>();
    a.response.error = j["error"].get<std::string>();
    for (const json& h : j["headers"]) {
      if (!h.is_array() || h.size() != 2 || !h[0].is_string() || !h[1].is_string()) return bad();
      a.response.headers.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
    }
    std::optional<std::string> body = FromBase64(j["body"].get_ref<const std::string&>());
    if (!body) return bad();
    a.response.body = std::move(*body);
    return true;
  }

 private:
  std::string& problem_;
};

}  // namespace

// The inversion on entry undoes the one on exit, so calls can be chained: Crc32("b", Crc32("a"))
// equals Crc32("ab"). The writer relies on this to sum line by line what the parser sums in one
// go.
uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  crc = ~crc;
  for (char ch : bytes) crc = kCrcTable[(crc ^ static_cast<uint8_t>(ch)) & 0xff] ^ (crc >> 8);
  return ~crc;
}

std::unique_ptr<ReplayWriter> ReplayWriter::Open(const std::string& path,
                                                 const ReplaySettings& settings,
                                                 std::string& error) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<ReplayWriter> w(new ReplayWriter());
  // Binary mode keeps "\n" as one byte on every platform, so the bytes on disk are the ones the
  // CRC covers. An existing file at this path is emptied.
  w->file_ = std::fopen(path.c_str(), "wb");
  if (!w->file_) {
    error = "cannot write the replay file '" + path + "'";
    return nullptr;
  }
  w->path_ = path;
  w->Line(std::string(kMagic) + " " + std::to_string(kReplayVersion));
  w->Line("settings " + Dumped(SettingsJson(settings)));
  return w;
}

// Closes the file when Finish was not called. The recording then has no end and crc lines, and
// ParseReplay refuses it.
ReplayWriter::~ReplayWriter() {
  if (file_) std::fclose(file_);
}

// The newline is part of the checksum. A short write only sets failed_, so recording goes on and
// the error comes out in Finish. file_ must be open, which rules out calls after Finish.
void ReplayWriter::Line(const std::string& line) {
  std::string text = line + "\n";
  crc_ = Crc32(text, crc_);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

// Writes one tagged line per step; the tags and the order of fields must match the branches in
// ParseReplay. An Http step writes nothing here, because Answer writes its "h" line and the parser
// makes the step from that.
void ReplayWriter::Step(const ReplayStep& s) {
  auto two = [&](const char* tag) {
    Line(std::string(tag) + " " + std::to_string(s.a) + " " + std::to_string(s.b));
  };
  switch (s.kind) {
    case Kind::Clock:
      two("c");
      break;
    case Kind::Zone:
      Line("z " + std::to_string(s.a));
      break;
    case Kind::Window:
      two("w");
      break;
    case Kind::Pointer:
      Line(std::string("p ") + PointerLetter(s.pointer.type) + " " +
           engine::ToText(s.pointer.windowPos.x) + " " + engine::ToText(s.pointer.windowPos.y) +
           " " + std::to_string(s.pointer.pointerId));
      break;
    case Kind::Key:
      Line(s.a == 0 ? "k back" : "k developer");
      break;
    case Kind::Pause:
      Line(s.a ? "s 1" : "s 0");
      break;
    case Kind::Reach:
      Line(s.a ? "r 1" : "r 0");
      break;
    case Kind::Http:
      break;  // written by Answer
    case Kind::Frame:
      two("f");
      break;
  }
}

void ReplayWriter::Answer(const ReplayAnswer& answer) {
  Line("h " + Dumped(AnswerJson(answer)));
  ++answers_;
}

// `frames` must equal the number of Frame steps written, or ParseReplay refuses the file. Call
// this once, as the last call on the writer, since it closes the file.
bool ReplayWriter::Finish(int64_t frames,
                          const std::vector<platform::KeyValueStore::Entry>& finalSave,
                          std::string& error) {
  json end;
  end["frames"] = frames;
  end["save"] = EntriesToJson(finalSave);
  Line("end " + Dumped(end));
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", crc_);
  std::string last = std::string("crc ") + crc + "\n";
  // Written directly and not through Line, because the checksum covers the bytes before its own
  // line.
  if (std::fwrite(last.data(), 1, last.size(), file_) != last.size()) failed_ = true;
  // Closing flushes buffered data, so a full disk may show up only now. file_ is cleared even
  // after a failure, which keeps the destructor from closing it a second time.
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_) {
    error = "the replay file '" + path_ + "' could not be written completely";
    return false;
  }
  return true;
}

// Goes through the text once, with three flags to hold the order: `settings` must be set before
// any step, after `ended` only the crc line may follow, and after `checked` nothing. `problem` is
// set whenever the result is nullopt.
std::optional<Replay> ParseReplay(std::string_view text, std::string& problem) {
  Reader r(problem);
  Replay replay;
  size_t pos = 0;
  int line = 0;
  bool settings = false, ended = false, checked = false;
  int64_t frames = 0;
  int64_t wall = 0;  // the wall clock so far, to keep it in range
  if (text.empty()) {
    problem = "it is empty";
    return std::nullopt;
  }
  auto fail = [&](const std::string& what) {
    r.Fail(line, what);
    return std::nullopt;
  };
  while (pos < text.size()) {
    // Every line, the last one included, must end in a newline; a tail without one means the
    // writing stopped midway.
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      ++line;
      return fail("the file is cut short");
    }
    std::string_view l = text.substr(pos, nl - pos);
    // Kept for the crc line, whose checksum covers the text up to its own first byte.
    size_t start = pos;
    pos = nl + 1;
    ++line;
    if (line == 1) {
      // The header is judged before anything else, so a foreign file or another version gets its
      // own message instead of a complaint about a step. With CRLF line ends the version word is
      // "1\r", which Int refuses.
      std::vector<std::string_view> w = Reader::Words(l);
      if (w.size() != 2 || w[0] != kMagic) {
        problem = "it is not a replay file";
        return std::nullopt;
      }
      std::optional<int64_t> version = Reader::Int(w[1], 0, 1000000);
      if (!version) {
        problem = "it is not a replay file";
        return std::nullopt;
      }
      if (*version != kReplayVersion) {
        problem = "it was recorded in replay format " + std::to_string(*version) + " (" +
                  (*version < kReplayVersion ? "older" : "newer") + "); this build plays format " +
                  std::to_string(kReplayVersion);
        return std::nullopt;
      }
      continue;
    }
    if (checked) return fail("there is more after the checksum");
    // Splits at the first space: "c 5 7" gives tag "c" and rest "5 7". Without a space the whole
    // line is the tag and rest is empty.
    std::string_view tag = l.substr(0, l.find(' '));
    std::string_view rest = tag.size() < l.size() ? l.substr(tag.size() + 1) : std::string_view();
    if (tag == "crc") {
      if (!ended) return fail("the checksum comes before the end");
      char want[16];
      // Compared as text, so the checksum must be eight lowercase hex digits with leading zeros,
      // just as Finish writes it.
      std::snprintf(want, sizeof want, "%08x", Crc32(text.substr(0, start)));
      if (rest != want) return fail("the checksum does not match: the file was changed or damaged");
      checked = true;
      continue;
    }
    if (ended) return fail("there is more after the end");
    if (tag == "settings" || tag == "h" || tag == "end") {
      if (rest.size() > kMaxText * 4) return fail("a line is too long");
      std::string why;
      std::optional<json> j = ParseOutsideJson(rest, why);
      if (!j) return fail(std::string(tag) + ": " + why);
      if (tag == "settings") {
        if (settings) return fail("the settings come twice");
        if (!r.Settings(*j, replay.settings, line)) return std::nullopt;
        settings = true;
        wall = replay.settings.utcTicks;
        continue;
      }
      if (!settings) return fail("a step before the settings");
      if (tag == "h") {
        ReplayAnswer a;
        if (!r.Answer(*j, a, line)) return std::nullopt;
        // The index is taken before the answer is appended, so the first answer gets 0. The step
        // holds the answer's place among the other steps, while the data stays in `answers`.
        replay.steps.push_back({Kind::Http, static_cast<int64_t>(replay.answers.size()), 0, {}});
        replay.answers.push_back(std::move(a));
        continue;
      }
      if (!j->is_object() || !j->contains("frames") || !(*j)["frames"].is_number_integer() ||
          !j->contains("save"))
        return fail("an end of the wrong form");
      replay.frames = (*j)["frames"].get<int64_t>();
      // `frames` counts the "f" lines read so far, so a recording that lost or gained a frame is
      // caught here with both numbers.
      if (replay.frames != frames)
        return fail("the end counts " + std::to_string(replay.frames) + " frames, the file has " +
                    std::to_string(frames));
      std::vector<std::string> problems;
      replay.finalSave = EntriesFromJson((*j)["save"], problems);
      if (!problems.empty()) return fail("the final save: " + problems.front());
      ended = true;
      continue;
    }
    if (!settings) return fail("a step before the settings");
    std::vector<std::string_view> w = Reader::Words(rest);
    ReplayStep s;
    // Reads exactly `count` words into s.a and then s.b, both with the same limits. There are only
    // these two targets, so count must be 1 or 2.
    auto ints = [&](size_t count, int64_t lo, int64_t hi) {
      if (w.size() != count) return false;
      for (size_t i = 0; i < count; ++i) {
        std::optional<int64_t> v = Reader::Int(w[i], lo, hi);
        if (!v) return false;
        (i == 0 ? s.a : s.b) = *v;
      }
      return true;
    };
    // The tag is cut to 12 characters so that a damaged line cannot flood the one-line message.
    std::string bad = "a '" + std::string(tag.substr(0, 12)) + "' step of the wrong form";
    if (tag == "c") {
      s.kind = Kind::Clock;
      // The wall clock may go back but the monotonic one may not, hence the extra test on s.b.
      // Half the int64 range leaves room to add s.a to `wall` below without overflow.
      if (!ints(2, INT64_MIN / 2, INT64_MAX / 2) || s.b < 0) return fail(bad);
      // Clock steps are relative, so the range is checked on the running sum. Starting from 1000
      // ticks, a step of -1500 gives -500 and is refused.
      wall += s.a;
      if (wall < 0 || wall > engine::DateTime::kMaxTicks) return fail("the clock leaves its range");
    } else if (tag == "z") {
      s.kind = Kind::Zone;
      if (!ints(1, -14 * 60, 14 * 60)) return fail(bad);
    } else if (tag == "w") {
      s.kind = Kind::Window;
      if (!ints(2, 1, kMaxSide)) return fail(bad);
    } else if (tag == "p") {
      s.kind = Kind::Pointer;
      // The length test also covers an empty word, which would make w[0][0] invalid.
      if (w.size() != 4 || w[0].size() != 1) return fail(bad);
      switch (w[0][0]) {
        case 'd':
          s.pointer.type = PointerType::Down;
          break;
        case 'm':
          s.pointer.type = PointerType::Move;
          break;
        case 'u':
          s.pointer.type = PointerType::Up;
          break;
        case 'c':
          s.pointer.type = PointerType::Cancel;
          break;
        default:
          return fail(bad);
      }
      std::optional<float> x = engine::ParseFloat(w[1]), y = engine::ParseFloat(w[2]);
      std::optional<int64_t> id = Reader::Int(w[3], 0, 1 << 20);
      // The isfinite tests are needed for NaN, which would pass the limit because every comparison
      // with it is false.
      if (!x || !y || !id || !std::isfinite(*x) || !std::isfinite(*y) ||
          std::fabs(*x) > kMaxCoordinate || std::fabs(*y) > kMaxCoordinate)
        return fail(bad);
      s.pointer.windowPos = {*x, *y};
      s.pointer.pointerId = static_cast<int>(*id);
    } else if (tag == "k") {
      s.kind = Kind::Key;
      if (rest == "back")
        s.a = 0;
      else if (rest == "developer")
        s.a = 1;
      else
        return fail(bad);
    } else if (tag == "s" || tag == "r") {
      s.kind = tag == "s" ? Kind::Pause : Kind::Reach;
      if (!ints(1, 0, 1)) return fail(bad);
    } else if (tag == "f") {
      s.kind = Kind::Frame;
      if (!ints(2, 0, kMaxFrameMicros)) return fail(bad);
      ++frames;
    } else {
      return fail("an unknown step '" + std::string(tag.substr(0, 12)) + "'");
    }
    // Reached by the plain steps; an "h" line has already added its own step and moved on.
    replay.steps.push_back(s);
  }
  // Moves past the last line read, so the messages below point at where the next line was
  // expected.
  ++line;
  if (!settings) return fail("the file is cut short");
  if (!ended || !checked) return fail("the file is cut short: it has no end and checksum");
  return replay;
}

// Adds the path to whatever ParseReplay reports, so the caller can print `problem` as it is.
std::optional<Replay> ReadReplay(const std::string& path, std::string& problem) {
  std::error_code ec;
  // On some systems a folder opens like a file and then reads as empty, which would give a
  // misleading message. With the error_code overload a missing path does not throw and falls
  // through to the open below.
  if (std::filesystem::is_directory(path, ec)) {
    problem = "'" + path + "' is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot read '" + path + "'";
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last read usually comes up short and sets the fail state, so gcount() is needed to keep
  // its bytes. A file of 70000 bytes gives 65536, then 4464, then 0, which ends the loop. Testing
  // the size inside the loop stops an oversized file before it is all in memory.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxReplayBytes) {
      problem = "'" + path + "' is larger than 1 GiB";
      return std::nullopt;
    }
  }
  std::optional<Replay> replay = ParseReplay(text, problem);
  if (!replay) problem = "'" + path + "': " + problem;
  return replay;
}

}  // namespace app
