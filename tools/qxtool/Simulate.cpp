/*
 * Implements the simulate command. It parses the options after the command word, rejects an
 * oversized scenario before loading it, and loads the scenario. It then fills in the start time
 * with the current time when none was given, runs a TSimulatedRun and prints its summary as one
 * JSON line on out. Argument errors return ExitUsage with the help text, load problems return
 * ExitBadInput, and a completed run returns ExitOk.
 */
#include "tools/qxtool/Simulate.h"

#include "tools/qxtool/Commands.h"

#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/QuorixScenario.h"
#include "training/engine/SimulatedRun.h"

namespace qxtool {

// Printed after every argument error, following the parser's message.
const char* const SimulateHelp = R"(Usage: qxtool simulate SCENARIO.qxs [OPTIONS]

Runs a whole training of the scenario without a window: a synthetic trainee
presses on simulated frames, the protocol is saved as a real training saves it
(at least 1 second and one response), and one JSON line sums it up:
outcome ("finished" by the scenario's own time or response limit,
"interrupted" when --seconds ran out first, "failed" on a session error),
stages, passed_stages, responses, accuracy, events, protocol (the path of the
saved file, or null), error (why it failed, or null).
The same seed gives the same protocol content (only its dates are the clock's).

Options:
  --seconds N      simulated training time (default 120)
  --fps F          frames per second (default 60)
  --seed S         random seed (default 1)
  --trainee T      perfect (default), random, idle, or a probability P of a
                   correct pick (0 .. 1)
  --reaction S     the trainee's mean reaction time in seconds (default 0.55;
                   each press falls within 0.2 s of it)
  --screen WxH     screen size in pixels (default 1366x768)
  --out DIR        save the protocol into DIR (default: no protocol saved)
  --user NAME      the trainee's name in the protocol (default simulated)
  --group NAME     the group in the protocol (default none)
  --start WHEN     the start of the training, local time, as
                   2026-11-02T18:01 or 2026-11-02T18:01:30 (default now)

A cohort without code: a seed per run, and --trainee and --reaction improving
from week to week (docs/data.md shows the analysis), e.g.

  for u in 1 2 3; do for w in 0 1 2 3 4 5; do
    qxtool simulate S.qxs --user "trainee $u" --group demo --seed $((u*10+w)) \
      --trainee 0.$((60+6*w+u)) --reaction 0.$((85-7*w-3*u)) \
      --start "$(date -d "2026-11-02 + $((7*w)) days" +%F)T18:0$u" --out cohort/
  done; done
)";

// args[0] is the command word and is skipped, so args must not be empty.
int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    qx::TSimulationArguments a;
    std::string error;
    if (!qx::ParseSimulationArguments(std::vector<std::string>(args.begin() + 1, args.end()), a, error)) {
        err << "qxtool simulate: " << error << "\n\n" << SimulateHelp;
        return ExitUsage;
    }
    qx::TQuorixScenario scenario;
    // The size is checked before loading, so an oversized file is refused with the same limit text
    // that dump uses.
    if (qx::GetFileSize(a.ScenarioPath) > qx::filelimits::Scenario) {
        err << qx::ToFsPath(a.ScenarioPath) << ": error: the file is "
            << qx::TooLargeText(qx::filelimits::Scenario, "scenario") << "\n";
        return ExitBadInput;
    }
    if (const qx::TLoadError why = scenario.Load(a.ScenarioPath, true, {})) {
        err << qx::ToFsPath(a.ScenarioPath) << ": error: the scenario does not load: " << qx::LoadErrorTextEn(why) << "\n";
        return ExitBadInput;
    }
    // The clock is read only when the start time was not given, so a given start time is kept as
    // is.
    if (!a.Options.StartGiven) a.Options.StartDate = qx::NowDateTime();
    qx::TSimulatedRun run(scenario, a.Options);
    // Only the summary is written here; whether a protocol is saved is decided by the run from its
    // options.
    out << qx::SimulationJson(run.Run()) << "\n";
    return ExitOk;
}

} // namespace qxtool
