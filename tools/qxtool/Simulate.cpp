#include "tools/qxtool/Simulate.h"

#include "tools/qxtool/Commands.h"

#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/QuorixScenario.h"
#include "training/engine/SimulatedRun.h"

namespace qxtool {

const char* const SimulateHelp = R"(Usage: qxtool simulate SCENARIO.qxs [OPTIONS]

Runs a whole training of the scenario without a window: a synthetic trainee
presses on simulated frames, the protocol is saved as a real training saves it
(at least 1 second and one response), and one JSON line sums it up:
outcome ("finished" by the scenario's own time or response limit,
"interrupted" when --seconds ran out first, "failed" on a session error),
stages, passed_stages, responses, accuracy, events, protocol (file name or null),
error (why it failed, or null).
The same seed gives the same protocol content (only its dates are the clock's).

Options:
  --seconds N      simulated training time (default 120)
  --fps F          frames per second (default 60)
  --seed S         random seed (default 1)
  --trainee T      perfect (default), random, idle, or a probability P of a
                   correct pick (0 .. 1)
  --screen WxH     screen size in pixels (default 1366x768)
  --out DIR        save the protocol into DIR (default: no protocol saved)
)";

int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    qx::TSimulationArguments a;
    std::string error;
    if (!qx::ParseSimulationArguments(std::vector<std::string>(args.begin() + 1, args.end()), a, error)) {
        err << "qxtool simulate: " << error << "\n\n" << SimulateHelp;
        return ExitUsage;
    }
    qx::TQuorixScenario scenario;
    if (!scenario.LoadFromFile(a.ScenarioPath, true, false)) {
        err << qx::ToFsPath(a.ScenarioPath) << ": error: the scenario does not load\n";
        return ExitBadInput;
    }
    a.Options.StartDate = qx::NowDateTime();
    qx::TSimulatedRun run(scenario, a.Options);
    out << qx::SimulationJson(run.Run()) << "\n";
    return ExitOk;
}

} // namespace qxtool
