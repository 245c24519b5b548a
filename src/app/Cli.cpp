/*
 * Turns the command line into one call of a subcommand's function and returns its exit status.
 * RunCli binds options to local variables, lets CLI11 parse into them, runs the checks that need
 * several options at once, and then dispatches to the chosen command, with play as the fallback.
 * The validators look at the text of single values and return an empty string for a good one, a
 * message for a bad one. Shared options fill the same variables before and after the subcommand,
 * so code that must know whether one was given asks its count, not its value.
 */
#include "app/Cli.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/EventsCommand.h"
#include "app/Paths.h"
#include "app/PlayCommand.h"
#include "app/ReplayCommand.h"
#include "app/SaveCommand.h"
#include "app/SaveTools.h"
#include "app/ShotCommand.h"
#include "app/Sim.h"
#include "app/SimTools.h"
#include "app/SoundCommand.h"
#include "app/TempFolder.h"
#include "backends/DesktopBackends.h"
#include "engine/NumberFormat.h"
#include "platform/OutsideServices.h"
#include "rewards/TimeServerAddress.h"

namespace app {
namespace {

// The sim's options for the designer's tools.
struct SimToolOptions {
  int runs = 1;
  std::string chart;
  std::vector<std::string> compare;
};

// One line naming the problem: "thermae sim: unknown option '--frob'".
std::string OneLine(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
  // Goes down to the innermost subcommand that was parsed, so that the message names the command
  // the user was in: the program, a subcommand, or one nested below it.
  const CLI::App* sub = &app;
  while (!sub->get_subcommands().empty()) sub = sub->get_subcommands().back();
  std::string who = sub == &app ? "thermae" : "thermae " + sub->get_name();
  // Only save has nested subcommands, so a parent other than the app itself can only be save.
  if (sub->get_parent() && sub->get_parent() != &app) who = "thermae save " + sub->get_name();
  std::string msg = e.what();
  if (auto nl = msg.find('\n'); nl != std::string::npos) msg = msg.substr(0, nl);
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    // CLI11 puts the unexpected words after the last colon, separated by spaces, and the first of
    // them is the one named. From "...: --frob 3" the result is --frob, and its leading dash makes
    // it an option.
    std::string extra = msg.substr(msg.rfind(": ") + 2);
    if (auto sp = extra.find(' '); sp != std::string::npos) extra = extra.substr(0, sp);
    bool option = !extra.empty() && extra[0] == '-';
    return who + ": unknown " +
           (option        ? "option"
            : sub == &app ? "subcommand"
                          : "argument") +
           " '" + extra + "'";
  }
  // save is the command that requires a subcommand; when none is recognised there, CLI11 raises a
  // RequiredError that mentions it.
  if (dynamic_cast<const CLI::RequiredError*>(&e) && msg.find("subcommand") != std::string::npos) {
    // The word after the subcommand's name is what was not understood, when there is one.
    for (int i = 1; i + 1 < argc; ++i)
      if (argv[i] == sub->get_name()) return who + ": unknown subcommand '" + argv[i + 1] + "'";
    return who + ": give one of its subcommands (see " + who + " --help)";
  }
  return who + ": " + msg;
}

// The ranges of the numeric options. A year of game time is far more than any run needs and far
// from where the frame loop's microseconds would overflow; a 4096-pixel side keeps a shot within a
// second and 64 MB.
constexpr double kMostSeconds = 365.0 * 24 * 3600;
// 365 * 24 = 8760 hours, the same year as kMostSeconds.
constexpr double kMostHours = 365.0 * 24;
constexpr int64_t kMostFrames = 1000000000;

// A number from `least` to `most`, with a short message naming the range.
CLI::Validator NumberIn(double least, double most) {
  std::string range = engine::FormatGeneral(least) + " to " + engine::FormatGeneral(most);
  return CLI::Validator(
      [least, most, range](std::string& text) -> std::string {
        // Both ends are allowed. A NaN would fail the comparisons and be refused like text that
        // does not parse.
        std::optional<double> v = engine::ParseDouble(text);
        if (v && *v >= least && *v <= most) return {};
        return "'" + text + "' is not a number from " + range;
      },
      "NUMBER " + range);
}

// A whole number of plain digits from 0 to `most`; no sign, no exponent, nothing that wraps.
std::optional<uint64_t> PlainWhole(const std::string& text, uint64_t most) {
  // The largest uint64_t, 18446744073709551615, has 20 digits; anything longer is refused unread,
  // even if the extra digits are leading zeros.
  if (text.empty() || text.size() > 20) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  uint64_t v = 0;
  // Twenty digits can still be too much: 99999999999999999999 sets ec to result_out_of_range.
  // Leading zeros within the length are fine, so 007 gives 7.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v > most) return std::nullopt;
  return v;
}

// The validator only checks and leaves the text as it is. The number itself comes from a second
// PlainWhole call with the same limit, as RunCli does for the seed.
CLI::Validator WholeIn(uint64_t most) {
  return CLI::Validator(
      [most](std::string& text) -> std::string {
        if (PlainWhole(text, most)) return {};
        return "'" + text + "' is not a whole number from 0 to " + std::to_string(most);
      },
      "INTEGER 0 to " + std::to_string(most));
}

// --clock offset=±H: the device clock that many hours ahead of network time (behind when
// negative), at most a year either way.
CLI::Validator ClockOffset() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        constexpr std::string_view kPrefix = "offset=";
        // rfind from position 0 can match only at the start, which makes it a prefix test.
        if (text.rfind(kPrefix, 0) == 0) {
          std::string number = text.substr(kPrefix.size());
          try {
            size_t used = 0;
            // stod throws on text without a number and on one out of range; both end at the
            // message below. `used` is where it stopped, so 5h (1 of 2 characters) is refused, and
            // isfinite keeps out nan and inf, which stod accepts.
            double v = std::stod(number, &used);
            if (!number.empty() && used == number.size() && std::isfinite(v) &&
                std::fabs(v) <= 8760)
              return {};
          } catch (const std::exception&) {
          }
        }
        return "'" + text + "' is not offset=HOURS (a number of hours, at most 8760 either way)";
      },
      "offset=±H");
}

// Expects text that ClockOffset has accepted, or none: offset=-3 gives -3, an option left out
// gives 0. On other text stod could throw.
double OffsetHours(const std::string& clock) {
  return clock.empty() ? 0 : std::stod(clock.substr(clock.find('=') + 1));
}

// A whole number from `low` to `high`, saying which bound a value misses in words.
CLI::Validator WholeNumber(int64_t low, int64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) -> std::string {
        int64_t v = 0;
        // from_chars takes a minus sign but no plus and no leading space, and `end` must reach the
        // end of the text, so 12x and 1.5 are refused.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size() && v >= low && v <= high)
          return {};
        // A number too big for int64_t is still a whole number: from_chars then moves `end` past
        // its digits but leaves v at 0, so the sign in the text, not v, tells which bound was
        // missed. With bounds 0 and 11, 12 "must be at most 11" and -1 "must be 0 or more".
        bool whole = ec == std::errc() || ec == std::errc::result_out_of_range;
        if (whole && end == text.data() + text.size()) {
          bool below = ec == std::errc() ? v < low : text[0] == '-';
          if (below) return "'" + text + "' must be " + std::to_string(low) + " or more";
          // INT64_MAX as `high` means no stated upper bound; only a number beyond int64_t gets
          // here then.
          if (high == INT64_MAX) return "'" + text + "' is too large";
          return "'" + text + "' must be at most " + std::to_string(high);
        }
        return "'" + text + "' is not a whole number";
      },
      high == INT64_MAX ? "INT>=" + std::to_string(low)
                        : "INT in [" + std::to_string(low) + " - " + std::to_string(high) + "]");
}

// One of a few words, naming them all when the value is none of them.
CLI::Validator OneOf(std::vector<std::string> words) {
  std::string list;
  for (const std::string& w : words) list += (list.empty() ? "" : ", ") + w;
  // The lambda holds copies of the words and the list, because the validator is used after this
  // call has returned.
  return CLI::Validator(
      [words, list](std::string& text) -> std::string {
        for (const std::string& w : words)
          if (text == w) return {};
        return "'" + text + "' is not one of " + list;
      },
      "{" + list + "}");
}

// The outside services' forms for --platform and its files; a one-line problem, or "".
std::string OutsideFor(const std::string& platform, const std::string& remoteConfigFile,
                       const std::string& eventsFile, platform::OutsideServiceOptions& out) {
  // Text that ParsePlatformMode does not recognise falls back to the desktop.
  out.mode = platform::ParsePlatformMode(platform).value_or(platform::PlatformMode::Desktop);
  bool phone =
      out.mode == platform::PlatformMode::AndroidSim || out.mode == platform::PlatformMode::IosSim;
  if (!phone && !remoteConfigFile.empty())
    return "--remote-config needs --platform android-sim or ios-sim";
  if (!phone && !eventsFile.empty()) return "--events needs --platform android-sim or ios-sim";
  // Opened only to see that it can be read, so that a wrong path is reported before the command
  // starts.
  if (!remoteConfigFile.empty() && !std::ifstream(remoteConfigFile))
    return "cannot read the remote-config file '" + remoteConfigFile + "'";
  // The files are set only once the checks have passed; after a problem `out` has just its mode.
  out.remoteConfigFile = remoteConfigFile;
  out.eventsFile = eventsFile;
  out.backends = platform::DesktopBackends();
  return {};
}

}  // namespace

// Declares the subcommands first, parses once, then runs the first one it finds parsed. The bound
// variables must live until the parse is over, as CLI11 writes through references to them.
int RunCli(int argc, char** argv) {
  CLI::App app{"Thermae: an idle spa-management game. Without a subcommand it plays."};
  app.set_help_all_flag("--help-all", "Every subcommand's options");

  std::string savePath = DefaultSavePath();
  std::string platform = "desktop";
  std::string remoteConfigFile, eventsFile;
  // Kept as text so that PlainWhole decides what counts as a seed; it becomes a number after the
  // parse.
  std::string seedText = "1";
  // Adds the shared options to one command. Each call binds the same variables, so --seed before
  // or after the subcommand ends up in one seedText.
  auto addCommon = [&](CLI::App* cmd) {
    cmd->add_option("--save", savePath, "Save file (default: " + DefaultSavePath() + ")");
    cmd->add_option("--platform", platform, "desktop, android-sim or ios-sim")
        ->check(OneOf({"desktop", "android-sim", "ios-sim"}));
    cmd->add_option(
        "--remote-config", remoteConfigFile,
        "Simulated phones: JSON object of remote parameter values, read at every fetch");
    cmd->add_option("--events", eventsFile,
                    "Simulated phones: file the SDK's outside calls are appended to as JSON lines");
    cmd->add_option("--seed", seedText, "Seed of the game's random numbers (default 1)")
        ->check(WholeIn(std::numeric_limits<uint64_t>::max()));
  };

  // Stays empty without --clock, which OffsetHours reads as no offset.
  std::string clock;
  auto addClock = [&](CLI::App* cmd) {
    cmd->add_option("--clock", clock,
                    "offset=±H: the device clock H hours ahead of network time (behind if "
                    "negative)")
        ->check(ClockOffset());
  };
  // The shared options also stand before the subcommand ("thermae --seed 5 sim ...").
  addCommon(&app);

  auto* play =
      app.add_subcommand("play", "Open the game's window (headless simulation without a display)");
  addCommon(play);
  addClock(play);
  std::string timeServer;
  play->add_option("--time-server", timeServer,
                   "https:// address whose Date header gives the network time (default: "
                   "$THERMAE_TIME_SERVER, else the setting)");
  int64_t playFrames = 0;
  play->add_option("--frames", playFrames, "Close the window after this many frames (0: never)")
      ->check(WholeNumber(0, kMostFrames));
  std::string recordPath;
  play->add_option("--record", recordPath,
                   "Record the session (input, clocks, frames, the save) for thermae replay");

  ReplayOptions replayOptions;
  double replayUntil = 0;
  auto* replayCmd =
      app.add_subcommand("replay", "Play a recorded session headless and compare the save");
  replayCmd->add_option("FILE", replayOptions.path, "A file recorded by thermae play --record")
      ->required();
  // Kept so that its count can tell --until 0 from no --until.
  auto* untilOpt =
      replayCmd->add_option("--until", replayUntil, "Stop after this many seconds of game time")
          ->check(NumberIn(0, kMostSeconds));
  replayCmd->add_option("--shot", replayOptions.shotPath, "Write the last frame as a PNG");
  replayCmd->add_option("--save-to", replayOptions.saveTo,
                        "Write the save as the replay leaves it as a new save file");
  replayCmd->add_flag("--force", replayOptions.replaceSave,
                      "Let --save-to replace an existing file");

  SimOptions sim;
  double hours = 0;
  auto* simCmd = app.add_subcommand("sim", "Run the game headless at full speed and report");
  addCommon(simCmd);
  auto* secondsOpt =
      simCmd->add_option("--seconds", sim.seconds, "Game seconds to run (at most a year)")
          ->check(NumberIn(0, kMostSeconds));
  auto* hoursOpt = simCmd->add_option("--hours", hours, "Game hours to run (at most a year)")
                       ->check(NumberIn(0, kMostHours));
  // Both set the length of the run, so CLI11 refuses them together.
  secondsOpt->excludes(hoursOpt);
  simCmd->add_option("--bot", sim.bot, "The scripted player: idle, tapper or greedy (default idle)")
      ->check(OneOf({"idle", "tapper", "greedy"}));
  simCmd
      ->add_option("--away", sim.awayHours,
                   "Then quit, stay away this many hours on the game clock and start again for a "
                   "minute (the offline offer shows); at most a year")
      ->check(NumberIn(0, kMostHours));
  simCmd
      ->add_option("--ads", sim.ads,
                   "never (default): the player declines advertised offers; always: it takes "
                   "them and watches every advertisement to the end")
      ->check(OneOf({"never", "always"}));
  addClock(simCmd);
  simCmd->add_option("--report", sim.reportPath,
                     "CSV file of the progress rows (one per 10 game minutes)");
  auto* saveToOpt =
      simCmd->add_option("--save-to", sim.saveToPath,
                         "Write the final state as a new save file (--save is only ever read)");
  simCmd->add_flag("--force", sim.replaceSave, "Let --save-to replace an existing file");
  SimToolOptions simTools;
  auto* runsOpt =
      simCmd
          ->add_option("--runs", simTools.runs,
                       "Run this many seeds from --seed on, in parallel processes, and report the "
                       "median and the 10th-90th percentile band of every row")
          ->check(CLI::Range(1, 10000));
  simCmd->add_option("--chart", simTools.chart,
                     "PNG chart of the report (with --runs: the bands; with --compare: both)");
  auto* compareOpt = simCmd
                         ->add_option("--compare", simTools.compare,
                                      "Compare two reports (A.csv B.csv) instead of running")
                         ->expected(2);
  // A comparison runs no game, so options for the run's length, the number of runs or the saved
  // state are refused beside it. --chart stays allowed, since CompareReports takes it.
  compareOpt->excludes(runsOpt)->excludes(secondsOpt)->excludes(hoursOpt)->excludes(saveToOpt);
  // Many runs would all write the one file.
  runsOpt->excludes(saveToOpt);

  double shotAfter = 0;
  std::string shotOut, shotSize = "720x1280";
  auto* shot = app.add_subcommand("shot", "Render one frame to a PNG without a display");
  addCommon(shot);
  shot->add_option("--after", shotAfter, "Game seconds to run before the frame (at most a year)")
      ->required()
      ->check(NumberIn(0, kMostSeconds));
  shot->add_option("--out", shotOut, "PNG file to write")->required();
  // The text has no validator here and goes to RunShot as it is.
  shot->add_option("--size", shotSize,
                   "Frame size WxH, each side from 1 to " + std::to_string(kMaxShotSide) +
                       " (default 720x1280)");
  addClock(shot);
  // Some options bind straight to this struct, others to locals; the dispatch below copies the
  // struct and fills in the rest.
  ShotOptions shotOptions;
  shot->add_option("--bot", shotOptions.bot, "The scripted player: idle or tapper (default idle)")
      ->check(OneOf({"idle", "tapper"}));
  shot->add_option("--floor", shotOptions.floor,
                   "Show this floor (0 to 11): its house, the camera on it")
      ->check(WholeNumber(0, 11));
  shot->add_option("--save-to", shotOptions.saveToPath,
                   "Write the final state as a new save file (--save is only ever read)");
  shot->add_flag("--force", shotOptions.replaceSave, "Let --save-to replace an existing file");
  std::string shotDebugWindow;
  shot->add_option("--debug-window", shotDebugWindow,
                   "Open the SDK's debug window on a tab: info, ads, analytics or remote")
      ->check(OneOf({"info", "ads", "analytics", "remote"}));

  EventsOptions eventsView;
  auto* events = app.add_subcommand(
      "events", "Print a recorded events file (--events of a simulated phone) as a table");
  events->add_option("FILE", eventsView.path, "The JSON-lines file the game recorded")->required();
  events->add_flag("--follow,-f", eventsView.follow,
                   "Keep printing what a running game appends, until interrupted");
  events->add_flag("--all", eventsView.all,
                   "Also list the services' other calls (initialisation, activations, reviews)");

  auto* save = app.add_subcommand("save", "Read, edit and validate a save file");
  addCommon(save);
  save->require_subcommand(1);
  // Lets "thermae save dump --save F" hand --save up to save, which owns it. Subcommands take this
  // setting over from their parent when they are added, so it must stand before them.
  save->fallthrough();
  auto* dump = save->add_subcommand("dump", "Print every key with its type and value as JSON");
  auto* check =
      save->add_subcommand("check", "Validate the game-state keys; exit 1 naming each problem");
  bool repair = false;
  check->add_flag("--repair", repair,
                  "Fix what the check reports (after a time-stamped backup beside the file)");
  std::string exportFile, importFile;
  auto* exportCmd = save->add_subcommand("export", "Write every key to a JSON file");
  exportCmd->add_option("FILE", exportFile, "The JSON file to write")->required();
  auto* importCmd = save->add_subcommand(
      "import", "Make the save hold the keys of an exported JSON file (checked first)");
  importCmd->add_option("FILE", importFile, "A file written by thermae save export")->required();
  auto* set = save->add_subcommand("set", "Write one key");
  std::string setKey, setValue, setType;
  set->add_option("KEY", setKey)->required();
  set->add_option("VALUE", setValue)->required();
  set->add_option("--type", setType, "int, float or text")->check(OneOf({"int", "float", "text"}));

  bool soundList = false;
  std::string soundName, soundOut;
  auto* soundCmd =
      app.add_subcommand("sound", "List the game's sounds, or write one to a WAV file to hear it");
  auto* listOpt = soundCmd->add_flag("--list", soundList, "List every sound and what it is for");
  auto* nameOpt = soundCmd->add_option("NAME", soundName, "The sound to write (see --list)");
  auto* outOpt = soundCmd->add_option("--out", soundOut, "WAV file to write");
  listOpt->excludes(nameOpt)->excludes(outOpt);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help arrives as an exception derived from ParseError, so it must be caught before the
    // general handler, which would report it as bad usage with status 2. exit prints the help text
    // and returns 0.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << OneLine(app, e, argc, argv) << "\n";
    return 2;
  }
  // The text is either the default or one the validator accepted with the same limit, so the
  // fallback is not reached.
  const uint64_t seed = PlainWhole(seedText, std::numeric_limits<uint64_t>::max()).value_or(1);
  // The outside services the game world is built with (desktop, or a simulated phone).
  platform::OutsideServiceOptions outside;
  // These checks need --platform and the file options together, so they wait until the parse is
  // over.
  if (std::string problem = OutsideFor(platform, remoteConfigFile, eventsFile, outside);
      !problem.empty()) {
    std::string who = "thermae";
    // get_subcommands gives the ones found on the command line, so the prefix reads "thermae sim",
    // or plain "thermae" without one.
    for (const CLI::App* cmd : app.get_subcommands()) who += " " + cmd->get_name();
    std::cerr << who << ": " << problem << "\n";
    return 2;
  }

  if (play->parsed() && !timeServer.empty()) {
    if (std::string why = TimeServerAddress::Problem(timeServer); !why.empty()) {
      std::cerr << "thermae play: --time-server: " << why << "\n";
      return 2;
    }
  }

  // --save given before or after the subcommand.
  auto SaveGiven = [&] {
    // savePath alone cannot tell, since it starts as the default path. sim and shot ask here and
    // leave their own savePath untouched when nothing was given.
    if (app.get_option("--save")->count() > 0) return true;
    // get_option_no_throw gives null for a command without --save, such as events, where
    // get_option would throw.
    for (const CLI::App* cmd : app.get_subcommands())
      if (const CLI::Option* o = cmd->get_option_no_throw("--save"); o && o->count() > 0)
        return true;
    return false;
  };
  // Has three outcomes: a comparison of two reports, a batch of seeds, or a single run with an
  // optional chart. The first two return before the single-run fields below are filled in.
  auto runSim = [&]() {
    if (!simTools.compare.empty())
      return CompareReports(simTools.compare[0], simTools.compare[1], simTools.chart, std::cout,
                            std::cerr);
    // 1.5 hours become 5400 seconds. This must come before SimTitle, which is given the length in
    // seconds.
    if (hoursOpt->count() > 0) sim.seconds = hours * 3600.0;
    std::string title = SimTitle(sim.bot, sim.seconds, seed, simTools.runs);
    if (simTools.runs > 1) {
      ManyRunsOptions many;
      many.runs = simTools.runs;
      many.firstSeed = seed;
      // SimArgsForRuns gets the words as typed, without the program name. The report, the chart
      // and the title are passed on separately.
      many.simArgs = SimArgsForRuns(std::vector<std::string>(argv + 1, argv + argc));
      many.reportPath = sim.reportPath;
      many.chartPath = simTools.chart;
      many.title = title;
      return RunManySims(many, std::cout, std::cerr);
    }
    // A chart without a report of its own draws from one kept for the run's length.
    TempFolder scratch("thermae-chart");
    // A path from --report is kept, so the file the user asked for also feeds the chart. `scratch`
    // must stay in scope until ChartReport at the end has used the file.
    if (!simTools.chart.empty() && sim.reportPath.empty())
      sim.reportPath = scratch.path() + "/report.csv";
    sim.seed = seed;
    sim.clockOffsetHours = OffsetHours(clock);
    sim.outside = outside;
    if (SaveGiven()) sim.savePath = savePath;
    // Checked before the run, so that an unusable target costs no simulation time; status 2 marks
    // it as bad usage.
    if (!sim.saveToPath.empty())
      if (std::string problem = NewSaveProblem(sim.saveToPath, sim.replaceSave); !problem.empty()) {
        std::cerr << "thermae sim: --save-to: " << problem << "\n";
        return 2;
      }
    SimResult r = RunSim(sim, std::cout);
    // A failed file gives status 1, and no chart is attempted after it.
    if (!r.reportWritten || !r.saveRead || !r.saveWritten) return 1;
    if (simTools.chart.empty()) return 0;
    return ChartReport(sim.reportPath, simTools.chart, title, std::cout, std::cerr);
  };

  if (simCmd->parsed()) {
    // Asks for counts, not values, so --seconds 0 is accepted as given.
    if (secondsOpt->count() == 0 && hoursOpt->count() == 0 && compareOpt->count() == 0) {
      std::cerr << "thermae sim: give --seconds or --hours\n";
      return 2;
    }
    return runSim();
  }
  if (shot->parsed()) {
    ShotOptions options = shotOptions;
    options.afterSeconds = shotAfter;
    options.outPath = shotOut;
    options.size = shotSize;
    // Without --save the shot is of a fresh game; a given save is read, never written.
    if (SaveGiven()) options.savePath = savePath;
    options.seed = seed;
    options.outside = outside;
    options.debugWindow = shotDebugWindow;
    options.clockOffsetHours = OffsetHours(clock);
    return RunShot(options, std::cout, std::cerr);
  }
  if (soundCmd->parsed()) {
    if (soundList) return SoundList(std::cout);
    // --list has returned above, so both NAME and --out are needed here. CLI11 has checked only
    // that neither stands beside --list.
    if (nameOpt->count() == 0 || outOpt->count() == 0) {
      std::cerr << "thermae sound: give --list, or a sound's NAME and --out F.wav\n";
      return 2;
    }
    return SoundWrite(soundName, soundOut, std::cout, std::cerr);
  }
  if (events->parsed()) return RunEvents(eventsView, std::cout, std::cerr);
  if (replayCmd->parsed()) {
    // Without --until, untilSeconds keeps the value ReplayOptions starts with.
    if (untilOpt->count() > 0) replayOptions.untilSeconds = replayUntil;
    return RunReplay(replayOptions, std::cout, std::cerr);
  }
  if (save->parsed()) {
    // Here savePath is used whether given or not, so the save commands work on the default save
    // file when no other is named.
    if (dump->parsed()) return SaveDump(savePath, std::cout, std::cerr);
    if (check->parsed())
      return repair ? SaveRepair(savePath, std::cout, std::cerr)
                    : SaveCheck(savePath, std::cout, std::cerr);
    if (exportCmd->parsed()) return SaveExport(savePath, exportFile, std::cout, std::cerr);
    if (importCmd->parsed()) return SaveImport(savePath, importFile, std::cout, std::cerr);
    // require_subcommand(1) means one of the five was given, so what is left is set. Without
    // --type, setType is empty.
    return SaveSet(savePath, setKey, setValue, setType, std::cout, std::cerr);
  }
  // play, the default.
  PlayOptions playOptions;
  // Reached with play or with no subcommand. In the second case only the shared options can have
  // been given, so playFrames is 0 (never close) and the time server, the clock and the record
  // path are empty.
  playOptions.savePath = savePath;
  playOptions.seed = seed;
  playOptions.frames = playFrames;
  playOptions.outside = outside;
  playOptions.timeServer = timeServer;
  playOptions.clockOffsetHours = OffsetHours(clock);
  playOptions.recordPath = recordPath;
  return RunPlay(playOptions, std::cout);
}

}  // namespace app
